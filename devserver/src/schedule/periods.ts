import { momentIn, shiftDay, wallClockOf } from '../ops/platform/schoolClock.js';

// Periods of scheduled work on the school's clock (its time zone, else the server's local time,
// as the registers' cut-offs are read): a day is "2026-03-04", a month "2026-03". A continuous
// job (a check that finds the same things however often it runs) runs on every look and keeps
// no periods.

export type JobPeriod = 'daily' | 'weekly' | 'monthly' | 'continuous';

/** When a period's run falls due: minutes after midnight, and for monthly work the day (1–28). */
export interface DueTime {
  minutes: number;
  dayOfMonth?: number;
}

export function dayKey(at: Date, zone?: string): string {
  return wallClockOf(at, zone).dayKey;
}

export function monthKey(at: Date, zone?: string): string {
  return wallClockOf(at, zone).monthKey;
}

/** The Monday ("2026-03-02") of the week a moment falls in on the school's clock. */
export function weekKey(at: Date, zone?: string): string {
  const clock = wallClockOf(at, zone);
  return shiftDay(clock.dayKey, -((clock.weekday + 6) % 7));
}

/** The key of the period `at` falls in. */
export function periodKeyOf(period: JobPeriod, at: Date, zone?: string): string {
  if (period === 'continuous') return at.toISOString();
  if (period === 'weekly') return weekKey(at, zone);
  return period === 'daily' ? dayKey(at, zone) : monthKey(at, zone);
}

/** The day a period's run falls due on: the day itself, the week's Monday, or the month's day. */
function dueDayOf(period: JobPeriod, key: string, due: DueTime): string {
  if (period !== 'monthly') return key.slice(0, 10);
  const day = Math.min(Math.max(due.dayOfMonth ?? 1, 1), 28);
  return `${key}-${String(day).padStart(2, '0')}`;
}

/** The key of the period before one. */
function previousKey(period: JobPeriod, key: string): string {
  if (period === 'daily') return shiftDay(key, -1);
  if (period === 'weekly') return shiftDay(key, -7);
  const [y, m] = key.split('-').map(Number);
  return m === 1 ? `${y - 1}-12` : `${y}-${String(m - 1).padStart(2, '0')}`;
}

/**
 * The latest period whose due moment is at or before `now`: this one once its time has come,
 * else the one before (which a server that was down has still to run).
 */
export function latestDuePeriod(period: JobPeriod, due: DueTime, now: Date, zone?: string): string {
  const current = periodKeyOf(period, now, zone);
  if (period === 'continuous') return current;
  if (momentIn(dueDayOf(period, current, due), due.minutes, zone) <= now) return current;
  return previousKey(period, current);
}
