// The school-wide analytics queries on a seeded local database (the real SQL plugin).
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import type { SqlBridge } from '@test/sqlbridge';
import {
  assessmentList,
  overview,
  subjectBreakdown,
  subjectTrends,
  sumBands,
  termTrend,
} from './schoolAnalyticsQueries';
import { seedSchoolAnalytics } from './schoolAnalyticsSeed';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
  await seedSchoolAnalytics();
});

describe('the school-wide exam analytics', () => {
  test.each([
    [
      'every session',
      {},
      {
        totalExams: 3,
        finalizedCount: 1,
        openCount: 1,
        closedCount: 1,
        totalSessionsRegistered: 3,
        totalSessionsSubmitted: 2,
        totalViolations: 4,
        overallAvgScore: 55,
        overallPassRate: 80,
      },
    ],
    ['one session', { session: 'se2' }, { totalExams: 1, closedCount: 1, overallAvgScore: 55 }],
    ['one term', { session: 'se1', term: 'tb' }, { totalExams: 1, overallPassRate: 50 }],
    [
      'a school with nothing',
      { school: 'none' },
      { totalExams: 0, totalViolations: 0, overallAvgScore: null, overallPassRate: null },
    ],
  ])('overview of %s', async (_, filter, expected) => {
    expect(await overview({ school: 'sch', ...filter })).toMatchObject(expected);
  });

  test('term averages follow the terms as they start, with their trend', async () => {
    const { points, trend } = await termTrend({ school: 'sch' });
    expect(points.map((p) => [p.termName, p.avgScore, p.sample])).toEqual([
      ['First Term', 55, 2],
      ['Second Term', 55, 2],
      ['Third Term', 55, 1],
    ]);
    expect(trend).toBe('STABLE');
    expect((await termTrend({ school: 'sch', session: 'se1' })).trend).toBe('INSUFFICIENT_DATA');
  });

  test('subjects, lowest average first, each pass judged by its own assessment', async () => {
    expect(await subjectBreakdown({ school: 'sch' })).toEqual([
      {
        subjectId: 'math',
        subjectName: 'Mathematics',
        sample: 3,
        examsCovered: 3,
        avgScore: 52.3,
        highest: 55,
        lowest: 50,
        passRate: 66.7,
      },
      {
        subjectId: 'eng',
        subjectName: 'English',
        sample: 2,
        examsCovered: 2,
        avgScore: 59,
        highest: 60,
        lowest: 58,
        passRate: 100,
      },
    ]);
  });

  test('subject trends: improving before too few terms, with the latest comparison', async () => {
    const trends = await subjectTrends({ school: 'sch' });
    expect(
      trends.map((t) => [
        t.subjectName,
        t.trend,
        t.latestAvg,
        t.comparison.difference,
        t.comparison.direction,
      ]),
    ).toEqual([
      ['Mathematics', 'IMPROVING', 55, 3, 'IMPROVED'],
      ['English', 'INSUFFICIENT_DATA', 58, -2, 'SAME'],
    ]);
  });

  test('assessments by name with their status, types, sittings and scores', async () => {
    const list = await assessmentList({ school: 'sch' });
    expect(
      list.map((x) => [
        x.name,
        x.status,
        x.totalTypes,
        x.sessionsSubmitted,
        x.sessionsRegistered,
        x.avgViolations,
        x.avgScore,
        x.passRate,
      ]),
    ).toEqual([
      ['End of Term', 'open', 1, 0, 0, null, 55, 100],
      ['Mid-Term Test', 'finalized', 2, 2, 3, 1.33, 55, 50],
      ['Zeta Quiz', 'closed', 0, 0, 0, null, 55, 100],
    ]);
  });

  test('band distributions add up band by band, all ten kept', () => {
    const summed = sumBands([
      [
        { band: '50-59', count: 2 },
        { band: '90-100', count: 1 },
      ],
      [{ band: '50-59', count: 3 }],
      [],
    ]);
    expect(summed).toHaveLength(10);
    expect(summed.filter((b) => b.count)).toEqual([
      { band: '50-59', count: 5 },
      { band: '90-100', count: 1 },
    ]);
  });
});
