// @vitest-environment page
// Plain text in the looser tiers: bracketed tags, numbering, plain keywords.
import { describe, expect, test } from 'vitest';
import type { ImportResult } from './importModel';
import { KEYWORD_WARNING, NUMBERED_WARNING, parseQuestionText } from './textTiers';

const questions = (r: ImportResult) => r.sections.flatMap((s) => s.questions);
const lines = (...l: string[]) => l.join('\n');

const cases: Array<{ name: string; text: string; check: (r: ImportResult) => void }> = [
  {
    name: 'tagged essay with a rubric line is tier 2 with that rubric and 5 points',
    text: lines(
      '[SECTION: Theory | type: ESSAY]',
      '[Q1]',
      'Explain the causes of erosion.',
      '[RUBRIC: excellent(6)=full answer; poor(2)=attempt]',
    ),
    check: (r) => {
      expect(r.sourceTier).toBe(2);
      expect(r.warnings).toEqual([]);
      const [q] = questions(r);
      expect(q.questionType).toBe('ESSAY');
      expect(q.points).toBe(5);
      expect(q.rubric).toEqual({
        excellent: { criteria: 'full answer', points: 6 },
        good: { criteria: '', points: 3 },
        fair: { criteria: '', points: 2 },
        poor: { criteria: 'attempt', points: 2 },
      });
      expect(q.__importIssues).toEqual([]);
      expect(q.__lowConfidence).toBe(false);
    },
  },
  {
    name: 'more unknown bracket lines than questions is not tier 2',
    text: lines(
      '[Q1]',
      'First question here?',
      '[NOTE one]',
      '[Q2]',
      'Second question here?',
      '[NOTE two]',
      '[NOTE three]',
    ),
    check: (r) => {
      expect(r.sourceTier).toBe(3);
      expect(r.warnings).toEqual([KEYWORD_WARNING]);
    },
  },
  {
    name: 'numbering that jumps too far joins the last question, with the warning',
    text: lines(
      '1. Name a river in Africa.',
      '2. Name a lake in Africa.',
      '3. Name a mountain in Africa.',
      '9. and say where it stands.',
    ),
    check: (r) => {
      expect(r.sourceTier).toBe(3);
      expect(r.warnings).toEqual([NUMBERED_WARNING]);
      expect(questions(r).map((q) => q.question)).toEqual([
        'Name a river in Africa.',
        'Name a lake in Africa.',
        'Name a mountain in Africa. 9. and say where it stands.',
      ]);
      expect(questions(r).every((q) => q.__lowConfidence)).toBe(true);
    },
  },
  {
    name: 'a decimal quantity is not a number label',
    text: lines('1. Pour into a jug:', '2.5 litres of water', '2. Boil it.'),
    check: (r) => {
      expect(questions(r).map((q) => q.question)).toEqual([
        'Pour into a jug: 2.5 litres of water',
        'Boil it.',
      ]);
    },
  },
  {
    name: 'Q1. lines with ANSWER: are read by the keyword tier',
    text: lines(
      'Q1. What is the capital of Ghana?',
      'A. Accra',
      'B. Kumasi',
      'C. Tamale',
      'D. Ho',
      'ANSWER: A',
    ),
    check: (r) => {
      expect(r.warnings).toEqual([KEYWORD_WARNING]);
      expect(r.sourceTier).toBe(3);
      expect(questions(r)[0]).toMatchObject({
        questionType: 'MCQ',
        options: ['Accra', 'Kumasi', 'Tamale', 'Ho'],
        answer: 'Accra',
      });
    },
  },
  {
    name: 'options true and FALSE make a TRUE_FALSE question',
    text: lines('[Q1]', 'The sun is a star.', '[OPTIONS]', 'A. true', 'B. FALSE', '[ANSWER: A]'),
    check: (r) => {
      expect(questions(r)[0]).toMatchObject({
        questionType: 'TRUE_FALSE',
        options: ['True', 'False'],
        answer: 'True',
        __importIssues: [],
      });
    },
  },
  {
    name: 'text that looks like markup stays text',
    text: lines('[Q1]', 'Is x<y when x is 2?', '[ANSWER: only if y > 2 & y is real]'),
    check: (r) => {
      const [q] = questions(r);
      expect(q.question).toBe('Is x&lt;y when x is 2?');
      // An answer kept as text is not escaped.
      expect(q.answer).toBe('only if y > 2 & y is real');
    },
  },
  {
    name: 'a written question of a typed essay section keeps its lettered parts',
    text: lines(
      '[SECTION: Geography | type: ESSAY]',
      '[Q1]',
      'Compare (a) rivers and (b) lakes',
      '[RUBRIC: good(3)=both compared]',
    ),
    check: (r) => {
      expect(questions(r)[0]).toMatchObject({
        questionType: 'ESSAY',
        question: 'Compare (a) rivers and (b) lakes',
        options: [],
      });
    },
  },
];

describe('parseQuestionText', () => {
  test.each(cases)('$name', ({ text, check }) => check(parseQuestionText(text)));
});
