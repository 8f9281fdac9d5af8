import { beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext, type AnalyticsContext } from './context';
import { dateFilter, termFilter, termOrDateFilter } from './filters';
import { insert, SCHOOL } from './testRows';

pageDbPerTest();

beforeEach(async () => {
  await insert(
    'terms',
    {
      id: 't1',
      session_id: 's1',
      name: 'FIRST TERM',
      start: '2025-09-08T00:00:00.000Z',
      end: '2025-12-12',
    },
    {
      id: 't2',
      session_id: 's1',
      name: 'SECOND TERM',
      start: '2026-01-05',
      end: '2026-04-02T00:00:00.000Z',
    },
    {
      id: 't-gone',
      session_id: 's1',
      name: 'OLD',
      start: '2020-01-01',
      end: '2030-12-31',
      _deleted: 1,
    },
    // As a pull leaves it: the server sends terms without a school id.
    { id: 't-undated', session_id: 's2', name: 'UNDATED', school_id: null },
    {
      id: 't-other',
      session_id: 's1',
      school_id: 'school-2',
      start: '2019-01-01',
      end: '2031-01-01',
    },
  );
});

const NOTHING = { sql: ' AND 1 = 0', params: [] };
const EVERYTHING = { sql: '', params: [] };

describe('the analytics context and its period filters', () => {
  it.each([
    {
      name: 'no session and no term',
      input: {},
      termIds: null,
      from: null,
      to: null,
      term: EVERYTHING,
      date: EVERYTHING,
    },
    {
      name: 'a session: every term of it that is not deleted',
      input: { sessionId: 's1' },
      termIds: ['t1', 't2'],
      from: '2025-09-08',
      to: '2026-04-02',
      term: { sql: ' AND x.term_id IN (?, ?)', params: ['t1', 't2'] },
      date: {
        sql: ' AND substr(x.date, 1, 10) BETWEEN ? AND ?',
        params: ['2025-09-08', '2026-04-02'],
      },
    },
    {
      name: 'a session and a term: the term alone',
      input: { sessionId: 's1', termId: 't2' },
      termIds: ['t2'],
      from: '2026-01-05',
      to: '2026-04-02',
      term: { sql: ' AND x.term_id IN (?)', params: ['t2'] },
      date: {
        sql: ' AND substr(x.date, 1, 10) BETWEEN ? AND ?',
        params: ['2026-01-05', '2026-04-02'],
      },
    },
    {
      name: 'a term id that does not exist',
      input: { termId: 'nope' },
      termIds: [],
      from: null,
      to: null,
      term: NOTHING,
      date: NOTHING,
    },
    {
      name: 'a soft-deleted term',
      input: { sessionId: 's1', termId: 't-gone' },
      termIds: [],
      from: null,
      to: null,
      term: NOTHING,
      date: NOTHING,
    },
    {
      name: 'a term of another school',
      input: { termId: 't-other' },
      termIds: [],
      from: null,
      to: null,
      term: NOTHING,
      date: NOTHING,
    },
    {
      name: 'a session without terms',
      input: { sessionId: 's-empty' },
      termIds: [],
      from: null,
      to: null,
      term: NOTHING,
      date: NOTHING,
    },
    {
      name: 'a term without dates',
      input: { termId: 't-undated' },
      termIds: ['t-undated'],
      from: null,
      to: null,
      term: { sql: ' AND x.term_id IN (?)', params: ['t-undated'] },
      date: NOTHING,
    },
  ])('$name', async ({ input, termIds, from, to, term, date }) => {
    const context = await buildAnalyticsContext({ schoolId: SCHOOL, ...input });
    expect(context).toMatchObject({ termIds, from, to });
    expect(termFilter(context, 'x.term_id')).toEqual(term);
    expect(dateFilter(context, 'x.date')).toEqual(date);
  });

  it('treats empty ids as none, and leaves the period open without a school or a handle', async () => {
    const blank = await buildAnalyticsContext({ schoolId: SCHOOL, sessionId: '', termId: '' });
    expect(blank).toMatchObject({ sessionId: null, termId: null, termIds: null });
    const noSchool = await buildAnalyticsContext({ schoolId: '', termId: 't1' });
    expect(noSchool.termIds).toBeNull();
    const closed = await buildAnalyticsContext({ schoolId: SCHOOL, termId: 't1', db: null });
    // Without a handle the page's own database is used.
    expect(closed.db).toBe(DB._getDb());
    expect(closed.termIds).toEqual(['t1']);
  });
});

describe('termOrDateFilter over stored records', () => {
  beforeEach(async () => {
    await insert(
      'staff_attendance',
      { id: 'in-term', staff_id: 'p', date: '2020-01-01', status: 'PRESENT', term_id: 't2' },
      {
        id: 'termless-last-night',
        staff_id: 'p',
        date: '2026-04-02T23:40:00.000Z',
        status: 'PRESENT',
      },
      { id: 'termless-empty', staff_id: 'p', date: '2026-02-02', status: 'PRESENT', term_id: '' },
      { id: 'termless-after', staff_id: 'p', date: '2026-04-03T00:10:00.000Z', status: 'PRESENT' },
      {
        id: 'other-term-in-window',
        staff_id: 'p',
        date: '2026-02-10',
        status: 'PRESENT',
        term_id: 't1',
      },
    );
  });

  async function passing(context: AnalyticsContext) {
    const f = termOrDateFilter(context, 'sa.term_id', 'sa.date');
    const rows = await DB._getDb()!.select<{ id: string }>(
      `SELECT sa.id FROM staff_attendance sa WHERE sa.school_id = ?${f.sql} ORDER BY sa.id`,
      [SCHOOL, ...f.params],
    );
    return rows.map((r) => r.id);
  }

  it('judges records with a term by the term and records without one by their day', async () => {
    const second = await buildAnalyticsContext({ schoolId: SCHOOL, termId: 't2' });
    expect(await passing(second)).toEqual(['in-term', 'termless-empty', 'termless-last-night']);
  });

  it('lets everything through with no period and nothing with an unknown term', async () => {
    expect(await passing(await buildAnalyticsContext({ schoolId: SCHOOL }))).toHaveLength(5);
    const unknown = await buildAnalyticsContext({ schoolId: SCHOOL, termId: 'nope' });
    expect(termOrDateFilter(unknown, 'a', 'b')).toEqual(NOTHING);
    expect(await passing(unknown)).toEqual([]);
  });

  it('counts only records of the term itself when the term has no dates', async () => {
    await insert('staff_attendance', {
      id: 'undated-term',
      staff_id: 'q',
      date: '2026-02-02',
      status: 'PRESENT',
      term_id: 't-undated',
    });
    const undated = await buildAnalyticsContext({ schoolId: SCHOOL, termId: 't-undated' });
    expect(await passing(undated)).toEqual(['undated-term']);
  });
});
