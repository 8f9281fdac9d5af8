// Ids of sections and questions inside a set. They only need to tell the parts of one set
// apart, so no check against other sets is made.
import type { Question, Section } from './questionSetTypes';

const part = (random: () => number) => Math.floor(random() * 1_000_000);

export const newQuestionId = (random: () => number = Math.random) =>
  `Q${part(random)}a${part(random)}`;

export const newSectionId = (random: () => number = Math.random) =>
  `S${part(random)}a${part(random)}`;

export function cloneQuestions(questions: readonly Question[], sectionId: string): Question[] {
  return questions.map((q) => ({
    ...structuredClone(q),
    id: newQuestionId(),
    section: sectionId,
  }));
}

export function cloneSection(section: Section): Section {
  const id = newSectionId();
  return {
    ...structuredClone(section),
    id,
    questions: cloneQuestions(section.questions ?? [], id),
  };
}

/** What a new set starts with, and what replaces the last section when it is deleted. */
export const emptySection = (): Section => ({
  id: newSectionId(),
  name: '',
  instructions: '',
  type: 'MCQ',
  passage: '',
  questions: [],
});
