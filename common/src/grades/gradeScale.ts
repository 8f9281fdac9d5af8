// The grade scale: which letter and remark a percentage earns. A school may replace the built-in
// scale with its own in its report preferences; a scale that cannot be used falls back as a whole.

/** One row of a scale: [range, letter, remark], the range written "low - high". */
export type GradeRow = readonly string[];
export type GradeScale = readonly GradeRow[];

export const DEFAULT_GRADE_SYSTEM: GradeScale = Object.freeze([
  ['70 - 100', 'A', 'Excellent'],
  ['60 - 69', 'B', 'Very Good'],
  ['50 - 59', 'C', 'Good'],
  ['45 - 49', 'D', 'Fair'],
  ['40 - 44', 'E', 'Weak'],
  ['0 - 39', 'F', 'Fail'],
] as const);

const filled = (v: unknown) => v !== undefined && v !== null && String(v) !== '';

/** The candidate when it holds at least one row with a letter and a range; else the built-in scale. */
export function resolveGradeSystem(candidate: unknown): GradeScale {
  if (
    Array.isArray(candidate) &&
    candidate.some((row) => Array.isArray(row) && filled(row[0]) && filled(row[1]))
  ) {
    return candidate as GradeScale;
  }
  return DEFAULT_GRADE_SYSTEM;
}

// An empty part reads as 0, as the settings page writes "0-39" and " - 39" alike.
function boundOf(part: string | undefined): number {
  if (part === undefined) return NaN;
  const text = part.trim();
  return text === '' ? 0 : Number(text);
}

function rowMatches(row: unknown, value: number): boolean {
  if (!Array.isArray(row) || typeof row[0] !== 'string') return false;
  const parts = row[0].split('-');
  const low = boundOf(parts[0]);
  const high = boundOf(parts[1]);
  if (Number.isNaN(low) || Number.isNaN(high)) return false;
  return low <= value && value <= high;
}

/**
 * The row a score falls in. A score between two ranges (69.5 between 60-69 and 70-100) takes
 * the row of its value rounded half up.
 */
export function findGradeRow(score: unknown, scale?: unknown): GradeRow | undefined {
  if (typeof score !== 'number' || Number.isNaN(score)) return undefined;
  const rows = resolveGradeSystem(scale);
  return (
    rows.find((row) => rowMatches(row, score)) ??
    rows.find((row) => rowMatches(row, Math.floor(score + 0.5)))
  );
}

const textOf = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function gradeLetterFor(score: unknown, scale?: unknown): string {
  return textOf(findGradeRow(score, scale)?.[1]);
}

export function gradeRemarkFor(score: unknown, scale?: unknown): string {
  return textOf(findGradeRow(score, scale)?.[2]);
}

/** The scale's letters in row order, each once. */
export function distinctGradeLetters(scale?: unknown): string[] {
  const letters: string[] = [];
  for (const row of resolveGradeSystem(scale)) {
    const letter = textOf(Array.isArray(row) ? row[1] : undefined);
    if (letter !== '' && !letters.includes(letter)) letters.push(letter);
  }
  return letters;
}

export type GradeTone = 'a' | 'b' | 'c' | 'd' | 'e' | 'f' | '';

const TONES: GradeTone[] = ['a', 'b', 'c', 'd', 'e'];

/** A letter's style by its rank: the last letter is always the failing tone "f". */
export function gradeBadgeTone(letter: unknown, scale?: unknown): GradeTone {
  const letters = distinctGradeLetters(scale);
  const at = letters.indexOf(textOf(letter));
  if (at < 0) return '';
  if (at === letters.length - 1) return 'f';
  return TONES[Math.min(at, TONES.length - 1)];
}
