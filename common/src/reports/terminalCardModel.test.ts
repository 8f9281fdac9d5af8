import { describe, expect, it } from 'vitest';
import { normaliseCassScoreRules } from '../grades/cassScoreRules';
import { DEFAULT_GRADE_SYSTEM } from '../grades/gradeScale';
import {
  attendanceBasis,
  attendanceText,
  RECORDED_DAYS_NOTE,
  TERM_DAYS_NOTE,
  cardTotalsOf,
  cassNotesOf,
  nextTermStartOf,
  schoolDaysOf,
  subjectRowsOf,
  type SubjectRow,
} from './terminalCardModel';

const TEST = { id: 'c1', name: 'Test', percentage: 30 };
const EXAM = { id: 'c2', name: 'Exam', percentage: 70 };
const MATHS = { id: 'm', name: 'mathematics' };
const ENGLISH = { id: 'e', name: 'ENGLISH' };

const grade = (subject: unknown, cass: unknown, percentage: number, cassStatus = 'SCORED') => ({
  subject,
  cass,
  percentage,
  cassStatus,
  comment: 'good work',
});

const reportOf = (grades: unknown[], cass: unknown[] = [TEST, EXAM]) => ({
  term: { id: 't1', cass },
  grades,
});

const two = [{ percentage: 30 }, { percentage: 70 }];

describe('the card’s subject rows', () => {
  it.each([
    {
      name: 'a missing exam left out: the test scaled up to the full weight',
      rules: { missing: 'LEAVE_OUT' },
      grades: [grade(MATHS, TEST, 80)],
      cells: ['24', '—'],
      total: 80,
      notes: [{ text: 'Total worked out from the scores that count: Mathematics.', warn: false }],
    },
    {
      name: 'a missing exam counted as zero',
      rules: { missing: 'ZERO' },
      grades: [grade(MATHS, TEST, 80)],
      cells: ['24', '—'],
      total: 24,
      notes: [{ text: 'Not entered: Mathematics (Exam).', warn: true }],
    },
    {
      name: 'an absent exam',
      rules: { absent: 'ZERO' },
      grades: [grade(MATHS, TEST, 80), grade(MATHS, EXAM, 0, 'ABSENT')],
      cells: ['24', 'ABS'],
      total: 24,
      notes: [{ text: 'ABS: absent', warn: false }],
    },
  ])('$name', ({ rules, grades, cells, total, notes }) => {
    const normal = normaliseCassScoreRules(rules);
    const rows = subjectRowsOf(reportOf(grades), two, normal, DEFAULT_GRADE_SYSTEM);
    expect(rows.map((r) => [r.name, r.cells, r.total])).toEqual([['Mathematics', cells, total]]);
    expect(cassNotesOf(rows, normal)).toEqual(notes);
  });

  it('joins an absent and an excused mark of two subjects, sorted by subject name', () => {
    const rules = normaliseCassScoreRules({});
    const rows = subjectRowsOf(
      reportOf([
        grade(MATHS, TEST, 50),
        grade(MATHS, EXAM, 0, 'EXCUSED'),
        grade(ENGLISH, TEST, 100),
        grade(ENGLISH, EXAM, 0, 'ABSENT'),
      ]),
      two,
      rules,
      DEFAULT_GRADE_SYSTEM,
    );
    expect(rows.map((r) => [r.name, r.cells])).toEqual([
      ['English', ['30', 'ABS']],
      ['Mathematics', ['15', 'EX']],
    ]);
    expect(cassNotesOf(rows, rules)[0]).toEqual({ text: 'ABS: absent · EX: excused', warn: false });
  });

  it('shows a dash for a third percentage with no component, and only dashes without components', () => {
    const rules = normaliseCassScoreRules({});
    const three = [...two, { percentage: 10 }];
    const [withThird] = subjectRowsOf(
      reportOf([grade(MATHS, TEST, 80), grade(MATHS, EXAM, 60)]),
      three,
      rules,
      DEFAULT_GRADE_SYSTEM,
    );
    expect(withThird.cells).toEqual(['24', '42', '—']);
    expect(withThird.total).toBe(66);
    const [bare] = subjectRowsOf(
      reportOf([grade(MATHS, TEST, 80)], []),
      two,
      rules,
      DEFAULT_GRADE_SYSTEM,
    );
    expect([bare.cells, bare.total]).toEqual([['—', '—'], 0]);
  });

  it('grades the total on the school’s scale and counts a bare subject value as its id', () => {
    const scale = [
      ['75 - 100', 'A1', 'Distinction'],
      ['0 - 74', 'F9', 'Fail'],
    ];
    const rules = normaliseCassScoreRules({});
    const rows = subjectRowsOf(
      reportOf([grade('Physics', TEST, 100), grade('Physics', EXAM, 100), grade(MATHS, TEST, 10)]),
      two,
      rules,
      scale,
    );
    expect(rows.map((r) => [r.name, r.total, r.grade, r.remark, r.comment])).toEqual([
      ['Mathematics', 3, 'F9', 'Fail', 'good work'],
      ['Physics', 100, 'A1', 'Distinction', 'good work'],
    ]);
  });
});

describe('the card’s totals and attendance', () => {
  const row = (total: number) => ({ total }) as SubjectRow;

  it.each([
    [[72, 81], { scored: 153, obtainable: 200, percentage: 77 }],
    [[], { scored: 0, obtainable: 0, percentage: 0 }],
    [[33.4, 33.4], { scored: 67, obtainable: 200, percentage: 34 }],
  ])('rows of %j give %j', (totals, expected) => {
    expect(cardTotalsOf(totals.map(row))).toEqual(expected);
  });

  it.each([
    ['a Monday-to-Friday term', { start: '2025-01-06', end: '2025-04-04' }, 64],
    ['a term without an end', { start: '2025-01-06' }, null],
    ['one week', { start: '2025-01-06T00:00:00.000Z', end: '2025-01-13T00:00:00.000Z' }, 5],
  ])('%s has %s school days', (_name, term, days) => {
    expect(schoolDaysOf(term)).toBe(days);
  });

  it.each([
    [
      'present and absent',
      { daysPresent: 58, daysAbsent: 4 },
      64,
      '58/62 days (94%)',
      RECORDED_DAYS_NOTE,
    ],
    [
      'one day recorded',
      { daysPresent: 1, daysAbsent: 0 },
      64,
      '1/1 days (100%)',
      RECORDED_DAYS_NOTE,
    ],
    [
      'present alone with the school days',
      { daysPresent: 58 },
      64,
      '58/64 days (91%)',
      TERM_DAYS_NOTE,
    ],
    ['present alone without a total', { daysPresent: 58 }, null, '58', ''],
    [
      'a recorded total',
      { daysPresent: 30, totalDays: 60 },
      64,
      '30/60 days (50%)',
      RECORDED_DAYS_NOTE,
    ],
    ['no attendance', null, 64, '', ''],
  ])('%s', (_name, attendance, fallback, text, basis) => {
    expect(attendanceText(attendance, fallback)).toBe(text);
    expect(attendanceBasis(attendance, fallback)).toBe(basis);
  });

  it('finds the next term’s start, none after a session’s last term', () => {
    const terms = [
      { id: 't1', start: '2025-01-06' },
      { id: 't2', start: '2025-04-28' },
    ];
    expect(nextTermStartOf('t1', terms)).toBe('2025-04-28');
    expect(nextTermStartOf('t2', terms)).toBeNull();
    expect(nextTermStartOf('gone', terms)).toBeNull();
  });
});
