// The trend word of a subject: its latest period mean against the one before.

export type Trend = 'IMPROVING' | 'DECLINING' | 'STABLE' | 'INSUFFICIENT_DATA';

export const TRENDS: readonly Trend[] = ['IMPROVING', 'DECLINING', 'STABLE', 'INSUFFICIENT_DATA'];

/**
 * Means are one-decimal values, so they are compared in whole tenths: 64.1 − 62.1 taken in
 * floating point falls just short of 2 and would read as stable.
 */
export function trendOf(latest: number | null, previous: number | null | undefined): Trend {
  if (latest === null || previous === null || previous === undefined) return 'INSUFFICIENT_DATA';
  const tenths = Math.round(latest * 10) - Math.round(previous * 10);
  if (tenths >= 20) return 'IMPROVING';
  if (tenths <= -20) return 'DECLINING';
  return 'STABLE';
}

export const roundTo = (value: number, decimals: number) => {
  const f = 10 ** decimals;
  return Math.round(value * f) / f;
};

export function meanOf(values: readonly number[], decimals: number): number | null {
  if (values.length === 0) return null;
  return roundTo(values.reduce((a, b) => a + b, 0) / values.length, decimals);
}
