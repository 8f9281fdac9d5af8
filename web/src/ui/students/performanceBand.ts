// How a student's term average and its change are shown: the card's band and colour, the
// list's (stricter) colour, the trend badge against the previous term and the behaviour note.

export type BandLabel = 'Excellent' | 'Good' | 'Satisfactory' | 'Needs Work' | 'Unsatisfactory';

/** The band colours, by label; the directory hands this to the cards and the list. */
export const PERFORMANCE_COLOR: Readonly<Record<BandLabel, string>> = {
  Excellent: '#22C55E',
  Good: '#3B82F6',
  Satisfactory: '#FACC15',
  'Needs Work': '#F97316',
  Unsatisfactory: '#EF4444',
};

export const NO_RECORD_COLOUR = '#64748B';
export const INVALID_SCORE = 'Invalid score. Please provide a value between 0 and 100.';

export interface Band {
  label: string;
  colour: string;
}

const numberOf = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};

function banded(
  average: number,
  limits: readonly [number, BandLabel][],
  colours: Readonly<Record<string, string>>,
): Band {
  const found = limits.find(([min]) => average >= min);
  const label: BandLabel = found ? found[1] : 'Unsatisfactory';
  return { label, colour: colours[label] ?? PERFORMANCE_COLOR[label] };
}

const CARD_LIMITS: readonly [number, BandLabel][] = [
  [75, 'Excellent'],
  [65, 'Good'],
  [50, 'Satisfactory'],
  [40, 'Needs Work'],
];

const LIST_LIMITS: readonly [number, BandLabel][] = [
  [85, 'Excellent'],
  [70, 'Good'],
  [55, 'Satisfactory'],
  [40, 'Needs Work'],
];

/** The card's band of an average (rounded to a whole number); null when there is none. */
export function cardBand(
  average: unknown,
  colours: Readonly<Record<string, string>> = PERFORMANCE_COLOR,
): Band | null {
  const value = numberOf(average);
  if (value === null) return null;
  const rounded = Math.round(value);
  if (rounded < 0 || rounded > 100) return { label: INVALID_SCORE, colour: NO_RECORD_COLOUR };
  return banded(rounded, CARD_LIMITS, colours);
}

/** The list's band of an average; "No record" in slate without one. */
export function listBand(
  average: unknown,
  colours: Readonly<Record<string, string>> = PERFORMANCE_COLOR,
): Band {
  const value = numberOf(average);
  if (value === null) return { label: 'No record', colour: NO_RECORD_COLOUR };
  return banded(Math.round(value), LIST_LIMITS, colours);
}

export interface Trend {
  text: string;
  colour: string;
  title: string;
  direction: 'up' | 'down' | 'flat';
}

/** The change against the previous term; null when there is nothing to compare with. */
export function termTrend(difference: unknown): Trend | null {
  const value = numberOf(difference);
  if (value === null) return null;
  const rounded = Math.round(value * 10) / 10;
  if (Math.abs(rounded) < 0.1) {
    return {
      text: '0%',
      colour: NO_RECORD_COLOUR,
      title: 'No change vs last term',
      direction: 'flat',
    };
  }
  if (rounded > 0) {
    return {
      text: `+${rounded}%`,
      colour: '#059669',
      title: 'Improved vs last term',
      direction: 'up',
    };
  }
  return {
    text: `${rounded}%`,
    colour: '#DC2626',
    title: 'Declined vs last term',
    direction: 'down',
  };
}

/** The quoted note under a card for non-zero behaviour points. */
export function behaviourComment(points: unknown): string | null {
  const value = numberOf(points);
  if (value === null || value === 0) return null;
  if (value <= 20) return 'Needs significant improvement in behavior.';
  if (value <= 40) return 'Below average behavior, more effort required.';
  if (value <= 60) return 'Acceptable behavior, but there’s room for growth.';
  if (value <= 80) return 'Good behavior, keep it up!';
  return 'Excellent behavior, remarkable effort!';
}
