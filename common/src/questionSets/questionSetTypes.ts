// The question set as the editor, the lists and the grade pages hold it. Stored sets come from
// many writers (importers, the generator, older clients), so every field is read defensively.

export const QUESTION_KINDS = ['MCQ', 'TRUE_FALSE', 'SHORT_ANSWER', 'ESSAY'] as const;
export type QuestionKind = (typeof QUESTION_KINDS)[number];

/** A section may hold one kind of question, or any. */
export const SECTION_TYPES = ['MCQ', 'ESSAY', 'SHORT_ANSWER', 'TRUE_FALSE', 'ANY'] as const;

export const DIFFICULTIES = ['EASY', 'MEDIUM', 'HARD'] as const;

export const QUESTION_STATUSES = [
  'DRAFT',
  'SUBMITTED',
  'PENDING',
  'APPROVED',
  'DISAPPROVED',
] as const;
export type QuestionStatus = (typeof QUESTION_STATUSES)[number];

export const PAPERS = ['general paper', 'paper 1', 'paper 2', 'paper 3'] as const;

export const RUBRIC_LEVELS = ['excellent', 'good', 'fair', 'poor'] as const;
export type RubricLevel = (typeof RUBRIC_LEVELS)[number];

export interface RubricEntry {
  criteria: string;
  points: number | string;
}
export type Rubric = Record<RubricLevel, RubricEntry>;

export interface Question {
  id: string;
  section: string;
  questionType: string;
  question: string;
  options: string[];
  answer: string;
  points: number | string;
  compulsory?: boolean;
  topic?: string;
  difficulty?: string;
  explanation?: string;
  rubric?: Partial<Record<RubricLevel, Partial<RubricEntry>>> | null;
  image?: string;
  video?: string;
  /** Review marks of a question read from a document, removed before it joins a set. */
  __importIssues?: string[];
  __sourceTier?: number;
  __lowConfidence?: boolean;
}

export interface Section {
  id: string;
  name: string;
  type: string;
  instructions: string;
  passage?: string;
  passageImage?: string;
  electiveAnswerCount?: number | string | null;
  questions: Question[];
}

export interface Comment {
  comment: string;
  date: string;
}

/** A stored set, as the view and the server answer it. */
export interface QuestionSet {
  id: string;
  status?: string;
  sections?: Section[] | null;
  comments?: Comment[] | null;
  noOfGrades?: number | null;
  classNum?: number | null;
  class?: number | null;
  paper?: string | null;
  instructions?: string | null;
  totalPoints?: number | null;
  totalQuestions?: number | null;
  subject?: { id?: string; name?: string } | null;
  teacher?: { id?: string; title?: string; firstName?: string; lastName?: string } | null;
  exam?: { id?: string; name?: string } | null;
  examType?: { id?: string; type?: string } | null;
  grades?: unknown[] | null;
  [key: string]: unknown;
}

export const defaultRubric = (): Rubric => ({
  excellent: { criteria: '', points: 4 },
  good: { criteria: '', points: 3 },
  fair: { criteria: '', points: 2 },
  poor: { criteria: '', points: 1 },
});

const DEFAULT_QUESTION_POINTS: Readonly<Record<string, number>> = {
  MCQ: 1,
  TRUE_FALSE: 1,
  SHORT_ANSWER: 1,
  ESSAY: 5,
};

/** Points for a question that arrives without any. */
export const defaultQuestionPoints = (kind: unknown): number =>
  DEFAULT_QUESTION_POINTS[String(kind)] ?? 1;

export type BadgeTone = 'open' | 'danger' | 'finalized';

export const QUESTION_STATUS_BADGES: Readonly<
  Record<QuestionStatus, { label: string; tone: BadgeTone }>
> = {
  APPROVED: { label: 'Approved', tone: 'open' },
  DISAPPROVED: { label: 'Disapproved', tone: 'danger' },
  PENDING: { label: 'Pending', tone: 'finalized' },
  SUBMITTED: { label: 'Submitted', tone: 'finalized' },
  DRAFT: { label: 'Draft', tone: 'finalized' },
};
