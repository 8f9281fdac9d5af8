// A score as the percentage of its maximum that a grade keeps, to one decimal: the server's
// grade record, the assignment's entry and the copy a computer keeps offline all read it so.

/** `score` of `maxScore` as a percentage rounded to one decimal; null when it cannot be read. */
export function scorePercentage(score: unknown, maxScore: unknown): number | null {
  const s = Number(score);
  const max = Number(maxScore);
  if (score === null || score === '' || !Number.isFinite(s) || !Number.isFinite(max) || max <= 0)
    return null;
  return Math.round((s / max) * 1000) / 10;
}
