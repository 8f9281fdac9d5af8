// The week of periods one category of classes follows, as the Fixed Periods page edits it.
// Times are texts such as "08:30 AM" (two-digit hour 01–12), as the time picker writes them.
import { sameData } from '../../ui/data/sameData';
import { minutesFromText } from '@tvh/common/timeWindows/clockMinutes';

export interface WeekEvent {
  event?: string | null;
  note?: string | null;
  subject?: unknown;
  teacher?: unknown;
  facility?: unknown;
}

export interface WeekPeriod {
  name?: string | null;
  number?: number | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  fixed?: boolean | null;
  locked?: boolean | null;
  events?: WeekEvent[] | null;
}

export interface WeekDay {
  day: string;
  periods: WeekPeriod[];
}

export type Week = WeekDay[];

export const WEEK_DAYS = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'];

/** The week a category starts from before anything is saved for it. */
export function newWeek(): Week {
  return WEEK_DAYS.map((day) => ({
    day,
    periods: [
      {
        name: 'fixed period',
        number: 0,
        timeStart: '08:00 AM',
        timeEnd: '08:30 AM',
        fixed: true,
        events: [{ event: 'assembly' }],
      },
      {
        name: '',
        number: 1,
        timeStart: '08:30 AM',
        timeEnd: '09:00 AM',
        fixed: false,
        events: [{ event: '' }],
      },
    ],
  }));
}

const two = (n: number) => String(n).padStart(2, '0');

/** A period time text from its parts. */
export function periodTimeText(hour: number, minute: number, mark: 'AM' | 'PM'): string {
  return `${two(hour)}:${two(minute)} ${mark}`;
}

/** "11:30 AM" → "12:30 PM", "12:30 PM" → "01:30 PM"; unreadable text stays as it is. */
export function plusOneHour(text: string): string {
  const match = /^(\d{1,2}):(\d{2})\s*(AM|PM)$/i.exec(text.trim());
  if (!match) return text;
  let hour = Number(match[1]) + 1;
  let mark = match[3].toUpperCase() as 'AM' | 'PM';
  if (hour === 12) mark = mark === 'AM' ? 'PM' : 'AM';
  if (hour > 12) hour -= 12;
  return periodTimeText(hour, Number(match[2]), mark);
}

const refId = (v: unknown): string | null => {
  if (v && typeof v === 'object') return refId((v as { id?: unknown }).id);
  return typeof v === 'string' && v ? v : null;
};

/** A period holds a school-wide event when its first event has a text or a subject. */
export function holdsEvent(period: WeekPeriod): boolean {
  const first = period.events?.[0];
  return (
    !!first &&
    ((typeof first.event === 'string' && first.event.trim() !== '') || !!refId(first.subject))
  );
}

/** Days upper-cased, periods numbered, events kept only on fixed periods and sent as ids. */
export function prepareWeek(week: Week): Week {
  return week.map((d) => ({
    day: String(d.day).toUpperCase(),
    periods: d.periods.map((p, index) => {
      const fixed = holdsEvent(p);
      const prepared: WeekPeriod = {
        name: p.name ?? '',
        number: index,
        timeStart: p.timeStart ?? '',
        timeEnd: p.timeEnd ?? '',
      };
      if (p.locked !== undefined && p.locked !== null) prepared.locked = p.locked;
      prepared.fixed = fixed;
      prepared.events = fixed
        ? (p.events ?? []).map((e) => {
            const event: WeekEvent = { event: e.event ?? '' };
            if (e.note) event.note = e.note;
            for (const key of ['facility', 'subject', 'teacher'] as const) {
              const id = refId(e[key]);
              if (id) event[key] = id;
            }
            return event;
          })
        : [];
      return prepared;
    }),
  }));
}

/** Nulls and empty objects removed, at every depth. */
function stripped(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(stripped);
  if (value && typeof value === 'object') {
    const out: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(value)) {
      if (v === null || v === undefined) continue;
      const inner = stripped(v);
      if (
        inner &&
        typeof inner === 'object' &&
        !Array.isArray(inner) &&
        Object.keys(inner).length === 0
      )
        continue;
      out[k] = inner;
    }
    return out;
  }
  return value;
}

/** Whether a prepared week says nothing new against a saved one (a missing one is new). */
export function sameWeek(prepared: Week, saved: Week | null | undefined): boolean {
  if (!saved) return false;
  const mine = stripped(prepared) as unknown[];
  const theirs = stripped(prepareWeek(saved)) as unknown[];
  return mine.every((day) => theirs.some((other) => sameData(day, other)));
}

/** The first period, by day and then by period, without a start or an end. */
export function firstUntimed(week: Week): { day: string; number: number } | null {
  for (const d of week)
    for (let i = 0; i < d.periods.length; i++)
      if (!d.periods[i].timeStart || !d.periods[i].timeEnd) return { day: d.day, number: i + 1 };
  return null;
}

/** Appends a period starting where the day's last one ends. */
export function addPeriod(day: WeekDay): WeekDay {
  const last = day.periods[day.periods.length - 1];
  return {
    ...day,
    periods: [
      ...day.periods,
      {
        name: '',
        number: day.periods.length,
        timeStart: last?.timeEnd ?? '',
        timeEnd: '',
        fixed: false,
        events: [{ event: '' }],
      },
    ],
  };
}

/** Removes a period; the one that moves into its place takes its times. Null for the day's only period. */
export function deletePeriod(day: WeekDay, index: number): WeekDay | null {
  if (day.periods.length <= 1) return null;
  const removed = day.periods[index];
  const periods = day.periods.filter((_, i) => i !== index).map((p, i) => ({ ...p, number: i }));
  if (periods[index])
    periods[index] = {
      ...periods[index],
      timeStart: removed.timeStart ?? '',
      timeEnd: removed.timeEnd ?? '',
    };
  return { ...day, periods };
}

/**
 * Gives a period its times and lays the later periods out again as one-hour periods from its
 * end. An end not after the start becomes the start plus one hour, with the message to show.
 */
export function setPeriodTime(
  day: WeekDay,
  index: number,
  start: string,
  end: string,
): { day: WeekDay; error: string | null } {
  let error: string | null = null;
  const s = minutesFromText(start);
  const e = minutesFromText(end);
  let finalEnd = end;
  if (s !== null && (e === null || e <= s)) {
    finalEnd = plusOneHour(start);
    error = 'End time must be greater than start time';
  }
  const periods = day.periods.map((p) => ({ ...p }));
  periods[index] = {
    ...periods[index],
    timeStart: start,
    timeEnd: finalEnd,
    name: periods[index].name || `period ${index}`,
    number: index,
  };
  for (let i = index + 1; i < periods.length; i++) {
    const from = periods[i - 1].timeEnd ?? '';
    periods[i] = {
      ...periods[i],
      timeStart: from,
      timeEnd: from ? plusOneHour(from) : '',
      name: periods[i].name || `period ${i}`,
      number: i,
    };
  }
  return { day: { ...day, periods }, error };
}
