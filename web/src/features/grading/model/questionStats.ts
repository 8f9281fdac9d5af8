// The statistics of a set's marked scripts: the spread of percentages and, per question, how
// the students answered it.
import type { Question, QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import type { GradeRecord, SubmittedAnswer } from './gradeTypes';

export interface TaggedResponse extends SubmittedAnswer {
  gradeId: string;
  student: GradeRecord['student'];
  percentage: number | null;
}

export interface QuestionStat {
  questionId: string;
  sectionId: string;
  question: string;
  answer: string;
  options: string[];
  questionType: string;
  responses: TaggedResponse[];
  noOfCorrectAnswers: number;
  optionsCount: Array<{ option: string; count: number }> | null;
}

export interface QuestionStats {
  average: number | null;
  max: number | null;
  min: number | null;
  bestStudent: string;
  worstStudent: string;
  percentageCounts: Array<{ percentage: string; count: number }>;
  questions: QuestionStat[];
}

const nameOf = (g: GradeRecord | undefined) =>
  `${g?.student?.firstName ?? ''} ${g?.student?.lastName ?? ''}`.trim();

const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export function computeQuestionStats(
  set: Pick<QuestionSet, 'sections'>,
  grades: readonly GradeRecord[],
): QuestionStats {
  const graded = grades.filter((g) => isNumber(g.percentage));
  const percentages = graded.map((g) => g.percentage as number);
  const max = percentages.length ? Math.max(...percentages) : null;
  const min = percentages.length ? Math.min(...percentages) : null;
  const average = percentages.length
    ? Math.round(percentages.reduce((s, p) => s + p, 0) / percentages.length)
    : null;
  const counts = new Map<string, number>();
  for (const p of percentages) counts.set(String(p), (counts.get(String(p)) ?? 0) + 1);

  const questions = (set.sections ?? []).flatMap((section) =>
    (section.questions ?? []).map((q: Question) => {
      const responses: TaggedResponse[] = grades.flatMap((g) =>
        (g.submittedAnswers ?? [])
          .filter((a) => a.id === q.id && a.sectionId === section.id)
          .map((a) => ({
            ...a,
            gradeId: g.id,
            student: g.student,
            percentage: g.percentage ?? null,
          })),
      );
      const options = Array.isArray(q.options) ? q.options : [];
      return {
        questionId: q.id,
        sectionId: section.id,
        question: q.question,
        answer: q.answer,
        options,
        questionType: q.questionType,
        responses,
        noOfCorrectAnswers: responses.filter((r) => r.answer === q.answer).length,
        optionsCount: options.length
          ? options.map((option) => ({
              option,
              count: responses.filter((r) => r.answer === option).length,
            }))
          : null,
      };
    }),
  );

  return {
    average,
    max: max === null ? null : Math.round(max),
    min: min === null ? null : Math.round(min),
    bestStudent: nameOf(graded.find((g) => g.percentage === max)),
    worstStudent: nameOf(graded.find((g) => g.percentage === min)),
    percentageCounts: [...counts].map(([percentage, count]) => ({ percentage, count })),
    questions,
  };
}

/** The three questions with the fewest correct responses; ties keep the set's order. */
export function frequentlyMissed(stats: QuestionStats, count = 3): QuestionStat[] {
  return stats.questions
    .map((q, i) => ({ q, i }))
    .sort((a, b) => a.q.noOfCorrectAnswers - b.q.noOfCorrectAnswers || a.i - b.i)
    .slice(0, count)
    .map(({ q }) => q);
}
