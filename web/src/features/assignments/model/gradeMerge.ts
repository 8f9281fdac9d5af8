// Grades entered while the server cannot be reached: merged into the assignment's own entries
// by student, so that the local copy shows them and the sync engine sends them.
import { scorePercentage } from '@tvh/common/grades/scorePercentage';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export interface GradeInput {
  studentId: string;
  score: number;
  maxScore: number;
  feedback?: string;
}

const studentOf = (e: Loose): string =>
  String(
    (e.student && typeof e.student === 'object' ? e.student.id : e.student) ?? e.studentId ?? '',
  );

/**
 * An existing entry takes the new values field by field; a new one is graded now. Each keeps the
 * percentage of its score, worked out as the server works it out.
 */
export function mergeGradeEntries(
  entries: readonly Loose[] | null | undefined,
  given: readonly GradeInput[],
  now: string,
): Loose[] {
  const out = [...(entries ?? [])];
  for (const g of given) {
    const at = out.findIndex((e) => studentOf(e) === g.studentId);
    const percentage = scorePercentage(g.score, g.maxScore);
    if (at >= 0) out[at] = { ...out[at], ...g, percentage };
    else out.push({ ...g, percentage, student: g.studentId, gradedAt: now });
  }
  return out;
}

/** The server's written entries in place of the same students' entries. */
export function replaceGradeEntries(
  entries: readonly Loose[] | null | undefined,
  written: readonly Loose[],
): Loose[] {
  const students = new Set(written.map(studentOf));
  return [...(entries ?? []).filter((e) => !students.has(studentOf(e))), ...written];
}
