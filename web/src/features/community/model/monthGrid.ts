import { HOLIDAY_TYPES } from './eventVocabulary';
import { spanOf, type SchoolEvent } from './schoolEvent';

// The month calendar as data: Monday-first weeks of day keys, the bars of each week in lanes,
// and the shaded holiday days. Every day is a UTC day key ("2025-03-17"), so the picture is the
// same on every computer.

export const WEEKDAYS = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'];
export const VISIBLE_LANES = 3;

const DAY_MS = 86_400_000;

export function keyOf(date: Date): string {
  return date.toISOString().slice(0, 10);
}

export function addDays(key: string, days: number): string {
  return keyOf(new Date(Date.parse(`${key}T00:00:00Z`) + days * DAY_MS));
}

/** 0 for Monday … 6 for Sunday. */
export function weekdayIndex(key: string): number {
  return (new Date(`${key}T00:00:00Z`).getUTCDay() + 6) % 7;
}

export const isWeekend = (key: string) => weekdayIndex(key) >= 5;

export interface Month {
  year: number;
  /** 0-based, as Date counts them. */
  month: number;
}

export function firstDayOf({ year, month }: Month): string {
  return keyOf(new Date(Date.UTC(year, month, 1)));
}

export function lastDayOf({ year, month }: Month): string {
  return keyOf(new Date(Date.UTC(year, month + 1, 0)));
}

export function shiftMonth({ year, month }: Month, by: number): Month {
  const d = new Date(Date.UTC(year, month + by, 1));
  return { year: d.getUTCFullYear(), month: d.getUTCMonth() };
}

/** Rows of seven day keys from the Monday on or before the 1st until the last day is covered. */
export function monthWeeks(m: Month): string[][] {
  const last = lastDayOf(m);
  const first = firstDayOf(m);
  let day = addDays(first, -weekdayIndex(first));
  const weeks: string[][] = [];
  while (day <= last) {
    const week: string[] = [];
    for (let i = 0; i < 7; i += 1) {
      week.push(day);
      day = addDays(day, 1);
    }
    weeks.push(week);
  }
  return weeks;
}

export interface WeekBar {
  event: SchoolEvent;
  lane: number;
  /** Columns 0 (Monday) to 6 (Sunday), inclusive. */
  from: number;
  to: number;
  /** The event began before this week. */
  continued: boolean;
  /** The event goes on after this week. */
  continues: boolean;
  startsThisWeek: boolean;
}

export interface WeekLayout {
  bars: WeekBar[];
  /** Per column, the events of that day that found no drawn lane. */
  hidden: number[];
}

/** The bars of one week: lanes 0-2 drawn, later lanes counted as "+n more" on their days. */
export function weekLayout(week: string[], events: SchoolEvent[]): WeekLayout {
  const monday = week[0];
  const sunday = week[6];
  const placed = events
    .map((event) => ({ event, span: spanOf(event) }))
    .filter(
      (p): p is { event: SchoolEvent; span: NonNullable<ReturnType<typeof spanOf>> } =>
        !!p.span && p.span.start <= sunday && p.span.end >= monday,
    )
    .sort(
      (a, b) =>
        a.span.start.localeCompare(b.span.start) ||
        (b.span.end > a.span.end ? 1 : b.span.end < a.span.end ? -1 : 0),
    );
  const lanes: boolean[][] = [];
  const bars: WeekBar[] = [];
  const hidden = [0, 0, 0, 0, 0, 0, 0];
  for (const { event, span } of placed) {
    const from = span.start < monday ? 0 : weekdayIndex(span.start);
    const to = span.end > sunday ? 6 : weekdayIndex(span.end);
    let lane = lanes.findIndex((cols) => cols.slice(from, to + 1).every((taken) => !taken));
    if (lane < 0) {
      lanes.push([false, false, false, false, false, false, false]);
      lane = lanes.length - 1;
    }
    for (let c = from; c <= to; c += 1) lanes[lane][c] = true;
    if (lane < VISIBLE_LANES)
      bars.push({
        event,
        lane,
        from,
        to,
        continued: span.start < monday,
        continues: span.end > sunday,
        startsThisWeek: span.start >= monday,
      });
    else for (let c = from; c <= to; c += 1) hidden[c] += 1;
  }
  return { bars, hidden };
}

/** Days of the given weeks that a holiday or break covers, whatever the filters hide. */
export function holidayDays(weeks: string[][], events: SchoolEvent[]): Set<string> {
  const days = new Set<string>();
  const first = weeks[0]?.[0] ?? '';
  const last = weeks[weeks.length - 1]?.[6] ?? '';
  for (const event of events) {
    if (!HOLIDAY_TYPES.includes(String(event.type))) continue;
    const span = spanOf(event);
    if (!span || span.start > last || span.end < first) continue;
    for (const week of weeks)
      for (const day of week) if (day >= span.start && day <= span.end) days.add(day);
  }
  return days;
}

/** Months from the month of `from` to the month of `to`, both counted. */
export function monthsCovered(from: string, to: string): number {
  const [fy, fm] = from.split('-').map(Number);
  const [ty, tm] = to.split('-').map(Number);
  return 12 * (ty - fy) + (tm - fm) + 1;
}
