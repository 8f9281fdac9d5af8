// What the editor sends when a set is created or changed, and the details it must have first.
import { computeQuestionSetTotals } from '@tvh/common/questionSets/questionSetTotals';
import { normaliseEnumValue } from '@tvh/common/questionSets/questionRules';
import { type Section } from '@tvh/common/questionSets/questionSetTypes';

export interface SetDetails {
  examId: string | null;
  examTypeId: string | null;
  subjectId: string | null;
  /** A class level: 0 is the first class and counts as chosen. */
  classLevel: number | null;
  paper: string;
  instructions: string;
  status: string;
}

const REQUIRED: Array<[keyof SetDetails, string]> = [
  ['examId', 'Select exam.'],
  ['examTypeId', 'Select exam type.'],
  ['subjectId', 'Select subject.'],
  ['classLevel', 'Select class.'],
  ['paper', 'Select paper.'],
];

const chosen = (v: unknown) => v !== null && v !== undefined && v !== '';

/** The first missing detail's message, or null. A draft of a new set needs none of them. */
export function missingDetail(details: SetDetails, isNew: boolean): string | null {
  if (isNew && details.status === 'DRAFT') return null;
  return REQUIRED.find(([field]) => !chosen(details[field]))?.[1] ?? null;
}

/** Whether the details dialog may save: a draft, or every detail chosen. */
export const detailsComplete = (details: SetDetails) =>
  details.status === 'DRAFT' || missingDetail(details, false) === null;

/** Kinds and levels as the server names them; imports and older drafts write them loosely. */
export function normalisedSections(sections: readonly Section[]): Section[] {
  return sections.map((section) => ({
    ...section,
    type: normaliseEnumValue(section.type),
    questions: (section.questions ?? []).map((q) => ({
      ...q,
      questionType: normaliseEnumValue(q.questionType),
      difficulty: normaliseEnumValue(q.difficulty),
    })),
  }));
}

interface Owner {
  schoolId: string | null;
  /** The signed-in teacher on teacher pages; none on the administrator's. */
  teacherId?: string | null;
}

function common(details: SetDetails, sections: readonly Section[], owner: Owner) {
  const { totalPoints, totalQuestions } = computeQuestionSetTotals(sections);
  return {
    class: chosen(details.classLevel) ? Number(details.classLevel) : null,
    exam: details.examId,
    examType: details.examTypeId,
    paper: details.paper,
    instructions: details.instructions,
    status: details.status,
    subject: details.subjectId,
    totalPoints,
    totalQuestions,
    school: owner.schoolId,
    ...(owner.teacherId ? { teacher: owner.teacherId } : {}),
  };
}

export function createInput(details: SetDetails, sections: readonly Section[], owner: Owner) {
  const sent = normalisedSections(sections);
  return { ...common(details, sent, owner), sections: sent };
}

/** An edit sends the sections as they are. */
export function modifyInput(id: string, details: SetDetails, sections: Section[], owner: Owner) {
  return { id, ...common(details, sections, owner), sections };
}

export const CONNECTION_FAILED =
  'Could not connect to database. Check your internet connection and try again';
