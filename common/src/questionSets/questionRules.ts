// The rules a question must pass before it joins a set, and the rubric that marks written
// answers. Texts are stored rich text, so "empty" always means empty once the tags are gone.
import {
  RUBRIC_LEVELS,
  defaultRubric,
  type Question,
  type Rubric,
  type RubricLevel,
} from './questionSetTypes';

/** The text with every tag removed, nothing else changed. */
export const withoutTags = (text: unknown): string =>
  typeof text === 'string' ? text.replace(/<[^>]*>/g, '') : '';

/** Blank once the tags are gone and the text trimmed. */
export const isBlankRichText = (text: unknown): boolean => withoutTags(text).trim() === '';

type LooseRubric = Question['rubric'];

export function rubricHasCriteria(rubric: LooseRubric): boolean {
  if (!rubric || typeof rubric !== 'object') return false;
  return RUBRIC_LEVELS.some((level) => !isBlankRichText(rubric[level]?.criteria));
}

function pointsOrDefault(points: unknown, fallback: number | string): number | string {
  if (points === null || points === '' || points === undefined) return fallback;
  return Number.isFinite(Number(points)) ? (points as number | string) : fallback;
}

/** All four levels present, each with criteria and usable points. */
export function normaliseRubric(rubric: LooseRubric): Rubric {
  const defaults = defaultRubric();
  const out = defaultRubric();
  for (const level of RUBRIC_LEVELS) {
    const given = rubric && typeof rubric === 'object' ? rubric[level] : undefined;
    out[level] = {
      criteria: typeof given?.criteria === 'string' ? given.criteria : '',
      points: pointsOrDefault(given?.points, defaults[level].points),
    };
  }
  return out;
}

export interface QuestionCheck {
  valid: boolean;
  errors: string[];
}

function mcqError(options: unknown, answer: unknown): string | null {
  const slots = Array.isArray(options) ? options.map((o) => (typeof o === 'string' ? o : '')) : [];
  const filled = slots.filter((o) => !isBlankRichText(o));
  if (filled.length < 4) return 'All 4 options must be provided';
  // An empty fifth slot beside four filled ones counts as a duplicate, as two equal options do.
  if (slots.length !== new Set(filled).size) return 'Question should not have duplicate options';
  if (!slots.includes(answer as string)) return 'Options must include the correct answer';
  return null;
}

function kindError(q: Pick<Question, 'questionType' | 'options' | 'answer' | 'rubric'>) {
  switch (q.questionType) {
    case 'MCQ':
      return mcqError(q.options, q.answer);
    case 'TRUE_FALSE': {
      const answer = String(q.answer ?? '').toLowerCase();
      return answer === 'true' || answer === 'false'
        ? null
        : 'Correct answer must be either True or False';
    }
    case 'SHORT_ANSWER':
      return !isBlankRichText(q.answer) || rubricHasCriteria(q.rubric)
        ? null
        : 'Give an answer or a grading rubric';
    case 'ESSAY':
      return rubricHasCriteria(q.rubric) ? null : 'Rubric must be provided';
    default:
      return 'Invalid question. Ensure all fields are provided';
  }
}

export function validateQuestion(
  q: Pick<Question, 'question' | 'points' | 'questionType' | 'options' | 'answer' | 'rubric'>,
): QuestionCheck {
  const errors: string[] = [];
  if (withoutTags(q.question).length < 3) errors.push('Question must be at least 3 characters');
  const points = q.points === null || q.points === '' ? Number.NaN : Number(q.points);
  if (!(points >= 1)) errors.push('Points must be at least 1');
  const kind = kindError(q);
  if (kind) errors.push(kind);
  return { valid: errors.length === 0, errors };
}

export type RubricCheck =
  | { ok: true; points: number; rubric: Rubric; answer: string }
  | { ok: false; header: string; message: string };

const MARKING_ORDER: readonly RubricLevel[] = ['poor', 'fair', 'good', 'excellent'];

/** The rubric form's save: refused with an alert, else the rubric, its points and the answer. */
export function checkRubric(rubric: LooseRubric, modelAnswer: string): RubricCheck {
  const full = normaliseRubric(rubric);
  const filled = MARKING_ORDER.filter((level) => !isBlankRichText(full[level].criteria));
  if (!filled.length)
    return {
      ok: false,
      header: 'Invalid Rubric',
      message:
        "Please set at least one rubric criterion and assign corresponding points. If you do not wish to proceed, click 'Close' to cancel.",
    };
  const points = filled.map((level) => Number(full[level].points));
  if (points.some((p, i) => i > 0 && !(p > points[i - 1])))
    return {
      ok: false,
      header: 'Invalid Points Order',
      message:
        'Points must increase with performance levels (e.g., Poor < Fair < Good < Excellent).',
    };
  return { ok: true, points: Math.max(...points), rubric: full, answer: modelAnswer };
}

/** " short--answer " → SHORT_ANSWER; the kinds and levels of imports and older clients. */
export function normaliseEnumValue(text: unknown): string {
  if (typeof text !== 'string' || text === '') return '';
  return text
    .trim()
    .toLowerCase()
    .replace(/[\s-]+/g, '_')
    .toUpperCase();
}
