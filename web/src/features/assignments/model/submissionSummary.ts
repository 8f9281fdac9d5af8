// What the submissions and grades dialogs count and show per student.

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export const idOf = (v: unknown): string =>
  v && typeof v === 'object' ? String((v as Loose).id ?? '') : String(v ?? '');

export const maxScoreOf = (a: Loose | null | undefined): number => Number(a?.totalPoints) || 100;

const isPending = (s: Loose) => String(s.status ?? '').toLowerCase() === 'pending';

/** The student's submission and grade entry, matched by the student's id. */
export function workOf(a: Loose, studentId: string) {
  const submission = (a.submissions ?? []).find(
    (s: Loose) => idOf(s.student ?? s.studentId) === studentId,
  ) as Loose | undefined;
  const entry = (a.gradeEntries ?? []).find(
    (e: Loose) => idOf(e.student ?? e.studentId) === studentId,
  ) as Loose | undefined;
  return { submission, entry };
}

export interface SubmissionCounts {
  submitted: number;
  graded: number;
  /** "72.5%", or "—" with no one graded. */
  average: string;
}

export function submissionCounts(a: Loose): SubmissionCounts {
  const submitted = (a.submissions ?? []).filter((s: Loose) => !isPending(s)).length;
  const entries: Loose[] = a.gradeEntries ?? [];
  const scores = entries.map((e) => Number(e.score)).filter((n) => Number.isFinite(n));
  const average = scores.length
    ? `${Math.round((scores.reduce((x, y) => x + y, 0) / scores.length / maxScoreOf(a)) * 1000) / 10}%`
    : '—';
  return { submitted, graded: entries.length, average };
}

/** "Late", "On time" or "Not submitted". */
export function timelinessOf(submission: Loose | undefined): string {
  if (!submission || isPending(submission)) return 'Not submitted';
  return submission.isLate ? 'Late' : 'On time';
}
