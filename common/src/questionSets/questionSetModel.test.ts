import { describe, expect, test } from 'vitest';
import {
  checkRubric,
  normaliseEnumValue,
  normaliseRubric,
  rubricHasCriteria,
  validateQuestion,
} from './questionRules';
import {
  clampElectiveCount,
  computeQuestionSetTotals,
  electiveCountText,
} from './questionSetTotals';
import { cloneSection, emptySection, newQuestionId, newSectionId } from './questionSetIds';
import { questionStatusBlockReason } from './questionStatus';
import type { Question, Section } from './questionSetTypes';

const q = (over: Partial<Question>): Question => ({
  id: 'Q1a1',
  section: 'S1a1',
  questionType: 'MCQ',
  question: '<p>What is two and two?</p>',
  options: ['p', 'q', 'r', 's'],
  answer: 'p',
  points: 1,
  ...over,
});

const filled = { excellent: { criteria: '<p>Argues both sides</p>', points: 4 } };

describe('validateQuestion', () => {
  test.each<[string, Partial<Question>, string[]]>([
    [
      'short text and no points report both, then the kind',
      { question: '<b>xy</b>', points: 0, options: ['p', 'q', 'r', ''] },
      [
        'Question must be at least 3 characters',
        'Points must be at least 1',
        'All 4 options must be provided',
      ],
    ],
    ['three letters inside a paragraph pass', { question: '<p>abc</p>' }, []],
    ['an empty fourth slot', { options: ['p', 'q', 'r', ''] }, ['All 4 options must be provided']],
    [
      'a repeated option',
      { options: ['a', 'a', 'b', 'c'], answer: 'a' },
      ['Question should not have duplicate options'],
    ],
    [
      'an empty fifth slot beside four filled ones',
      { options: ['a', 'b', 'c', 'd', ''], answer: 'a' },
      ['Question should not have duplicate options'],
    ],
    [
      'the answer must match an option exactly',
      { answer: ' p' },
      ['Options must include the correct answer'],
    ],
    ['points as a word', { points: 'abc' }, ['Points must be at least 1']],
    ['TRUE_FALSE in capitals', { questionType: 'TRUE_FALSE', options: [], answer: 'TRUE' }, []],
    [
      'TRUE_FALSE yes',
      { questionType: 'TRUE_FALSE', options: [], answer: 'yes' },
      ['Correct answer must be either True or False'],
    ],
    [
      'SHORT_ANSWER with neither answer nor criteria',
      { questionType: 'SHORT_ANSWER', options: [], answer: '<p> </p>', rubric: null },
      ['Give an answer or a grading rubric'],
    ],
    [
      'SHORT_ANSWER whose criteria are only tags',
      {
        questionType: 'SHORT_ANSWER',
        options: [],
        answer: '',
        rubric: { good: { criteria: '<p></p>', points: 3 } },
      },
      ['Give an answer or a grading rubric'],
    ],
    [
      'SHORT_ANSWER marked by its rubric',
      { questionType: 'SHORT_ANSWER', options: [], answer: '', rubric: filled },
      [],
    ],
    [
      'SHORT_ANSWER with an answer',
      { questionType: 'SHORT_ANSWER', options: [], answer: 'Lagos' },
      [],
    ],
    [
      'ESSAY whose criteria are an empty paragraph',
      {
        questionType: 'ESSAY',
        options: [],
        answer: '',
        rubric: { excellent: { criteria: '<p></p>', points: 4 } },
      },
      ['Rubric must be provided'],
    ],
    ['ESSAY with a rubric', { questionType: 'ESSAY', options: [], answer: '', rubric: filled }, []],
    [
      'an unknown kind',
      { questionType: 'MATCHING' },
      ['Invalid question. Ensure all fields are provided'],
    ],
  ])('%s', (_name, over, errors) => {
    expect(validateQuestion(q(over))).toEqual({ valid: errors.length === 0, errors });
  });
});

describe('rubrics', () => {
  test('criteria count only once tags and spaces are gone', () => {
    expect(rubricHasCriteria(null)).toBe(false);
    expect(rubricHasCriteria({ poor: { criteria: '<p>  </p>', points: 1 } })).toBe(false);
    expect(rubricHasCriteria({ poor: { criteria: '<p>x</p>', points: 1 } })).toBe(true);
  });

  test('a partial rubric is completed with the default points of each level', () => {
    expect(
      normaliseRubric({
        good: { criteria: 'g', points: '' },
        fair: { points: 'x' },
        poor: { points: 0 },
      }),
    ).toEqual({
      excellent: { criteria: '', points: 4 },
      good: { criteria: 'g', points: 3 },
      fair: { criteria: '', points: 2 },
      poor: { criteria: '', points: 0 },
    });
  });

  test.each<[string, Question['rubric'], string]>([
    ['no criteria at all', {}, 'Invalid Rubric'],
    [
      'equal points at fair and good',
      { fair: { criteria: 'some', points: 2 }, good: { criteria: 'most', points: 2 } },
      'Invalid Points Order',
    ],
    [
      'good above excellent',
      { good: { criteria: 'most', points: 3 }, excellent: { criteria: 'all', points: 3 } },
      'Invalid Points Order',
    ],
  ])('%s is refused', (_name, rubric, header) => {
    expect(checkRubric(rubric, '')).toMatchObject({ ok: false, header });
  });

  test('one filled level gives the question its points and the model answer', () => {
    expect(
      checkRubric({ excellent: { criteria: '<p>full marks</p>', points: 9 } }, '<p>model</p>'),
    ).toMatchObject({ ok: true, points: 9, answer: '<p>model</p>' });
    expect(checkRubric({ poor: { criteria: 'tries', points: 7 } }, '')).toMatchObject({
      ok: true,
      points: 7,
    });
  });

  test('rising points pass and the largest counts', () => {
    const rubric = {
      poor: { criteria: 'a', points: 1 },
      good: { criteria: 'c', points: 5 },
      excellent: { criteria: 'd', points: 8 },
    };
    expect(checkRubric(rubric, '')).toMatchObject({ ok: true, points: 8 });
  });
});

describe('normaliseEnumValue', () => {
  test.each([
    [' short--answer ', 'SHORT_ANSWER'],
    ['true - false', 'TRUE_FALSE'],
    ['Essay', 'ESSAY'],
    ['', ''],
    [undefined, ''],
  ])('%j → %j', (given, expected) => {
    expect(normaliseEnumValue(given)).toBe(expected);
  });
});

const section = (count: unknown, questions: Array<[number | string, boolean]>): Section => ({
  id: 'S9a9',
  name: 'Theory',
  type: 'ANY',
  instructions: '',
  electiveAnswerCount: count as number,
  questions: questions.map(([points, compulsory], i) => q({ id: `Q${i}`, points, compulsory })),
});

const mixed: Array<[number, boolean]> = [
  [3, true],
  [2, false],
  [7, false],
  [5, false],
];

describe('computeQuestionSetTotals', () => {
  test.each<[string, Section, number, number, string[]]>([
    ['the best elective of one', section(1, mixed), 10, 2, []],
    [
      'a count above the electives takes them all, with a note',
      section(9, mixed),
      17,
      4,
      ['Section "Theory" requires a valid number of elective questions to answer (0-3), got 9.'],
    ],
    ['no count ignores every elective', section(undefined, mixed), 3, 1, []],
    [
      'points that are not a number count 0',
      section(0, [
        ['abc', true],
        [4, true],
      ]),
      4,
      2,
      [],
    ],
    [
      'the worked example',
      section(2, [
        [2, true],
        [3, true],
        [5, false],
        [4, false],
        [1, false],
      ]),
      14,
      4,
      [],
    ],
  ])('%s', (_name, s, points, questions, notes) => {
    const totals = computeQuestionSetTotals([s]);
    expect(totals.totalPoints).toBe(points);
    expect(totals.totalQuestions).toBe(questions);
    expect(totals.sectionErrors.map((e) => e.message)).toEqual(notes);
  });

  test('sections add up, a fractional count answers whole electives, a nameless section is named by its id', () => {
    const unnamed = { ...section(1.5, mixed), name: '', id: 'S1a2' };
    const totals = computeQuestionSetTotals([section(1, mixed), unnamed]);
    expect(totals.totalQuestions).toBe(2 + 2);
    expect(totals.sectionErrors[0].message).toContain('Section "S1a2"');
    expect(computeQuestionSetTotals(null)).toEqual({
      totalPoints: 0,
      totalQuestions: 0,
      sectionErrors: [],
    });
  });

  test('the typed elective count is clamped and counted in words', () => {
    expect([
      clampElectiveCount('x', 3),
      clampElectiveCount('7', 3),
      clampElectiveCount(-2, 3),
    ]).toEqual([0, 3, 0]);
    expect(electiveCountText(1)).toBe('of 1 elective question in this section');
    expect(electiveCountText(0)).toBe('of 0 elective questions in this section');
  });
});

describe('ids and copies', () => {
  test('ids take their letters and two numbers', () => {
    expect(newQuestionId()).toMatch(/^Q\d{1,6}a\d{1,6}$/);
    expect(newSectionId(() => 0.5)).toBe('S500000a500000');
  });

  test('a copied section owns new copies of its questions', () => {
    const original = section(1, mixed);
    const copy = cloneSection(original);
    expect(copy.id).not.toBe(original.id);
    expect(copy.questions.map((x) => x.section)).toEqual(Array(4).fill(copy.id));
    copy.questions[0].options.push('changed');
    expect(original.questions[0].options).toHaveLength(4);
    expect(emptySection()).toMatchObject({ type: 'MCQ', name: '', questions: [] });
  });
});

describe('questionStatusBlockReason', () => {
  test.each<
    [
      string,
      { status: string; noOfGrades?: number | null },
      'APPROVED' | 'DISAPPROVED',
      string | null,
    ]
  >([
    [
      'marked scripts stop a disapproval',
      { status: 'PENDING', noOfGrades: 3 },
      'DISAPPROVED',
      'has responses',
    ],
    ['an approved set', { status: 'APPROVED' }, 'APPROVED', 'already Approved'],
    [
      'a disapproved set',
      { status: 'DISAPPROVED', noOfGrades: 0 },
      'DISAPPROVED',
      'already Disapproved',
    ],
    [
      'marked scripts do not stop an approval',
      { status: 'PENDING', noOfGrades: 3 },
      'APPROVED',
      null,
    ],
    ['a pending set without scripts', { status: 'PENDING', noOfGrades: null }, 'DISAPPROVED', null],
  ])('%s', (_name, set, target, reason) => {
    expect(questionStatusBlockReason(set, target)).toBe(reason);
  });
});
