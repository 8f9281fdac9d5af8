import { describe, expect, test } from 'vitest';
import { subjectTermTotals, termFigureOf, termTotalsOf } from './termFigure';

const c = (id: string, percentage: number, name = id) => ({ id, name, percentage });
const TEST = c('test', 10, 'Test');
const CA = c('ca', 30, 'Class work');
const EXAM = c('exam', 60, 'Exam');
const TERM = [TEST, CA, EXAM];

const MATHS = { id: 'maths', name: 'Mathematics' };
const ENGLISH = { id: 'english', name: 'English' };
const scored = (cass: object, percentage: number, subject: unknown = MATHS) => ({
  cass,
  percentage,
  subject,
});
const marked = (cass: object, cassStatus: string, subject: unknown = MATHS) => ({
  cass,
  cassStatus,
  subject,
});

// Test 9/10, class work 15/30, exam 33/60: the plain mean of the three percentages is 65, the
// weighted total 57.
const WEIGHED = [scored(TEST, 90), scored(CA, 50), scored(EXAM, 55)];

describe('termFigureOf', () => {
  test.each([
    {
      name: 'weighs each score by its component, not one score to one vote',
      grades: WEIGHED,
      components: TERM,
      rules: undefined,
      figure: 57,
    },
    {
      name: 'each share is rounded to a whole mark before adding (4.5 + 15 + 33 → 5 + 15 + 33)',
      grades: [scored(TEST, 45), scored(CA, 50), scored(EXAM, 55)],
      components: TERM,
      rules: undefined,
      figure: 53,
    },
    {
      name: 'a score not entered counts as zero by default',
      grades: [scored(TEST, 90), scored(CA, 50)],
      components: TERM,
      rules: undefined,
      figure: 24,
    },
    {
      name: 'a score not entered is left out under LEAVE_OUT and the rest scaled to 100',
      grades: [scored(TEST, 90), scored(CA, 50)],
      components: TERM,
      rules: { missing: 'LEAVE_OUT' },
      figure: 60,
    },
    {
      name: 'an absent mark counts as zero by default',
      grades: [scored(TEST, 90), scored(CA, 50), marked(EXAM, 'ABSENT')],
      components: TERM,
      rules: undefined,
      figure: 24,
    },
    {
      name: 'an excused mark is left out by default',
      grades: [marked(TEST, 'EXCUSED'), scored(CA, 50), scored(EXAM, 55)],
      components: TERM,
      rules: undefined,
      figure: 53,
    },
    {
      name: 'an excused mark counts as zero when the school says so',
      grades: [marked(TEST, 'EXCUSED'), scored(CA, 50), scored(EXAM, 55)],
      components: TERM,
      rules: { excused: 'ZERO' },
      figure: 48,
    },
    {
      name: 'a zero-weight component adds nothing',
      grades: [...WEIGHED, scored(c('bonus', 0), 100)],
      components: [...TERM, c('bonus', 0)],
      rules: undefined,
      figure: 57,
    },
    {
      name: 'a graded component the term does not list counts with its own weight',
      grades: [scored(TEST, 90), scored(CA, 50), scored(c('extra', 60), 55)],
      components: [TEST, CA],
      rules: undefined,
      figure: 57,
    },
    {
      name: 'only the first score of a component counts',
      grades: [...WEIGHED, scored(EXAM, 100)],
      components: TERM,
      rules: undefined,
      figure: 57,
    },
    {
      name: 'subjects are added as marks over 100 each (57 + 70 = 127 of 200 → 64)',
      grades: [
        ...WEIGHED,
        scored(TEST, 100, ENGLISH),
        scored(CA, 100, ENGLISH),
        scored(EXAM, 50, ENGLISH),
      ],
      components: TERM,
      rules: undefined,
      figure: 64,
    },
    {
      name: 'a subject with no score that counts stands at 0 and still counts',
      grades: [...WEIGHED, marked(TEST, 'EXCUSED', ENGLISH)],
      components: TERM,
      rules: { missing: 'LEAVE_OUT' },
      figure: 29,
    },
    {
      name: 'a bare subject id groups with the same subject as a record',
      grades: [
        scored(TEST, 90, 'maths'),
        scored(CA, 50, MATHS),
        scored(EXAM, 55, { _id: 'maths' }),
      ],
      components: TERM,
      rules: undefined,
      figure: 57,
    },
    {
      name: 'without the term components nothing can be weighed: every subject stands at 0',
      grades: WEIGHED,
      components: [],
      rules: undefined,
      figure: 0,
    },
    {
      name: 'no grades: no figure',
      grades: [],
      components: TERM,
      rules: undefined,
      figure: null,
    },
    {
      name: 'no grade list at all: no figure',
      grades: null,
      components: TERM,
      rules: undefined,
      figure: null,
    },
  ])('$name', ({ grades, components, rules, figure }) => {
    expect(termFigureOf(grades, components, rules)).toBe(figure);
  });
});

describe('subjectTermTotals', () => {
  test('one entry per subject in the order met, with the CASS detail behind its total', () => {
    const totals = subjectTermTotals(
      [scored(TEST, 100, ENGLISH), ...WEIGHED, scored(CA, 100, ENGLISH)],
      TERM,
    );
    expect(totals.map((t) => [t.id, t.total, t.grades.length])).toEqual([
      ['english', 40, 2],
      ['maths', 57, 3],
    ]);
    expect(totals[0].cass?.missing).toEqual(['Exam']);
    expect(totals[1].cass?.components.map((x) => x.score)).toEqual([9, 15, 33]);
  });
});

describe('termTotalsOf', () => {
  test.each([
    { totals: [57, 70], scored: 127, obtainable: 200, percentage: 64 },
    { totals: [33.4, 33.4], scored: 67, obtainable: 200, percentage: 34 },
    { totals: [], scored: 0, obtainable: 0, percentage: 0 },
  ])('$totals → $scored / $obtainable = $percentage %', ({ totals, ...expected }) => {
    expect(termTotalsOf(totals)).toEqual(expected);
  });
});
