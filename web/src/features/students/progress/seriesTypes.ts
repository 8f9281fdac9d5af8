import type { Trend } from './progressTrend';

export type Period = 'weeks' | 'terms' | 'sessions';

export interface SeriesPoint {
  label: string;
  shortLabel: string;
  value: number | null;
}

export interface SubjectEntry {
  subjectName: string;
  value: number | null;
  trend: Trend;
}

export interface ProgressSeries {
  points: SeriesPoint[];
  subjects: SubjectEntry[];
}

export type Row = Record<string, unknown>;

export const numberOf = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '' || typeof v === 'boolean') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};

export const textOf = (v: unknown): string =>
  v === null || v === undefined ? '' : String(v).trim();

/** The time of a stored date (ISO text or milliseconds); null when it reads as no date. */
export function timeOf(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const t = typeof v === 'number' ? v : new Date(String(v)).getTime();
  return Number.isNaN(t) ? null : t;
}

const MONTH_DAY = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  timeZone: 'UTC',
});

/** "Mar 2" of a time, by its UTC calendar day. */
export const monthDay = (time: number) => MONTH_DAY.format(new Date(time));

export const idOf = (v: unknown): string =>
  v && typeof v === 'object' ? textOf((v as Row).id) : textOf(v);
