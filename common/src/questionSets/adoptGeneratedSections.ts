// Questions written by the server's generator merged into a set: into one section (only the
// kinds that section takes), or as new sections in place of the set's blank ones.
import { newQuestionId, newSectionId } from './questionSetIds';
import { isBlankRichText, normaliseEnumValue } from './questionRules';
import type { Question, Section } from './questionSetTypes';

type Loose = Record<string, unknown>;

const textOr = (v: unknown) => (typeof v === 'string' ? v : '');

function normalisedSection(raw: Loose): Section {
  const id = newSectionId();
  const { __typename: _t, ...rest } = raw;
  void _t;
  const questions = (Array.isArray(raw.questions) ? (raw.questions as Loose[]) : []).map(
    (q): Question => {
      const { __typename: _q, ...own } = q;
      void _q;
      return {
        ...(own as unknown as Question),
        id: newQuestionId(),
        section: id,
        questionType: normaliseEnumValue(q.questionType),
        difficulty: normaliseEnumValue(q.difficulty) || 'MEDIUM',
        options: Array.isArray(q.options) ? (q.options as string[]) : [],
        answer: textOr(q.answer),
        explanation: textOr(q.explanation),
        topic: textOr(q.topic),
        image: textOr(q.image),
        video: textOr(q.video),
      };
    },
  );
  return {
    ...(rest as unknown as Section),
    id,
    name: textOr(raw.name),
    instructions: textOr(raw.instructions),
    passage: textOr(raw.passage),
    type: normaliseEnumValue(raw.type) || 'ANY',
    questions,
  };
}

const blank = (text: unknown) => isBlankRichText(textOr(text).replace(/&nbsp;/g, ' '));

/** No questions, no words in its name, instructions or passage, and no passage image. */
export const isBlankSection = (s: Section): boolean =>
  !(s.questions?.length ?? 0) &&
  blank(s.name) &&
  blank(s.instructions) &&
  blank(s.passage) &&
  !s.passageImage;

export function adoptGeneratedSections(
  sections: readonly Section[],
  generated: readonly unknown[],
  target: string | null,
): { sections: Section[]; added: number; skipped: number } {
  const fresh = generated.map((g) => normalisedSection((g ?? {}) as Loose));
  const into = target ? sections.find((s) => s.id === target) : undefined;
  if (into) {
    const all = fresh.flatMap((s) => s.questions);
    const fits = all.filter((q) => into.type === 'ANY' || q.questionType === into.type);
    const copy = structuredClone(sections) as Section[];
    const section = copy.find((s) => s.id === into.id)!;
    section.questions = [...section.questions, ...fits.map((q) => ({ ...q, section: into.id }))];
    return { sections: copy, added: fits.length, skipped: all.length - fits.length };
  }
  return {
    sections: [...sections.filter((s) => !isBlankSection(s)), ...fresh],
    added: fresh.reduce((n, s) => n + s.questions.length, 0),
    skipped: 0,
  };
}
