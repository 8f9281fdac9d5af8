import { roundTo } from './progressTrend';
import type { Period, SeriesPoint } from './seriesTypes';

export const PERIOD_WORDS: Record<Period, string> = {
  weeks: 'these weeks',
  terms: 'these terms',
  sessions: 'these sessions',
};

/** The last value against the first, to two decimals; null without both. */
export function changeOver(points: readonly SeriesPoint[]): number | null {
  const first = points[0]?.value;
  const last = points[points.length - 1]?.value;
  if (first === null || first === undefined || last === null || last === undefined) return null;
  return roundTo(last - first, 2);
}

export const signedChange = (change: number | null) =>
  change === null ? '—' : `${change > 0 ? '+' : ''}${change}`;

export const percentText = (value: number | null | undefined) =>
  value === null || value === undefined ? '—' : `${value}%`;

/** A bar's height in percent of the chart: a tiny or zero mean still shows a sliver. */
export const barHeight = (value: number | null) => Math.max(value ?? 0, 3);

export const gradeNote = (count: number) =>
  `Based on ${count} recorded ${count === 1 ? 'grade' : 'grades'}`;

export const REPORTS_NOTE = 'Based on generated reports — no grades recorded yet';
