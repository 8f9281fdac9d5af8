// Which scores may be corrected through the ledger page, and when a correction may be saved.

export interface CorrectableScore {
  id: string;
  percentage: number | null;
  subject?: { name?: string | null } | null;
  cass?: { name?: string | null } | null;
  term?: { name?: string | null } | null;
  question?: { id?: string | null } | null;
}

export const MIN_REASON = 5;

/** Only hand-entered scores: a marked script is corrected through its marking. */
export const handEntered = (scores: readonly CorrectableScore[]) =>
  scores.filter((s) => !s.question);

export function scoreLabel(s: CorrectableScore): string {
  const parts = [s.subject?.name, s.cass?.name || 'Score', s.term?.name].filter(Boolean);
  const value = s.percentage === null || s.percentage === undefined ? 'none' : s.percentage;
  return `${parts.join(' · ')}: ${value}`;
}

/** A finite number from 0 to 100 that differs, as a number, from the score now. */
export function canSaveCorrection(
  score: CorrectableScore | null,
  value: string,
  reason: string,
): boolean {
  if (!score || value.trim() === '') return false;
  const n = Number(value);
  if (!Number.isFinite(n) || n < 0 || n > 100) return false;
  if (score.percentage !== null && n === Number(score.percentage)) return false;
  return reason.trim().length >= MIN_REASON;
}
