import { afterEach, describe, expect, it, vi } from 'vitest';
import { DB } from '@/db';
import { pageDbPerTest } from '@test/support/hookHarness';
import { ANALYTICS_SECTIONS } from '../sections';
import { best, chart, finalizeSection, worst } from './builders';
import { buildAnalyticsContext } from './context';
import { selectOne, selectRows, tableColumns } from './runners';
import { insert, SCHOOL } from './testRows';
import type { AnalyticsDb } from './types';

pageDbPerTest();

afterEach(() => {
  vi.restoreAllMocks();
});

const warnings = () => vi.spyOn(console, 'warn').mockImplementation(() => undefined);

/** The page's handle, with every SQL text it is sent written down. */
function recording(): { db: AnalyticsDb; sent: string[] } {
  const real = DB._getDb()!;
  const sent: string[] = [];
  return {
    sent,
    db: {
      select: (sql, values) => {
        sent.push(sql);
        return real.select(sql, values);
      },
    },
  };
}

describe('the analytics query runners', () => {
  it('logs a failing query and counts it as no rows, or raises it when strict', async () => {
    const warn = warnings();
    const context = await buildAnalyticsContext({ schoolId: SCHOOL });
    expect(await selectRows(context, 'SELECT * FROM no_such_table')).toEqual([]);
    expect(warn).toHaveBeenCalledWith(
      '[schoolAnalytics] query failed:',
      expect.stringContaining('no_such_table'),
    );
    const strict = await buildAnalyticsContext({ schoolId: SCHOOL, strict: true });
    await expect(selectRows(strict, 'SELECT * FROM no_such_table')).rejects.toThrow(
      /no_such_table/,
    );
  });

  it('reads rows with their parameters, and an empty answer as an empty object', async () => {
    await insert('subjects', { id: 'maths', name: 'Mathematics' }, { id: 'eng', name: 'English' });
    const context = await buildAnalyticsContext({ schoolId: SCHOOL });
    expect(
      await selectRows(context, 'SELECT id FROM subjects WHERE name = ?', ['English']),
    ).toEqual([{ id: 'eng' }]);
    expect(await selectOne(context, 'SELECT id FROM subjects WHERE name = ?', ['Art'])).toEqual({});
    // An aggregate over nothing reads as missing.
    expect(
      await selectOne(context, 'SELECT SUM(1) AS n FROM subjects WHERE name = ?', ['Art']),
    ).toEqual({ n: null });
  });

  it('reads a table’s columns once per handle, and nothing for a missing table', async () => {
    const { db, sent } = recording();
    const context = { db };
    const first = await tableColumns(context, 'weekly_reports');
    const again = await tableColumns(context, 'weekly_reports');
    expect(first.has('status')).toBe(true);
    expect(again).toBe(first);
    expect(sent.filter((s) => s.startsWith('PRAGMA'))).toEqual([
      'PRAGMA table_info("weekly_reports")',
    ]);
    expect((await tableColumns(context, 'no_such_table')).size).toBe(0);
    // Another handle reads for itself.
    const other = recording();
    await tableColumns({ db: other.db }, 'weekly_reports');
    expect(other.sent).toHaveLength(1);
  });

  it('keeps a table name inside its quotes', async () => {
    const { db, sent } = recording();
    const columns = await tableColumns({ db }, 'x") ; DROP TABLE students; --');
    expect(columns.size).toBe(0);
    expect(sent[0]).toBe('PRAGMA table_info("x"") ; DROP TABLE students; --")');
    expect(
      await DB._getDb()!.select("SELECT name FROM sqlite_master WHERE name = 'students'"),
    ).toHaveLength(1);
  });

  it('answers nothing without a handle', async () => {
    const none = { db: null, strict: true };
    expect(await selectRows(none, 'SELECT 1')).toEqual([]);
    expect(await selectOne(none, 'SELECT 1')).toEqual({});
    expect((await tableColumns(none, 'students')).size).toBe(0);
  });
});

describe('a section whose every query fails', () => {
  const broken: AnalyticsDb = {
    select: () => Promise.reject(new Error('disk I/O error')),
  };

  it.each(ANALYTICS_SECTIONS.map((s) => [s.key, s] as const))(
    '%s still returns its record with zeros and dashes',
    async (_key, section) => {
      const warn = warnings();
      const context = await buildAnalyticsContext({ schoolId: SCHOOL, db: broken });
      const record = await section.load(context);
      expect(record.key).toBe(section.key);
      expect(record.title).toBe(section.title);
      expect(record.route).toMatch(/^\/admin\//);
      expect(record.tiles.length).toBeGreaterThan(0);
      // Zero counts, zero money ("₦0"), zero distances and volumes ("0 km", "0 L"), no rates.
      for (const t of record.tiles) expect(t.value).toMatch(/^(₦?0|0 km|0 L|—)$/);
      expect(record.tiles.some((t) => t.value === '0')).toBe(true);
      expect(record.bests).toEqual([]);
      expect(record.charts.every((c) => c.labels.length > 0)).toBe(true);
      expect(warn).toHaveBeenCalledWith('[schoolAnalytics] query failed:', 'disk I/O error');
    },
  );
});

describe('every section on the current schema', () => {
  it.each([
    ['no period', {}],
    ['a term', { sessionId: 'ses', termId: 't1' }],
  ])('runs every query without an error with %s', async (_name, period) => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    // Strict: a query the database refuses fails the load instead of reading as no rows.
    const context = await buildAnalyticsContext({ schoolId: SCHOOL, strict: true, ...period });
    for (const section of ANALYTICS_SECTIONS) {
      const record = await section.load(context);
      expect(record.key).toBe(section.key);
    }
  });
});

describe('finalizeSection', () => {
  it('drops empty highlights and label-less charts and fills the lists', () => {
    const record = finalizeSection({
      key: 'k',
      title: 'T',
      bests: [
        best('Best', 'Ada', '1'),
        false,
        undefined,
        worst('Worst', '', '2'),
        worst('Worst', 'Obi', '3', { neutral: true }),
      ],
      charts: [chart('bar', 'Empty', []), chart('bar', 'Full', [{ label: 'A', count: '2' }])],
    });
    expect(record.bests.map((b) => [b.name, b.tone, b.neutral])).toEqual([
      ['Ada', 'best', undefined],
      ['Obi', 'worst', true],
    ]);
    expect(record.charts).toEqual([
      { type: 'bar', title: 'Full', labels: ['A'], series: [{ label: 'Count', data: [2] }] },
    ]);
    expect(record.tiles).toEqual([]);
    expect(record.details).toEqual({});
  });
});
