// Times of a student's sitting as the monitor shows them.

/** 725 → "12:05"; no value → "—". */
export function formatMinSec(seconds: unknown): string {
  if (seconds === null || seconds === undefined || seconds === '') return '—';
  const n = Number(seconds);
  if (!Number.isFinite(n)) return '—';
  const whole = Math.max(0, Math.floor(n));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

export const LOW_TIME_SECS = 300;

export interface SittingTimes {
  status?: string | null;
  timeAllowedSecs?: number | null;
  timeUsedSecs?: number | null;
  extraTimeSecs?: number | null;
}

/**
 * Seconds left of an ACTIVE sitting whose allowed time is known (never below 0), with the
 * warning below five minutes; null for any other sitting.
 */
export function remainingTime(s: SittingTimes): { secs: number; low: boolean } | null {
  if (s.status !== 'ACTIVE') return null;
  if (s.timeAllowedSecs === null || s.timeAllowedSecs === undefined) return null;
  const secs = Math.max(
    0,
    Number(s.timeAllowedSecs) + Number(s.extraTimeSecs ?? 0) - Number(s.timeUsedSecs ?? 0),
  );
  return { secs, low: secs < LOW_TIME_SECS };
}
