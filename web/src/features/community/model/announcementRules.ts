import { clockHHMM } from '@tvh/common/dates/utcDays';
import { shortDayText } from './eventText';
import { spanOf, type SchoolEvent } from './schoolEvent';

export const PRIORITIES = ['LOW', 'MEDIUM', 'HIGH', 'URGENT'] as const;
export const MAX_REMINDERS = 4;
const REMINDER_LAST_DAY = 30;

/** "7, 7 0 14,30 31 2 5" → [7, 14, 30, 2]: whole days 1-30, each once, at most four. */
export function parseReminderDays(text: string): number[] {
  const days: number[] = [];
  for (const part of text.split(/[\s,]+/)) {
    if (!/^\d+$/.test(part)) continue;
    const day = Number(part);
    if (day < 1 || day > REMINDER_LAST_DAY || days.includes(day)) continue;
    days.push(day);
    if (days.length === MAX_REMINDERS) break;
  }
  return days;
}

/** Rich text as the plain lines of an announcement: block ends and breaks become new lines. */
export function plainTextOf(html: string): string {
  return html
    .replace(/<br\s*\/?>/gi, '\n')
    .replace(/<\/(p|li|h[1-6])\s*>/gi, '\n')
    .replace(/<[^>]*>/g, '')
    .replace(/&nbsp;/g, ' ')
    .replace(/&amp;/g, '&')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}

/** "<title> · <day>" in the event select. */
export function eventChoiceLabel(event: SchoolEvent): string {
  const span = spanOf(event);
  return `${event.title ?? ''} · ${span ? shortDayText(span.start) : ''}`;
}

/** The title and message an announcement about an event starts from. */
export function announcementFromEvent(event: SchoolEvent): { title: string; message: string } {
  const span = spanOf(event);
  const when = span
    ? [
        'When:',
        shortDayText(span.start),
        span.end !== span.start ? `to ${shortDayText(span.end)}` : '',
        clockHHMM(event.startTime) ? `at ${clockHHMM(event.startTime)}` : '',
      ]
        .filter(Boolean)
        .join(' ')
    : '';
  const where = event.location ? `Where: ${event.location}` : '';
  const lines = [when, where, plainTextOf(String(event.description ?? ''))].filter(Boolean);
  return { title: String(event.title ?? ''), message: lines.join('\n') };
}

/** Coming events (starting today or later), soonest first, at most fifty. */
export function comingEvents(events: SchoolEvent[], todayKey: string): SchoolEvent[] {
  return events
    .filter((e) => {
      const span = spanOf(e);
      return !!span && span.start >= todayKey;
    })
    .sort((a, b) => String(a.startDate).localeCompare(String(b.startDate)))
    .slice(0, 50);
}

export interface Signals {
  parents: number;
  opened: number;
  acknowledged: number;
  requiresAcknowledgement: boolean;
}

export function signalsLine(s: Signals): string {
  const base = `Parents: ${s.opened} of ${s.parents} opened`;
  return s.requiresAcknowledgement ? `${base}, ${s.acknowledged} confirmed` : base;
}
