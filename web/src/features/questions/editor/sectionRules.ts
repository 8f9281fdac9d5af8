// How the editor changes a set's sections. Each change returns new sections, or the alert that
// refuses it and leaves the set as it was.
import { emptySection } from '@tvh/common/questionSets/questionSetIds';
import { type Question, type Section } from '@tvh/common/questionSets/questionSetTypes';

export interface EditorAlert {
  header: string;
  message: string;
}

export const TYPE_MISMATCH: EditorAlert = {
  header: 'Invalid question type',
  message:
    "The question type must match the section's question-type setting, unless the section is configured to accept any type. To proceed, either adjust the section's question-type or ensure the new question aligns with it.",
};

export const SECTION_SETTINGS: EditorAlert = {
  header: 'How Section Settings Affect Questions',
  message:
    'All changes made in this section will apply to existing questions, except for changes to the question type. Question-type updates will only affect newly added questions. To modify the type of an existing question, please edit it individually.',
};

export type Change = { sections: Section[]; alert?: EditorAlert } | { alert: EditorAlert };

/** A question from the form replaces its namesake in its section, or joins the section's end. */
export function applyQuestion(sections: readonly Section[], question: Question): Change {
  const target = sections.find((s) => s.id === question.section);
  if (!target) return { alert: TYPE_MISMATCH };
  if (target.type !== 'ANY' && target.type !== question.questionType)
    return { alert: TYPE_MISMATCH };
  return {
    sections: sections.map((s) => {
      if (s.id !== target.id) return s;
      const known = s.questions.some((q) => q.id === question.id);
      return {
        ...s,
        questions: known
          ? s.questions.map((q) => (q.id === question.id ? question : q))
          : [...s.questions, question],
      };
    }),
  };
}

export const removeQuestion = (sections: readonly Section[], id: string): Section[] =>
  sections.map((s) => ({ ...s, questions: s.questions.filter((q) => q.id !== id) }));

/** A saved section takes its place, or joins the end; one with questions explains the effect. */
export function applySection(sections: readonly Section[], section: Section): Change {
  const known = sections.some((s) => s.id === section.id);
  const next = known
    ? sections.map((s) => (s.id === section.id ? section : s))
    : [...sections, section];
  return section.questions.length
    ? { sections: next, alert: SECTION_SETTINGS }
    : { sections: next };
}

/** The last section is never removed: a fresh empty one takes its place. */
export function removeSection(sections: readonly Section[], id: string): Section[] {
  const rest = sections.filter((s) => s.id !== id);
  return rest.length ? rest : [emptySection()];
}

/** The question's position (from 1) across every section, or the next number for a new one. */
export function questionNumber(sections: readonly Section[], id: string | null): number {
  const all = sections.flatMap((s) => s.questions.map((q) => q.id));
  const at = id ? all.indexOf(id) : -1;
  return at >= 0 ? at + 1 : all.length + 1;
}

export const sectionTitle = (section: Pick<Section, 'name'>, index: number) =>
  section.name?.trim() ? section.name : `Section ${index + 1}`;
