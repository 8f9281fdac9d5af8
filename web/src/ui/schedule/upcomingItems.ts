// How the coming-up panel names the days and times of the school's coming events and papers.
import { counted } from '@tvh/common/naming/counted';

export interface UpcomingItem {
  id: string;
  kind?: string | null;
  title?: string | null;
  start?: string | null;
  end?: string | null;
  allDay?: boolean | null;
  location?: string | null;
  importance?: string | null;
  eventType?: string | null;
  examId?: string | null;
  examName?: string | null;
  subjects?: string[] | null;
  classes?: string[] | null;
}

const DAY_MS = 86_400_000;

function localMidnight(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

function toDate(value: unknown): Date | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** "today", "tomorrow" or "in <n> days", counted between local midnights. */
export function relativeDay(value: unknown, now: Date): string {
  const date = toDate(value);
  if (!date) return '';
  const days = Math.round((localMidnight(date) - localMidnight(now)) / DAY_MS);
  if (days <= 0) return 'today';
  if (days === 1) return 'tomorrow';
  return `in ${days} days`;
}

/** "Tue 3 Mar" in the user's locale, with ", 09:30" for an item that has a time. */
export function itemWhen(item: UpcomingItem, locale = 'en-GB'): string {
  const date = toDate(item.start);
  if (!date) return '';
  const day = date.toLocaleDateString(locale, { weekday: 'short', day: 'numeric', month: 'short' });
  if (item.allDay) return day;
  const time = date.toLocaleTimeString(locale, { hour: 'numeric', minute: '2-digit' });
  return `${day}, ${time}`;
}

/** The day-of-month and short month (in capitals) of an item's date tile. */
export function dateTile(item: UpcomingItem, locale = 'en-GB'): { day: string; month: string } {
  const date = toDate(item.start);
  if (!date) return { day: '', month: '' };
  return {
    day: String(date.getDate()),
    month: date.toLocaleDateString(locale, { month: 'short' }).toUpperCase(),
  };
}

export const isExam = (item: UpcomingItem) => item.kind === 'EXAM';

/** The second line of an item: when, then an exam's subjects or else the place. */
export function itemDetail(item: UpcomingItem, locale?: string): string {
  const subjects = item.subjects ?? [];
  const extra = isExam(item) && subjects.length ? subjects.join(', ') : (item.location ?? '');
  return [itemWhen(item, locale), extra].filter((part) => part).join(' · ');
}

export function itemBadge(item: UpcomingItem): string | null {
  if (isExam(item)) return 'Exam';
  if (item.importance === 'CRITICAL') return 'Important';
  if (item.importance === 'HIGH') return 'High';
  return null;
}

export interface ExamBanner {
  heading: string;
  examName: string;
  firstPaper: string;
  papers: string;
}

/** The banner for the first coming exam paper, or null when no exam is coming. */
export function examBanner(
  items: readonly UpcomingItem[],
  now: Date,
  locale?: string,
): ExamBanner | null {
  const first = items.find(isExam);
  if (!first) return null;
  const count = items.filter(
    (item) => isExam(item) && (item.examId ?? null) === (first.examId ?? null),
  ).length;
  const subjects = (first.subjects ?? []).join(', ');
  return {
    heading: `⏰ EXAMS ${relativeDay(first.start, now).toUpperCase()}`,
    examName: first.examName ?? first.title ?? '',
    firstPaper: `First paper ${itemWhen(first, locale)}${subjects ? ` · ${subjects}` : ''}`,
    papers: `${counted(count, 'paper')} in the next two weeks`,
  };
}
