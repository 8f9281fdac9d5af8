// How a grade page names the questions of a script and colours their marks.
import type { Question, QuestionSet } from '@tvh/common/questionSets/questionSetTypes';

export interface PlacedQuestion {
  question: Question;
  sectionId: string;
  label: string;
  /** Position in the whole set, from 1. */
  position: number;
}

/**
 * Every question of the set with its label: the section's name and " · Question n" when the set
 * has more than one section and this one is named, else "Question n" (n counts within the section).
 */
export function placedQuestions(set: Pick<QuestionSet, 'sections'>): PlacedQuestion[] {
  const sections = Array.isArray(set.sections) ? set.sections : [];
  const several = sections.length > 1;
  let position = 0;
  return sections.flatMap((section) =>
    (section.questions ?? []).map((question, i) => {
      position += 1;
      const named = several && section.name?.trim();
      return {
        question,
        sectionId: section.id,
        label: named ? `${section.name.trim()} · Question ${i + 1}` : `Question ${i + 1}`,
        position,
      };
    }),
  );
}

/** The label of an answer; a question no longer in the set shows the end of its id. */
export function questionLabelOf(placed: readonly PlacedQuestion[], questionId: string): string {
  return (
    placed.find((p) => p.question.id === questionId)?.label ??
    `Question ${String(questionId).slice(-4)}`
  );
}

export type MarkTone = 'correct' | 'fair' | 'wrong';

/** Full points are correct, at least half fair, less wrong. */
export function markTone(score: number, points: number): MarkTone {
  if (score === points) return 'correct';
  return score >= points / 2 ? 'fair' : 'wrong';
}
