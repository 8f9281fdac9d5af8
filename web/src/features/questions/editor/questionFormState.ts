// The question form's starting values and its option rules.
import { isBlankRichText, normaliseRubric } from '@tvh/common/questionSets/questionRules';
import { newQuestionId } from '@tvh/common/questionSets/questionSetIds';
import { type Question, type Section } from '@tvh/common/questionSets/questionSetTypes';

export const OPTION_MAX = 500;
export const OPTION_KEPT = 490;
export const OPTION_TOO_LONG = 'Option should not be more than 500 charaters';

/** A blank question for a section: its kind, four empty options, one point, EASY. */
export function blankQuestion(section: Section): Question {
  return {
    id: newQuestionId(),
    section: section.id,
    questionType: section.type === 'ANY' ? 'MCQ' : section.type,
    question: '',
    options: ['', '', '', ''],
    answer: '',
    points: 1,
    compulsory: true,
    topic: '',
    difficulty: 'EASY',
    explanation: '',
    rubric: null,
    image: '',
    video: '',
  };
}

/** The form's values for a question, filling what an imported or older question lacks. */
export function formStart(q: Question, sections: readonly Section[]): Question {
  const section = sections.find((s) => s.id === q.section) ?? sections[0];
  const kind = q.questionType || (section?.type !== 'ANY' && section?.type) || 'MCQ';
  const written = kind === 'ESSAY' || kind === 'SHORT_ANSWER';
  const points = Number(q.points) >= 1 ? Number(q.points) : written ? 5 : 1;
  const answer = /^(true|false)$/i.test(String(q.answer ?? ''))
    ? String(q.answer).charAt(0).toUpperCase() + String(q.answer).slice(1).toLowerCase()
    : (q.answer ?? '');
  return {
    ...q,
    section: section?.id ?? q.section,
    questionType: kind,
    points,
    compulsory: q.compulsory !== false,
    difficulty: q.difficulty || 'EASY',
    answer,
    options: q.options?.length ? [...q.options] : ['', '', '', ''],
    rubric: normaliseRubric(q.rubric),
    topic: q.topic ?? '',
    explanation: q.explanation ?? '',
  };
}

/** The correct-option choice shows for MCQ once four distinct options are written. */
export function optionsReady(options: readonly string[]): boolean {
  const filled = options.filter((o) => !isBlankRichText(o));
  return filled.length >= 4 && new Set(filled).size === options.length;
}

/** Why the correct option cannot be shown yet, or null. */
export function optionsProblem(options: readonly string[]): string | null {
  const filled = options.filter((o) => !isBlankRichText(o));
  if (filled.length < 4) return 'All options must be provided';
  if (new Set(filled).size !== options.length) return 'Question should not have duplicate options';
  return null;
}

const TOKENS = /<[^>]*>|&[#\w]+;|[^<&]+|&/g;

/** The number of characters a reader sees in rich text: tags left out, entities as one. */
export function richTextLength(html: string): number {
  let n = 0;
  for (const [t] of html.matchAll(TOKENS)) if (t[0] !== '<') n += t[0] === '&' ? 1 : t.length;
  return n;
}

/** The rich text cut after `keep` visible characters, every tag kept so it stays well formed. */
export function cutRichText(html: string, keep: number): string {
  let left = keep;
  let out = '';
  for (const [t] of html.matchAll(TOKENS)) {
    if (t[0] === '<') out += t;
    else if (t[0] === '&') {
      if (left > 0) out += t;
      left -= 1;
    } else {
      if (left > 0) out += t.slice(0, left);
      left -= t.length;
    }
  }
  return out;
}

/** A typed option over the limit is cut, and the writer told. Options are rich text. */
export function typedOption(text: string): { text: string; tooLong: boolean } {
  return richTextLength(text) > OPTION_MAX
    ? { text: cutRichText(text, OPTION_KEPT), tooLong: true }
    : { text, tooLong: false };
}
