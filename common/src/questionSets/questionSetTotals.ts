// What a set is worth: compulsory questions always count, and of a section's electives only the
// best `electiveAnswerCount` a student may answer.
import { counted } from '../naming/counted';
import type { Section } from './questionSetTypes';

export interface SectionError {
  sectionId: string;
  message: string;
}

export interface QuestionSetTotals {
  totalPoints: number;
  totalQuestions: number;
  sectionErrors: SectionError[];
}

const pointsOf = (value: unknown): number => {
  const n = Number(value);
  return Number.isNaN(n) ? 0 : n;
};

const isElective = (q: { compulsory?: unknown }) => q.compulsory === false;

/** A missing or unusable count is 0: no elective is answered. */
export const electiveCountOf = (section: Pick<Section, 'electiveAnswerCount'>): number => {
  const n = Number(section.electiveAnswerCount ?? 0);
  return Number.isFinite(n) ? n : 0;
};

export function electivesIn(section: Pick<Section, 'questions'>): number {
  return (section.questions ?? []).filter(isElective).length;
}

/** A typed count as the section form keeps it: a number, clamped to the electives there are. */
export function clampElectiveCount(typed: unknown, electives: number): number {
  const n = Math.trunc(Number(typed));
  if (!Number.isFinite(n) || n < 0) return 0;
  return Math.min(n, electives);
}

/** "of 1 elective question in this section", "of 3 elective questions in this section". */
export const electiveCountText = (electives: number) =>
  `of ${counted(electives, 'elective question')} in this section`;

export function computeQuestionSetTotals(
  sections: readonly Section[] | null | undefined,
): QuestionSetTotals {
  let totalPoints = 0;
  let totalQuestions = 0;
  const sectionErrors: SectionError[] = [];
  for (const section of sections ?? []) {
    const questions = section.questions ?? [];
    const compulsory = questions.filter((q) => !isElective(q));
    const electivePoints = questions
      .filter(isElective)
      .map((q) => pointsOf(q.points))
      .sort((a, b) => b - a);
    const count = electiveCountOf(section);
    // A fractional count would add half a question: only whole electives are answered.
    const taken = Math.max(0, Math.min(Math.floor(count), electivePoints.length));
    totalPoints +=
      compulsory.reduce((sum, q) => sum + pointsOf(q.points), 0) +
      electivePoints.slice(0, taken).reduce((sum, p) => sum + p, 0);
    totalQuestions += compulsory.length + taken;
    if (!Number.isInteger(count) || count < 0 || count > electivePoints.length) {
      sectionErrors.push({
        sectionId: section.id,
        message: `Section "${section.name || section.id}" requires a valid number of elective questions to answer (0-${electivePoints.length}), got ${String(section.electiveAnswerCount)}.`,
      });
    }
  }
  return { totalPoints, totalQuestions, sectionErrors };
}
