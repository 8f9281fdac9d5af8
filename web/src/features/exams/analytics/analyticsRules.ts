// The rules the exam analytics apply to the figures the queries bring: the pass mark, the score
// bands, the trend of a series of averages and the comparison with the term before.

export const SCORE_BANDS = [
  '0-9',
  '10-19',
  '20-29',
  '30-39',
  '40-49',
  '50-59',
  '60-69',
  '70-79',
  '80-89',
  '90-100',
] as const;
export type ScoreBand = (typeof SCORE_BANDS)[number];

export const DEFAULT_PASS_MARK = 50;

/** The pass mark at `grading.passMark` of an assessment's settings; 50 when absent or unreadable. */
export function passMarkOf(settings: unknown): number {
  let parsed: unknown = settings;
  if (typeof settings === 'string') {
    try {
      parsed = JSON.parse(settings);
    } catch {
      return DEFAULT_PASS_MARK;
    }
  }
  const mark = (parsed as { grading?: { passMark?: unknown } } | null)?.grading?.passMark;
  return typeof mark === 'number' && Number.isFinite(mark) ? mark : DEFAULT_PASS_MARK;
}

export const passes = (percentage: number, passMark: number) => percentage >= passMark;

/** The highest band whose lower bound the percentage reaches; below 10 is "0-9". */
export function bandOf(percentage: number): ScoreBand {
  const index = Math.min(9, Math.max(0, Math.floor(percentage / 10)));
  return SCORE_BANDS[index];
}

/**
 * One decimal, as the figures read: 61.25 − 59.2 is 2.1, though in binary floating point it is
 * 2.04999…, so the value is first cut to twelve significant digits.
 */
export const round1 = (n: number) => Math.round(Number(n.toPrecision(12)) * 10) / 10;

export type Trend = 'IMPROVING' | 'DECLINING' | 'STABLE' | 'INSUFFICIENT_DATA';

/** The least-squares slope of the averages against 0, 1, 2, …; 0 when it cannot be drawn. */
export function slopeOf(values: readonly number[]): number {
  const n = values.length;
  let sx = 0;
  let sy = 0;
  let sxy = 0;
  let sxx = 0;
  values.forEach((y, x) => {
    sx += x;
    sy += y;
    sxy += x * y;
    sxx += x * x;
  });
  const denominator = n * sxx - sx * sx;
  return denominator === 0 ? 0 : (n * sxy - sx * sy) / denominator;
}

export function trendOf(values: readonly number[]): Trend {
  if (values.length < 3) return 'INSUFFICIENT_DATA';
  const slope = slopeOf(values);
  return slope > 1 ? 'IMPROVING' : slope < -1 ? 'DECLINING' : 'STABLE';
}

export type Direction = 'IMPROVED' | 'DECLINED' | 'SAME' | 'NO_PRIOR_DATA';

export interface Comparison {
  previousAverage: number | null;
  difference: number | null;
  direction: Direction;
}

const known = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

export function compareWithPrevious(latest: number | null, previous: number | null): Comparison {
  if (!known(latest) || !known(previous))
    return {
      previousAverage: known(previous) ? previous : null,
      difference: null,
      direction: 'NO_PRIOR_DATA',
    };
  const difference = round1(latest - previous);
  const direction = difference > 2 ? 'IMPROVED' : difference < -2 ? 'DECLINED' : 'SAME';
  return { previousAverage: previous, difference, direction };
}

export function comparisonText(c: Comparison): string {
  if (c.direction === 'NO_PRIOR_DATA' || c.difference === null) return 'No prior term to compare';
  const arrow = c.difference > 0 ? '▲' : c.difference < 0 ? '▼' : '▬';
  return `${arrow} ${Math.abs(c.difference)} pts vs previous term`;
}

export const TREND_BADGES: Record<
  Trend,
  { label: string; tone: 'green' | 'red' | 'blue' | 'gray' }
> = {
  IMPROVING: { label: '▲ Improving', tone: 'green' },
  DECLINING: { label: '▼ Declining', tone: 'red' },
  STABLE: { label: '▬ Stable', tone: 'blue' },
  INSUFFICIENT_DATA: { label: 'Not enough data', tone: 'gray' },
};

/** The tone of a pass rate: green from 70, amber from 40, red below, grey when missing. */
export function passTone(rate: number | null | undefined): 'green' | 'amber' | 'red' | 'gray' {
  if (!known(rate)) return 'gray';
  return rate >= 70 ? 'green' : rate >= 40 ? 'amber' : 'red';
}

export const percentText = (v: number | null | undefined) => (known(v) ? `${v}%` : '—');

export interface StudentAverage {
  studentId: string;
  firstName?: string | null;
  lastName?: string | null;
  avgScore: number;
  sample: number;
}

export interface Extremes {
  best: StudentAverage | null;
  worst: StudentAverage | null;
  sameStudent: boolean;
}

/** Best and worst of students ordered by average, highest first. */
export function extremesOf(ordered: readonly StudentAverage[]): Extremes {
  const best = ordered[0] ?? null;
  const worst = ordered[ordered.length - 1] ?? null;
  return { best, worst, sameStudent: !!best && best.studentId === worst?.studentId };
}

/** The file name of an assessment's analytics document. */
export function typeAnalyticsFileName(
  name: string | null | undefined,
  titleCase: (t: string) => string,
) {
  return `${name ? titleCase(name) : 'exam'}-type-analytics.pdf`;
}
