import { isBlankRichText, withoutTags } from '@tvh/common/questionSets/questionRules';

// An assignment's questions as the builder edits them and the server takes them.

export const QUESTION_TYPES = ['MCQ', 'TRUE_FALSE', 'SHORT_ANSWER', 'ESSAY'] as const;
export const DIFFICULTIES = ['EASY', 'MEDIUM', 'HARD'] as const;
export const OPTION_LETTERS = ['A', 'B', 'C', 'D'];

export const QUESTION_MAX = 3000;
export const OPTION_MAX = 500;
export const ANSWER_MAX = 1000;
export const EXPLANATION_MAX = 1000;

export interface QuestionOption {
  option: string;
  image?: string;
}

export interface AssignmentQuestion {
  id: string;
  question: string;
  questionType: string;
  difficulty: string;
  options: QuestionOption[];
  answer: string;
  explanation: string;
  points: number;
  image?: string | null;
  video?: string | null;
  section?: string | null;
  topic?: string | null;
}

const emptyOptions = (): QuestionOption[] => OPTION_LETTERS.map(() => ({ option: '' }));

const randomWhole = () => Math.floor(Math.random() * 1_000_000);

/** A new question as the builder opens it. */
export function newQuestion(): AssignmentQuestion {
  return {
    id: `AQ${randomWhole()}a${randomWhole()}`,
    question: '',
    questionType: 'MCQ',
    difficulty: 'EASY',
    options: emptyOptions(),
    answer: '',
    explanation: '',
    points: 1,
    topic: '',
  };
}

/** A question ready for the editor: one without options gets four empty ones. */
export function editableQuestion(q: AssignmentQuestion): AssignmentQuestion {
  return { ...q, options: q.options?.length ? q.options.map((o) => ({ ...o })) : emptyOptions() };
}

/** The messages that keep a question from being saved, in the order the editor lists them. */
export function questionErrors(q: AssignmentQuestion): string[] {
  const errors: string[] = [];
  if (withoutTags(q.question).trim().length < 3)
    errors.push('Question must be at least 3 characters');
  if (!(Number(q.points) >= 1)) errors.push('Points must be at least 1');
  const answer = typeof q.answer === 'string' ? q.answer : '';
  switch (q.questionType) {
    case 'MCQ': {
      const filled = (q.options ?? []).map((o) => (o.option ?? '').trim()).filter((o) => o);
      if (filled.length < 4) errors.push('All 4 options must be provided');
      else if (new Set(filled).size !== filled.length)
        errors.push('Options must not be duplicated');
      else if (!filled.includes(answer.trim())) errors.push('Select the correct option');
      break;
    }
    case 'TRUE_FALSE':
      if (!['true', 'false'].includes(answer.toLowerCase())) errors.push('Select True or False');
      break;
    case 'SHORT_ANSWER':
      if (isBlankRichText(answer)) errors.push('Answer is required');
      break;
    default:
      break;
  }
  return errors;
}

/**
 * The question with option `index` changed: when that option was the answer, the answer
 * follows its new text so the mark stays on it.
 */
export function withOptionText(
  q: AssignmentQuestion,
  index: number,
  text: string,
): AssignmentQuestion {
  const old = q.options[index]?.option ?? '';
  const options = q.options.map((o, i) => (i === index ? { ...o, option: text } : o));
  const wasAnswer = old !== '' && old === q.answer;
  return { ...q, options, answer: wasAnswer ? text : q.answer };
}

/** Whether the option is the one marked as the answer. */
export const isAnswerOption = (q: AssignmentQuestion, index: number): boolean => {
  const option = q.options[index]?.option ?? '';
  return option !== '' && option === q.answer;
};

/** The question list with `q` in place of its namesake, or appended. */
export function savedInto(list: AssignmentQuestion[], q: AssignmentQuestion): AssignmentQuestion[] {
  return list.some((x) => x.id === q.id) ? list.map((x) => (x.id === q.id ? q : x)) : [...list, q];
}

export const pointsTotal = (list: AssignmentQuestion[]): number =>
  list.reduce((sum, q) => sum + (Number(q.points) || 0), 0);

const present = (v: unknown): v is string => typeof v === 'string' && v !== '';

/**
 * The question as the server takes it, empty optional values left out. The detail page's
 * editor also leaves out an empty difficulty and explanation.
 */
export function questionInput(
  q: AssignmentQuestion,
  opts: { dropEmptyDifficulty?: boolean } = {},
): Record<string, unknown> {
  const out: Record<string, unknown> = {
    question: q.question,
    questionType: q.questionType,
    options: (q.options ?? []).map((o) =>
      present(o.image) ? { option: o.option, image: o.image } : { option: o.option },
    ),
    answer: q.answer,
    points: Number(q.points),
  };
  if (present(q.id)) out.id = q.id;
  if (!opts.dropEmptyDifficulty || present(q.difficulty)) out.difficulty = q.difficulty;
  if (!opts.dropEmptyDifficulty || present(q.explanation)) out.explanation = q.explanation;
  for (const key of ['image', 'video', 'section', 'topic'] as const) {
    if (present(q[key])) out[key] = q[key];
  }
  return out;
}
