import { utcDayKey } from '@tvh/common/dates/utcDays';
import { categoryOf, EXAM_OWNER_MODELS, FALLBACK_COLOR } from './eventVocabulary';

/** An event as the local store holds it (loose: the server and older copies add fields). */
export interface SchoolEvent {
  id: string;
  title?: string | null;
  description?: string | null;
  category?: string | null;
  type?: string | null;
  startDate?: string | null;
  endDate?: string | null;
  startTime?: string | null;
  endTime?: string | null;
  location?: string | null;
  color?: string | null;
  image?: string | null;
  importance?: string | null;
  isRecurring?: boolean | number | null;
  audience?: string[] | null;
  termId?: string | null;
  clubId?: string | null;
  ref?: { id?: string; model?: string } | null;
  _deleted?: boolean | number;
  _dirty?: boolean | number;
  [key: string]: unknown;
}

export interface Span {
  start: string;
  end: string;
}

/** The UTC days an event covers; an end that is missing, invalid or earlier is the start. */
export function spanOf(event: SchoolEvent): Span | null {
  const start = utcDayKey(event.startDate);
  if (!start) return null;
  const end = utcDayKey(event.endDate);
  return { start, end: end && end >= start ? end : start };
}

export function eventColor(event: SchoolEvent): string {
  return event.color || categoryOf(event.category)?.color || FALLBACK_COLOR;
}

export const isExamEntry = (event: SchoolEvent) =>
  !!event.ref && EXAM_OWNER_MODELS.includes(String(event.ref.model ?? ''));

export interface EventFilter {
  search: string;
  category: string;
  type: string;
}

export const NO_FILTER: EventFilter = { search: '', category: '', type: '' };

export const filterIsOn = (f: EventFilter) => !!(f.search.trim() || f.category || f.type);

export function matchesFilter(event: SchoolEvent, f: EventFilter): boolean {
  const needle = f.search.trim().toLowerCase();
  if (needle) {
    const hay = [event.title, event.description, event.location].map((v) =>
      String(v ?? '').toLowerCase(),
    );
    if (!hay.some((h) => h.includes(needle))) return false;
  }
  if (f.category && event.category !== f.category) return false;
  if (f.type && event.type !== f.type) return false;
  return true;
}

const startMs = (e: SchoolEvent) => new Date(String(e.startDate ?? '')).getTime() || 0;

/** Those whose span overlaps [from, to] (day keys), by start instant and then title. */
export function eventsInRange(events: SchoolEvent[], from: string, to: string): SchoolEvent[] {
  return events
    .filter((e) => {
      const span = spanOf(e);
      return !!span && span.start <= to && span.end >= from;
    })
    .sort(
      (a, b) =>
        startMs(a) - startMs(b) || String(a.title ?? '').localeCompare(String(b.title ?? '')),
    );
}
