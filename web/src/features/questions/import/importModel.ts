// The records the recognisers build: sections and questions of a set, with the marks the
// parsing and the review use while a document is read. None of the parse marks leaves
// `finaliseImportedSections`; the review marks leave when the review is confirmed.
import { newQuestionId, newSectionId } from '@tvh/common/questionSets/questionSetIds';
import type { Question, Section } from '@tvh/common/questionSets/questionSetTypes';

export interface ImportQuestion extends Question {
  __importIssues?: string[];
  __sourceTier?: number;
  __lowConfidence?: boolean;
  /** The answer as written, before it is matched against the options. */
  __rawAnswer?: string;
  /** Sub-parts were merged into the text. */
  __mergedSubParts?: boolean;
  /** Options arrived one per paragraph. */
  __optionsByLine?: boolean;
}

export interface ImportSection extends Omit<Section, 'questions'> {
  questions: ImportQuestion[];
  /** The heading names a written paper. */
  __written?: boolean;
}

export interface ImportResult {
  sections: ImportSection[];
  sourceTier: 1 | 2 | 3;
  totalQuestions: number;
  invalidQuestions: number;
  issueCount: number;
  warnings: string[];
  malformedMarkerCount?: number;
}

export function newImportSection(name: string, type = 'ANY', written = false): ImportSection {
  return {
    id: newSectionId(),
    name: name.trim(),
    type,
    instructions: '',
    passage: '',
    electiveAnswerCount: 0,
    questions: [],
    ...(written ? { __written: true } : {}),
  };
}

export function newImportQuestion(section: ImportSection, text = ''): ImportQuestion {
  return {
    id: newQuestionId(),
    section: section.id,
    questionType: section.type,
    question: text,
    options: [],
    answer: '',
    points: null as unknown as number,
    compulsory: true,
    topic: '',
    difficulty: 'EASY',
    explanation: '',
    rubric: null,
  };
}

/** Joins two pieces of text with one space, leaving out an empty one. */
export const joinText = (a: string, b: string): string => (a && b ? `${a} ${b}` : a || b);

export const isWrittenSection = (s: ImportSection): boolean =>
  !!s.__written || s.type === 'ESSAY' || s.type === 'SHORT_ANSWER';

/** Review marks off, as the set stores its questions. */
export function withoutReviewMarks(sections: readonly ImportSection[]): Section[] {
  return sections
    .filter((s) => s.questions.length > 0)
    .map((s) => ({
      ...s,
      questions: s.questions.map((q) => {
        const { __importIssues, __sourceTier, __lowConfidence, ...rest } = q;
        void __importIssues;
        void __sourceTier;
        void __lowConfidence;
        return rest;
      }),
    }));
}
