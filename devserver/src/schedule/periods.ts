// Periods of scheduled work on the school's clock (the server's local time, as the registers'
// cut-offs are read): a day is "2026-03-04", a month "2026-03". A continuous job (a check that
// finds the same things however often it runs) runs on every look and keeps no periods.

export type JobPeriod = 'daily' | 'monthly' | 'continuous';

/** When a period's run falls due: minutes after midnight, and for monthly work the day (1–28). */
export interface DueTime {
  minutes: number;
  dayOfMonth?: number;
}

const pad = (n: number) => String(n).padStart(2, '0');

export function dayKey(at: Date): string {
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

export function monthKey(at: Date): string {
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}`;
}

/** The key of the period `at` falls in. */
export function periodKeyOf(period: JobPeriod, at: Date): string {
  if (period === 'continuous') return at.toISOString();
  return period === 'daily' ? dayKey(at) : monthKey(at);
}

/** The moment a period's run falls due: the period's day (or day of the month) at the due time. */
function dueMomentIn(period: JobPeriod, due: DueTime, at: Date): Date {
  const day = period === 'daily' ? at.getDate() : Math.min(Math.max(due.dayOfMonth ?? 1, 1), 28);
  return new Date(at.getFullYear(), at.getMonth(), day, 0, due.minutes, 0, 0);
}

/**
 * The latest period whose due moment is at or before `now`: this one once its time has come,
 * else the one before (which a server that was down has still to run).
 */
export function latestDuePeriod(period: JobPeriod, due: DueTime, now: Date): string {
  if (dueMomentIn(period, due, now) <= now) return periodKeyOf(period, now);
  const before =
    period === 'daily'
      ? new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1, 12)
      : new Date(now.getFullYear(), now.getMonth() - 1, 1, 12);
  return periodKeyOf(period, before);
}
