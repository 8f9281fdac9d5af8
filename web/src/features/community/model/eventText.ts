import { clockHHMM, utcDayKey } from '@tvh/common/dates/utcDays';
import { audienceLabel, categoryOf, importanceTag, typeOf } from './eventVocabulary';
import { spanOf, type SchoolEvent } from './schoolEvent';

// How an event's dates and times read on cards, in the day list and in the exported rows.

const dayFormat = (options: Intl.DateTimeFormatOptions) =>
  new Intl.DateTimeFormat('en-GB', { timeZone: 'UTC', ...options });

const DAY = dayFormat({ day: 'numeric', month: 'short', year: 'numeric' });
const WEEKDAY_DAY = dayFormat({
  weekday: 'short',
  day: 'numeric',
  month: 'short',
  year: 'numeric',
});
const MONTH_TITLE = dayFormat({ month: 'long', year: 'numeric' });
const LONG_DAY = dayFormat({ weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
const SHORT_DAY = dayFormat({ weekday: 'short', day: 'numeric', month: 'short' });

const atNoon = (key: string) => new Date(`${key}T12:00:00Z`);

export const dayText = (key: string) => DAY.format(atNoon(key));
export const longDayText = (key: string) => LONG_DAY.format(atNoon(key));
export const shortDayText = (key: string) => SHORT_DAY.format(atNoon(key));
export const monthTitle = (key: string) => MONTH_TITLE.format(atNoon(key));

/** "No date", one day, or "<start> – <end>". */
export function dateText(event: SchoolEvent): string {
  const span = spanOf(event);
  if (!span) return 'No date';
  if (span.start === span.end) return dayText(span.start);
  return `${dayText(span.start)} – ${dayText(span.end)}`;
}

/** "09:00 – 11:30", the start alone, or nothing without a start time. */
export function timeText(event: SchoolEvent, dash = '–'): string {
  const start = clockHHMM(event.startTime);
  if (!start) return '';
  const end = clockHHMM(event.endTime);
  return end ? `${start} ${dash} ${end}` : start;
}

export const isMultiDay = (event: SchoolEvent) => {
  const span = spanOf(event);
  return !!span && span.start !== span.end;
};

export const isRecurring = (event: SchoolEvent) =>
  event.isRecurring === true || event.isRecurring === 1;

export const audienceOf = (event: SchoolEvent): string[] =>
  Array.isArray(event.audience) ? event.audience : ['STUDENT', 'TEACHER', 'ADMIN'];

export const CSV_COLUMNS = [
  { key: 'date', label: 'Date' },
  { key: 'time', label: 'Time' },
  { key: 'title', label: 'Event' },
  { key: 'description', label: 'Description' },
  { key: 'type', label: 'Type' },
  { key: 'category', label: 'Category' },
  { key: 'importance', label: 'Importance' },
  { key: 'location', label: 'Location' },
  { key: 'audience', label: 'For' },
  { key: 'term', label: 'Term' },
  { key: 'recurring', label: 'Recurring' },
] as const;

export type EventRow = Record<(typeof CSV_COLUMNS)[number]['key'], string>;

/** One event as a row of the table PDF and the CSV. */
export function eventRow(event: SchoolEvent, termName: (id: string) => string): EventRow {
  const span = spanOf(event);
  const date = !span
    ? ''
    : span.start === span.end
      ? WEEKDAY_DAY.format(atNoon(span.start))
      : `${dayText(span.start)} - ${dayText(span.end)}`;
  return {
    date,
    time: timeText(event),
    title: String(event.title ?? ''),
    description: String(event.description ?? ''),
    type: typeOf(event.type).label,
    category: categoryOf(event.category)?.label ?? '',
    importance: importanceTag(event.importance),
    location: String(event.location ?? ''),
    audience: audienceOf(event).map(audienceLabel).join(', '),
    term: event.termId ? termName(event.termId) : '',
    recurring: isRecurring(event) ? 'Yes' : '',
  };
}

/** The month an event is listed under: its start's UTC month, as "2025-03". */
export const startMonthKey = (event: SchoolEvent) => utcDayKey(event.startDate).slice(0, 7);
