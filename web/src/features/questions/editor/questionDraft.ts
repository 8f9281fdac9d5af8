// The set being written on a new-set page is kept on this computer until the server accepts
// it. Each signed-in person has a draft of their own: on a shared computer one person's new
// set must never pick up, send or delete another person's unsent questions.
import { computeQuestionSetTotals } from '@tvh/common/questionSets/questionSetTotals';
import { type Section } from '@tvh/common/questionSets/questionSetTypes';

export type DraftStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export const draftKey = (role: string, personId: string) => `questionDraft:${role}:${personId}`;

/** The draft's sections, or null when there is none or it cannot be read. */
export function readDraftSections(storage: DraftStorage, key: string): Section[] | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(storage.getItem(key) ?? 'null');
  } catch {
    return null;
  }
  const sections = (parsed as { sections?: unknown } | null)?.sections;
  return Array.isArray(sections) && sections.length ? (sections as Section[]) : null;
}

export function writeDraft(
  storage: DraftStorage,
  key: string,
  sections: readonly Section[],
  instructions = '',
): void {
  const { totalPoints, totalQuestions } = computeQuestionSetTotals(sections);
  try {
    storage.setItem(key, JSON.stringify({ sections, instructions, totalPoints, totalQuestions }));
  } catch (err) {
    // A full storage must not stop the writing; the page still holds every question.
    console.error('[QuestionDraft] could not keep the draft:', err);
  }
}

export const removeDraft = (storage: DraftStorage, key: string) => storage.removeItem(key);
