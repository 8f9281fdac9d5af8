// How a student's self-quiz attempt reads on the teacher's results page.
import { formatDate } from '@tvh/common/dates/formatDate';

type Row = Record<string, unknown>;

/** Weeks offered in the results' week choice. */
export const QUIZ_WEEKS = 20;

export function scoreLine(score: unknown, total: unknown): string {
  const s = Number(score) || 0;
  const t = Number(total) || 0;
  const percent = t > 0 ? Math.round((s / t) * 100) : 0;
  return `${s}/${t} (${percent}%)`;
}

export function attemptLine(a: Row): string {
  const from = a.source === 'KEY_POINTS' ? 'from Key Points' : 'from Lesson Note';
  const when = formatDate(a.completedAt, true) || '—';
  return `Week ${Number(a.weekNumber)} · ${from} · ${when}`;
}

export function answerLine(q: Row): string {
  const given = typeof q.studentAnswer === 'string' && q.studentAnswer ? q.studentAnswer : '—';
  const right = q.isCorrect === true;
  return `Answer: ${given}${right ? '' : ` (correct: ${String(q.correctAnswer ?? '')})`}`;
}
