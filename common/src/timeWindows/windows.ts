// Weekly availability windows: when a teacher may be given lessons or a facility booked.
// Every list that is stored or sent goes through `normaliseWindows`, so two lists that mean the
// same times compare equal.

export const WEEKDAYS = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'] as const;
export type Weekday = (typeof WEEKDAYS)[number];

export interface TimeRange {
  start: number;
  end: number;
}

export interface AvailabilityWindow extends TimeRange {
  day: Weekday;
}

export interface Availability {
  restricted: boolean;
  windows: AvailabilityWindow[];
}

export type PeriodState = 'OPEN' | 'PARTLY' | 'CLOSED';

const isRange = (w: { start: unknown; end: unknown }): boolean =>
  typeof w.start === 'number' &&
  typeof w.end === 'number' &&
  Number.isFinite(w.start) &&
  Number.isFinite(w.end) &&
  w.start < w.end;

/**
 * Per weekday, Monday to Friday: the day's windows sorted by start, with windows that overlap
 * or touch merged into one. Windows of other days and empty or reversed ones are dropped.
 */
export function normaliseWindows(
  windows: ReadonlyArray<{ day: unknown; start: unknown; end: unknown }> | null | undefined,
): AvailabilityWindow[] {
  const all = Array.isArray(windows) ? windows : [];
  const result: AvailabilityWindow[] = [];
  for (const day of WEEKDAYS) {
    const ofDay = all
      .filter((w) => w && w.day === day && isRange(w))
      .map((w) => ({ start: w.start as number, end: w.end as number }))
      .sort((a, b) => a.start - b.start);
    let current: AvailabilityWindow | null = null;
    for (const w of ofDay) {
      if (current && w.start <= current.end) {
        current.end = Math.max(current.end, w.end);
      } else {
        current = { day, start: w.start, end: w.end };
        result.push(current);
      }
    }
  }
  return result;
}

export function addWindow(
  windows: readonly AvailabilityWindow[],
  day: Weekday,
  range: TimeRange,
): AvailabilityWindow[] {
  return normaliseWindows([...windows, { day, start: range.start, end: range.end }]);
}

/** Every window of the day loses the part the range covers; a window may split in two. */
export function cutWindow(
  windows: readonly AvailabilityWindow[],
  day: Weekday,
  range: TimeRange,
): AvailabilityWindow[] {
  const pieces: AvailabilityWindow[] = [];
  for (const w of windows) {
    const overlaps = w.day === day && w.start < range.end && range.start < w.end;
    if (!overlaps) {
      pieces.push(w);
      continue;
    }
    if (w.start < range.start) pieces.push({ day, start: w.start, end: range.start });
    if (range.end < w.end) pieces.push({ day, start: range.end, end: w.end });
  }
  return normaliseWindows(pieces);
}

/** How a period's time falls on the windows of its day; a period without a time is CLOSED. */
export function periodAvailability(
  windows: readonly AvailabilityWindow[],
  day: string,
  range: TimeRange | null,
): PeriodState {
  if (!range) return 'CLOSED';
  const ofDay = windows.filter((w) => w.day === day);
  if (ofDay.some((w) => w.start <= range.start && w.end >= range.end)) return 'OPEN';
  if (ofDay.some((w) => w.start < range.end && range.start < w.end)) return 'PARTLY';
  return 'CLOSED';
}

/** Whether a lesson may be put in the period; without any limit every period is allowed. */
export function allowsPeriod(
  availability: Availability | null | undefined,
  day: string,
  range: TimeRange | null,
): boolean {
  if (!availability || !availability.restricted) return true;
  return periodAvailability(availability.windows, day, range) === 'OPEN';
}

/** The weekdays, Monday to Friday, that have at least one window. */
export function windowDays(windows: readonly AvailabilityWindow[]): Weekday[] {
  return WEEKDAYS.filter((day) => windows.some((w) => w.day === day && w.start < w.end));
}

export function sameAvailability(a: Availability, b: Availability): boolean {
  if (a.restricted !== b.restricted) return false;
  const left = normaliseWindows(a.windows);
  const right = normaliseWindows(b.windows);
  return (
    left.length === right.length &&
    left.every(
      (w, i) => w.day === right[i].day && w.start === right[i].start && w.end === right[i].end,
    )
  );
}
