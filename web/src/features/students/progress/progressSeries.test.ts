import { describe, expect, test } from 'vitest';
import { buildGradeSeries } from './gradeSeries';
import { changeOver, gradeNote, signedChange } from './progressFigures';
import { trendOf } from './progressTrend';
import { buildReportSeries } from './reportSeries';
import type { Row } from './seriesTypes';

const NO_CALENDAR = { terms: new Map(), sessions: new Map() };

describe('trend rule', () => {
  test.each([
    [64.1, 62.1, 'IMPROVING'],
    [31.8, 33.8, 'DECLINING'],
    [51.9, 50.0, 'STABLE'],
    [72.0, 70.0, 'IMPROVING'],
    [71.9, 70.0, 'STABLE'],
    [62.0, 60.0, 'IMPROVING'],
    [70, null, 'INSUFFICIENT_DATA'],
  ] as const)('%s after %s → %s', (latest, previous, trend) => {
    expect(trendOf(latest, previous)).toBe(trend);
  });
});

const grade = (createdAt: string, percentage: unknown, subject = 'Maths', extra: Row = {}) => ({
  createdAt,
  percentage,
  subject: { name: subject },
  ...extra,
});

describe('grade series', () => {
  test('subject means in one-decimal periods: 60.04 then 61.96 read as 60.0 and 62.0', () => {
    const rows = [
      grade('2026-03-02T10:00:00Z', 60.04),
      grade('2026-03-09T10:00:00Z', 61.96),
      grade('2026-03-09T10:00:00Z', 40, 'English'),
    ];
    const { points, subjects } = buildGradeSeries(rows, 'weeks', NO_CALENDAR);
    expect(points.map((p) => p.value)).toEqual([60, 51]);
    expect(subjects).toEqual([
      { subjectName: 'English', value: 40, trend: 'INSUFFICIENT_DATA' },
      { subjectName: 'Maths', value: 62, trend: 'IMPROVING' },
    ]);
  });

  test('fourteen weeks keep the last twelve; weeks start on the UTC Monday', () => {
    // 2026-03-02 is a Monday; each row falls on the Wednesday of its week.
    const rows = Array.from({ length: 14 }, (_, i) =>
      grade(new Date(Date.UTC(2026, 2, 4 + 7 * i, 9)).toISOString(), 50 + i),
    );
    const { points } = buildGradeSeries(rows.reverse(), 'weeks', NO_CALENDAR);
    expect(points).toHaveLength(12);
    expect(points[0]).toEqual({ label: 'Week of Mar 16', shortLabel: 'Mar 16', value: 52 });
    expect(points[11].label).toBe('Week of Jun 1');
  });

  test('rows without a numeric percentage are left out; updatedAt stands in for createdAt', () => {
    const rows = [
      grade('2026-03-02T10:00:00Z', null),
      grade('2026-03-02T10:00:00Z', 'n/a'),
      { updatedAt: '2026-03-04T10:00:00Z', percentage: 2, subject: null },
    ];
    const { points, subjects } = buildGradeSeries(rows, 'weeks', NO_CALENDAR);
    expect(points).toEqual([{ label: 'Week of Mar 2', shortLabel: 'Mar 2', value: 2 }]);
    expect(subjects[0].subjectName).toBe('Unknown subject');
  });

  const calendar = {
    terms: new Map<string, Row>([
      ['t2', { id: 't2', name: 'Second Term', start: '2026-01-05', sessionId: 's1' }],
      ['t1', { id: 't1', name: 'First Term', start: '2025-09-08', sessionId: 's1' }],
      ['t3', { id: 't3', name: 'First Term', start: '2026-09-07', sessionId: 's2' }],
      ['tx', { id: 'tx', name: '', sessionId: null }],
    ]),
    sessions: new Map<string, Row>([
      ['s1', { id: 's1', year: 2025 }],
      ['s2', { id: 's2', year: 2026 }],
    ]),
  };

  test('term buckets follow the terms’ start and skip rows without a term', () => {
    const rows = [
      grade('2026-01-20T00:00:00Z', 70, 'Maths', { termId: 't2' }),
      grade('2025-10-01T00:00:00Z', 50, 'Maths', { termId: 't1' }),
      grade('2025-10-02T00:00:00Z', 61, 'Maths', { termId: 't1' }),
      grade('2025-10-02T00:00:00Z', 99, 'Maths', { termId: null }),
      grade('2026-10-02T00:00:00Z', 80, 'Maths', { termId: 'tx' }),
    ];
    const { points } = buildGradeSeries(rows, 'terms', calendar);
    expect(points.map((p) => [p.label, p.shortLabel, p.value])).toEqual([
      ['First Term 2025', 'First', 55.5],
      ['Second Term 2025', 'Second', 70],
      ['Unknown term', 'Unknown', 80],
    ]);
  });

  test('session buckets by the year of the term’s session', () => {
    const rows = [
      grade('2026-10-01T00:00:00Z', 90, 'Maths', { termId: 't3' }),
      grade('2025-10-01T00:00:00Z', 50, 'Maths', { termId: 't1' }),
      grade('2026-01-20T00:00:00Z', 70, 'Maths', { termId: 't2' }),
      grade('2026-01-20T00:00:00Z', 10, 'Maths', { termId: 'tx' }),
    ];
    const { points } = buildGradeSeries(rows, 'sessions', calendar);
    expect(points).toEqual([
      { label: '2025', shortLabel: '25', value: 60 },
      { label: '2026', shortLabel: '26', value: 90 },
    ]);
  });
});

describe('report series', () => {
  const terminal = (
    id: string,
    session: Row | null,
    overallAverage: unknown,
    updatedAt: string,
  ) => ({
    id,
    session,
    sessionId: session?.id ?? null,
    overallAverage,
    updatedAt,
    term: { name: 'First Term' },
    academicProgress: [{ subjectName: 'Maths', cumulativeAverage: 70, trend: 'IMPROVING' }],
  });

  test('sessions: one point per session, the two-decimal mean of its reports, by year', () => {
    const reports = {
      weekly: [],
      midterm: [],
      terminal: [
        terminal('r3', { id: 's2', year: 2026 }, 80, '2026-12-01T00:00:00Z'),
        terminal('r1', { id: 's1', year: 2025 }, 60.333, '2025-12-01T00:00:00Z'),
        terminal('r2', { id: 's1', year: 2025 }, 71, '2026-04-01T00:00:00Z'),
      ],
    };
    const { points, subjects } = buildReportSeries('sessions', reports);
    expect(points).toEqual([
      { label: '2025', shortLabel: '25', value: 65.67 },
      { label: '2026', shortLabel: '26', value: 80 },
    ]);
    expect(subjects).toEqual([{ subjectName: 'Maths', value: 70, trend: 'IMPROVING' }]);
  });

  test('terms: a mid-term and a terminal report of one term in date order, "Mid" and "End"', () => {
    const reports = {
      weekly: [],
      terminal: [terminal('r1', null, null, '2025-12-10T00:00:00Z')],
      midterm: [
        {
          id: 'm1',
          term: { name: 'First Term' },
          midtermPeriodEnd: '2025-10-31T00:00:00Z',
          updatedAt: '2026-01-01T00:00:00Z',
          academicProgress: [
            { subjectName: 'Maths', cumulativeAverage: 55.555 },
            { subjectName: 'English', averageGrade: 60 },
          ],
        },
      ],
    };
    const { points } = buildReportSeries('terms', reports);
    expect(points).toEqual([
      { label: 'First Term (Midterm)', shortLabel: 'Mid', value: 57.78 },
      { label: 'First Term (Terminal)', shortLabel: 'End', value: 70 },
    ]);
  });

  test('weeks: by week end, subjects from the latest report without a trend', () => {
    const { points, subjects } = buildReportSeries('weeks', {
      midterm: [],
      terminal: [],
      weekly: [
        {
          weekEnd: '2026-03-13',
          academicProgress: [{ subjectName: 'Maths', averageGrade: 64, cumulativeAverage: 62 }],
        },
        { weekEnd: '2026-03-06', academicProgress: [] },
      ],
    });
    expect(points).toEqual([
      { label: '06 Mar 2026', shortLabel: 'Mar 6', value: null },
      { label: '13 Mar 2026', shortLabel: 'Mar 13', value: 62 },
    ]);
    expect(subjects).toEqual([{ subjectName: 'Maths', value: 64, trend: 'INSUFFICIENT_DATA' }]);
  });

  test('no reports, no points', () => {
    expect(buildReportSeries('terms', { weekly: [], midterm: [], terminal: [] }).points).toEqual(
      [],
    );
  });
});

test('figures: change with a sign, grade note in the singular and plural', () => {
  const pts = (...values: Array<number | null>) =>
    values.map((value) => ({ label: '', shortLabel: '', value }));
  expect(signedChange(changeOver(pts(50, 60.123)))).toBe('+10.12');
  expect(signedChange(changeOver(pts(60, 50)))).toBe('-10');
  expect(signedChange(changeOver(pts(60, null)))).toBe('—');
  expect(gradeNote(1)).toBe('Based on 1 recorded grade');
  expect(gradeNote(2)).toBe('Based on 2 recorded grades');
});
