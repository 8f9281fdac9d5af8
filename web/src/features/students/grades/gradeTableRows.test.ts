import { describe, expect, test } from 'vitest';
import { DEFAULT_GRADE_SYSTEM } from '@tvh/common/grades/gradeScale';
import {
  filterGradeRows,
  GRADE_CSV_COLUMNS,
  gradeCsvRecord,
  gradeFigures,
  nextSort,
  NO_FILTERS,
  sortGradeRows,
  toGradeTableRow,
  DEFAULT_SORT,
} from './gradeTableRows';
import { termOptions } from './gradeFilterOptions';

const lookups = {
  cass: new Map([['c1', { id: 'c1', name: 'First test', percentage: 20 }]]),
  terms: new Map([
    ['t1', { id: 't1', name: 'First Term', start: '2025-09-08', sessionId: 's1' }],
    ['t2', { id: 't2', name: 'Second Term', start: '2026-01-05', sessionId: 's1' }],
  ]),
  sessions: new Map([['s1', { id: 's1', year: 2025, termIds: ['t1', 't2'] }]]),
};
const row = (raw: Record<string, unknown>) => toGradeTableRow(raw, lookups, DEFAULT_GRADE_SYSTEM);

describe('a grade record as a table row', () => {
  test('an assignment shows its total points as the score and no "out of"', () => {
    const r = row({ id: 'g1', type: 'assignment', percentage: 75, totalPoints: 15 });
    expect(r).toMatchObject({ assessment: 'Assignment', score: 15, outOf: null, grade: 'A' });
  });

  test('a question-set grade scores its percentage of the paper, named "Exam"', () => {
    const r = row({
      id: 'g2',
      questionId: 'q1',
      question: { id: 'q1', paper: 'OBJECTIVE', totalPoints: 40 },
      percentage: 59.46,
      termId: 't1',
      reviewStatus: 'PENDING',
      aiUsed: 1,
    });
    expect(r).toMatchObject({
      assessment: 'Exam',
      paper: 'Objective',
      outOf: 40,
      score: 23.8,
      percentage: 59.5,
      grade: 'B',
      sessionYear: '2025',
      termName: 'First Term',
      review: 'PENDING',
      aiUsed: true,
    });
  });

  test('a CASS grade takes the component name and weight; unknown review reads Approved', () => {
    const r = row({ id: 'g3', cassId: 'c1', type: 'cass', percentage: 44, reviewStatus: 'ODD' });
    expect(r).toMatchObject({
      assessment: 'First test',
      weight: 20,
      grade: 'E',
      review: 'APPROVED',
    });
    expect(row({ id: 'g4' }).assessment).toBe('—');
  });
});

const rows = [
  row({
    id: 'a',
    createdAt: '2026-01-10T10:00:00Z',
    percentage: 80,
    subject: { name: 'Maths' },
    termId: 't2',
    comment: 'Neat work',
  }),
  row({
    id: 'b',
    createdAt: '2025-10-01T10:00:00Z',
    percentage: 40,
    subject: { name: 'English' },
    termId: 't1',
  }),
  row({
    id: 'c',
    createdAt: '2025-10-02T10:00:00Z',
    percentage: null,
    subject: { name: 'Maths' },
    termId: 't1',
  }),
];

test('filters: search over several fields, term, grade and whole local days', () => {
  expect(filterGradeRows(rows, { ...NO_FILTERS, search: 'NEAT' }).map((r) => r.id)).toEqual(['a']);
  expect(filterGradeRows(rows, { ...NO_FILTERS, search: 'first term' }).map((r) => r.id)).toEqual([
    'b',
    'c',
  ]);
  expect(filterGradeRows(rows, { ...NO_FILTERS, term: 't2' }).map((r) => r.id)).toEqual(['a']);
  expect(filterGradeRows(rows, { ...NO_FILTERS, grade: 'E' }).map((r) => r.id)).toEqual(['b']);
  const day = new Date('2025-10-01T10:00:00Z');
  const key = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
  expect(filterGradeRows(rows, { ...NO_FILTERS, from: key, to: key }).map((r) => r.id)).toEqual([
    'b',
  ]);
});

test('sorting: newest first by default, missing numbers as −1, a new column ascending', () => {
  expect(sortGradeRows(rows, DEFAULT_SORT).map((r) => r.id)).toEqual(['a', 'c', 'b']);
  const byPercent = nextSort(DEFAULT_SORT, 'percentage');
  expect(byPercent).toEqual({ key: 'percentage', descending: false });
  expect(sortGradeRows(rows, byPercent).map((r) => r.id)).toEqual(['c', 'b', 'a']);
  expect(nextSort(byPercent, 'percentage').descending).toBe(true);
  expect(nextSort(byPercent, 'date')).toEqual({ key: 'date', descending: true });
  // Ties go newest first.
  expect(sortGradeRows(rows, { key: 'subject', descending: false }).map((r) => r.id)).toEqual([
    'b',
    'a',
    'c',
  ]);
});

test('figures over the shown rows', () => {
  expect(gradeFigures(rows)).toEqual({ average: 60, highest: 80, lowest: 40 });
  expect(gradeFigures([])).toEqual({ average: null, highest: null, lowest: null });
});

test('the CSV record has exactly the file’s columns', () => {
  expect(GRADE_CSV_COLUMNS.map((c) => c.label)).toEqual([
    'Date',
    'Subject',
    'Assessment',
    'Paper',
    'Session',
    'Term',
    'Score',
    'Out of',
    'Percentage',
    'Grade',
    'Questions',
    'Attempts',
    'Review',
    'AI marked',
    'Comment',
  ]);
  const record = gradeCsvRecord(rows[0]);
  expect(Object.keys(record)).toEqual(GRADE_CSV_COLUMNS.map((c) => c.key));
  expect(record).toMatchObject({
    Subject: 'Maths',
    Review: 'Approved',
    'AI marked': 'No',
    Term: 'Second Term',
  });
  expect(record.Date).toMatch(/^2026-01-1[01]$/);
});

test("a session's terms come in the session's own order", () => {
  const sessions = [{ id: 's1', termIds: ['t2', 't1'] }];
  const terms = [...lookups.terms.values()];
  expect(termOptions('s1', sessions, terms)).toEqual([
    ['t2', 'Second Term'],
    ['t1', 'First Term'],
  ]);
});
