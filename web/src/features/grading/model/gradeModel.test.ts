// The grade pages' rules without a page: the lock, labels, marks, listing and statistics.
import { describe, expect, test } from 'vitest';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import {
  actingAsAdmin,
  canRequestModification,
  historyLine,
  isLockedFor,
  scoreOf,
} from './gradeRules';
import { nextSort, visibleGrades, type SortOrder } from './gradeListing';
import type { GradeRecord } from './gradeTypes';
import { markTone, placedQuestions, questionLabelOf } from './questionLabels';
import { computeQuestionStats, frequentlyMissed } from './questionStats';

const q = (id: string, answer = 'a', options: string[] = []) => ({
  id,
  section: '',
  questionType: options.length ? 'MCQ' : 'ESSAY',
  question: `<p>${id}</p>`,
  options,
  answer,
  points: 4,
});

const twoSections: QuestionSet = {
  id: 'set1',
  sections: [
    { id: 'S1', name: 'Objectives', type: 'MCQ', instructions: '', questions: [q('Q1'), q('Q2')] },
    { id: 'S2', name: 'Theory', type: 'ESSAY', instructions: '', questions: [q('Q3')] },
  ],
};

const grade = (over: Partial<GradeRecord>): GradeRecord => ({ id: 'g', ...over });

describe('the lock', () => {
  test.each([
    ['teacher', 'LOCKED', 'NONE', true, true],
    ['teacher', 'LOCKED', 'PENDING', true, false],
    ['teacher', 'OPEN', 'NONE', false, false],
    ['admin', 'LOCKED', 'NONE', false, false],
  ])('%s on %s with request %s: locked %s, may ask %s', (who, lock, request, locked, mayAsk) => {
    const g = grade({ modificationLock: lock, modificationRequestStatus: request });
    expect(isLockedFor(g, who === 'admin')).toBe(locked);
    expect(canRequestModification(g, who === 'admin')).toBe(mayAsk);
  });

  test('reads the administrator from the sign-in record', () => {
    const storage = (value: string | null) => ({ getItem: () => value });
    expect(actingAsAdmin(storage(JSON.stringify({ type: 'admin', id: 'a' })))).toBe(true);
    expect(actingAsAdmin(storage(JSON.stringify({ type: 'teacher', id: 't' })))).toBe(false);
    expect(actingAsAdmin(storage('{broken'))).toBe(false);
    expect(actingAsAdmin(storage(null))).toBe(false);
  });

  test('history lines name the action, the change and the reason', () => {
    const line = historyLine({
      action: 'TEACHER_EDIT',
      previousPercentage: 55,
      newPercentage: 60,
      reason: 'Misread',
      modifiedAt: '2026-03-15T10:04:00Z',
    });
    expect(line).toMatch(/^15 Mar 2026, \d\d:04 — Teacher edit \(55% → 60%\) — "Misread"$/);
    expect(historyLine({ action: 'ADMIN_REGRADE', modifiedAt: '2026-03-15T10:04:00Z' })).toMatch(
      /— Admin regrade$/,
    );
    expect(historyLine({ action: 'REGRADE', newPercentage: 40 })).toBe(' — Teacher regrade');
  });
});

describe('labels, marks and score', () => {
  test('two named sections label by section; one section and unknown ids by number', () => {
    const placed = placedQuestions(twoSections);
    expect(questionLabelOf(placed, 'Q3')).toBe('Theory · Question 1');
    expect(questionLabelOf(placed, 'Q2')).toBe('Objectives · Question 2');
    expect(questionLabelOf(placed, 'abcd9f3a')).toBe('Question 9f3a');
    const single = placedQuestions({ sections: [twoSections.sections![1]] });
    expect(questionLabelOf(single, 'Q3')).toBe('Question 1');
  });

  test.each([
    [4, 'correct'],
    [2, 'fair'],
    [1, 'wrong'],
  ] as const)('a mark of %s of 4 points is %s', (score, tone) => {
    expect(markTone(score, 4)).toBe(tone);
  });

  test.each([
    [
      'an edited grade shows the teacher total',
      {
        reviewStatus: 'EDITED',
        teacherTotalScore: 7,
        aiUsed: true,
        aiTotalScore: 5,
        aiMaxPossibleScore: 10,
      },
      7,
      10,
    ],
    [
      'an AI-marked grade its AI total',
      {
        reviewStatus: 'APPROVED',
        teacherTotalScore: 7,
        aiUsed: true,
        aiTotalScore: 5,
        aiMaxPossibleScore: 10,
      },
      5,
      10,
    ],
    ['otherwise the share of the set', { percentage: 55, reviewStatus: 'PENDING' }, 11, 20],
  ])('%s', (_label, over, score, max) => {
    expect(scoreOf(grade(over as Partial<GradeRecord>), 20)).toEqual({ score, max });
  });
});

describe('listing', () => {
  const grades = [
    grade({
      id: 'a',
      reviewStatus: 'EDITED',
      percentage: 30,
      student: { firstName: 'Zara', studentId: 'S3' },
    }),
    grade({
      id: 'b',
      reviewStatus: 'PENDING',
      percentage: 90,
      student: { firstName: 'Ada', studentId: 'S1' },
    }),
    grade({
      id: 'c',
      reviewStatus: 'EDITED',
      percentage: 60,
      student: { firstName: 'Bola', studentId: 'S2' },
    }),
  ];
  const list = (status: string, order: SortOrder, search = '') =>
    visibleGrades(grades, { search, status, order, totalPoints: 10 }).map((g) => g.id);

  test('a status keeps only its grades; search matches names and numbers', () => {
    const asc: SortOrder = { key: 'percentage', ascending: true };
    expect(list('EDITED', asc)).toEqual(['a', 'c']);
    expect(list('', asc)).toEqual(['a', 'c', 'b']);
    expect(list('', asc, 's2')).toEqual(['c']);
    expect(list('', asc, 'ADA')).toEqual(['b']);
  });

  test('choosing the same key twice flips it; another key starts ascending', () => {
    let order: SortOrder = { key: 'sn', ascending: true };
    order = nextSort(order, 'total');
    expect(list('', order)).toEqual(['a', 'c', 'b']);
    order = nextSort(order, 'total');
    expect(list('', order)).toEqual(['b', 'c', 'a']);
    expect(nextSort(order, 'name')).toEqual({ key: 'name', ascending: true });
  });
});

describe('question statistics', () => {
  test('percentages 40, 70, 70 and one missing: average 60, range 40-70, best the first 70', () => {
    const answers = (q1: string, q3: string) => [
      { id: 'Q1', answer: q1, sectionId: 'S1' },
      { id: 'Q3', answer: q3, sectionId: 'S2' },
    ];
    const stats = computeQuestionStats(twoSections, [
      grade({
        id: 'g1',
        percentage: 40,
        student: { firstName: 'Ada', lastName: 'Obi' },
        submittedAnswers: answers('a', 'x'),
      }),
      grade({
        id: 'g2',
        percentage: 70,
        student: { firstName: 'Bola', lastName: 'Ayo' },
        submittedAnswers: answers('a', 'a'),
      }),
      grade({
        id: 'g3',
        percentage: 70,
        student: { firstName: 'Chi', lastName: 'Eze' },
        submittedAnswers: answers('b', 'a'),
      }),
      grade({ id: 'g4', percentage: null, student: { firstName: 'Dan' } }),
    ]);
    expect(stats).toMatchObject({
      average: 60,
      min: 40,
      max: 70,
      bestStudent: 'Bola Ayo',
      worstStudent: 'Ada Obi',
      percentageCounts: [
        { percentage: '40', count: 1 },
        { percentage: '70', count: 2 },
      ],
    });
    expect(
      stats.questions.map((s) => [s.questionId, s.noOfCorrectAnswers, s.responses.length]),
    ).toEqual([
      ['Q1', 2, 3],
      ['Q2', 0, 0],
      ['Q3', 2, 3],
    ]);
    expect(frequentlyMissed(stats).map((s) => s.questionId)).toEqual(['Q2', 'Q1', 'Q3']);
  });

  test('no grades: no figures, and options are counted per choice', () => {
    const mcq = {
      id: 'set',
      sections: [
        { id: 'S', name: '', type: 'MCQ', instructions: '', questions: [q('M1', 'b', ['a', 'b'])] },
      ],
    };
    expect(computeQuestionStats(mcq, [])).toMatchObject({
      average: null,
      min: null,
      max: null,
      bestStudent: '',
    });
    const stats = computeQuestionStats(mcq, [
      grade({
        id: 'x',
        percentage: 0,
        submittedAnswers: [{ id: 'M1', answer: 'a', sectionId: 'S' }],
      }),
    ]);
    expect(stats.questions[0].optionsCount).toEqual([
      { option: 'a', count: 1 },
      { option: 'b', count: 0 },
    ]);
  });
});
