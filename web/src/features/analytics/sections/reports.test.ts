import { beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadReports } from './reports';

pageDbPerTest();

const load = async (termId?: string) =>
  loadReports(
    await buildAnalyticsContext({ schoolId: 'school-1', termId, classNames: ['JSS 1', 'JSS 2'] }),
  );

const sql = () => DB._getDb()!;

describe('the reports section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 's',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert(
      'classes',
      { id: 'c1', name: 'JSS 1', class_num: 0 },
      { id: 'c2', name: 'JSS 2', class_num: 1 },
    );
    await insert(
      'class_sections',
      { id: 'sec-a', class_id: 'c1', section: 'A' },
      { id: 'sec-b', class_id: 'c2', section: 'B' },
    );
    await insert(
      'students',
      ...['ada', 'bayo', 'chi', 'dan', 'eno'].map((id, i) => ({
        id,
        student_id: `N${i}`,
        first_name: id.toUpperCase(),
        last_name: 'Okon',
      })),
    );
  });

  it('reads statuses, acknowledgements, averages and class averages of terminal reports', async () => {
    await insert(
      'terminal_reports',
      {
        id: 'r1',
        student_id: 'ada',
        class_id: 'sec-a',
        term_id: 't1',
        status: 'ACKNOWLEDGED',
        overall_average: 81.25,
        position: 1,
      },
      {
        id: 'r2',
        student_id: 'bayo',
        class_id: 'sec-a',
        term_id: 't1',
        status: 'reviewed',
        overall_average: 60,
        acknowledged_at: '2026-04-05',
      },
      {
        id: 'r3',
        student_id: 'chi',
        class_id: 'sec-b',
        term_id: 't1',
        status: 'SUBMITTED',
        overall_average: 50,
      },
      { id: 'r4', student_id: 'dan', class_id: 'sec-b', term_id: 't1', status: null },
      {
        id: 'r5',
        student_id: 'eno',
        class_id: 'sec-b',
        term_id: 't2',
        status: 'DRAFT',
        overall_average: 99,
      },
    );
    const record = await load('t1');
    const tileOf = (label: string) => labelled(record.tiles, label);
    expect(tileOf('Terminal reports')).toMatchObject({ value: '4', detail: 'terminal' });
    expect(tileOf('Terminal published')).toMatchObject({ value: '2', hint: '50% of reports' });
    expect(tileOf('Terminal waiting for review')).toMatchObject({
      value: '1',
      tone: 'amber',
      to: '/admin/reports/terminal',
    });
    // Acknowledged by status, or by the time a parent acknowledged it.
    expect(tileOf('Terminal acknowledged by parents').value).toBe('2');
    expect(record.details.terminal.rows).toEqual([
      {
        student: 'Ada Okon',
        class: 'JSS 1 A',
        average: '81.3%',
        position: '1',
        status: 'Acknowledged',
        to: '/admin/reports/terminal/r1',
      },
      {
        student: 'Bayo Okon',
        class: 'JSS 1 A',
        average: '60%',
        position: '—',
        status: 'Reviewed',
        to: '/admin/reports/terminal/r2',
      },
      {
        student: 'Chi Okon',
        class: 'JSS 2 B',
        average: '50%',
        position: '—',
        status: 'Submitted',
        to: '/admin/reports/terminal/r3',
      },
      {
        student: 'Dan Okon',
        class: 'JSS 2 B',
        average: '—',
        position: '—',
        status: 'Not set',
        to: '/admin/reports/terminal/r4',
      },
    ]);
    expect(record.bests).toEqual([
      {
        label: 'Top terminal report',
        name: 'Ada Okon',
        value: '81.3% average',
        tone: 'best',
        to: '/admin/reports/terminal/r1',
      },
      { label: 'Best class average', name: 'JSS 1 A', value: '70.6% average', tone: 'best' },
      { label: 'Lowest class average', name: 'JSS 2 B', value: '50% average', tone: 'worst' },
    ]);
    expect(record.charts.find((c) => c.title === 'Terminal reports by status')).toMatchObject({
      labels: ['Acknowledged', 'Reviewed', 'Submitted', 'Not set'],
      series: [{ data: [1, 1, 1, 1] }],
    });
    expect(record.extraLinks).toEqual([{ label: 'All terminal reports', detail: 'terminal' }]);
  });

  it('reads a weekly table without a status by its published flag, and a missing table as no reports', async () => {
    await sql().execute('DROP TABLE weekly_reports');
    await sql().execute(
      `CREATE TABLE weekly_reports (id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT,
         class_id TEXT, term_id TEXT, is_published INTEGER, acknowledged_at TEXT, _deleted INTEGER)`,
    );
    await sql().execute('DROP TABLE mid_term_reports');
    await insert(
      'weekly_reports',
      {
        id: 'w1',
        student_id: 'ada',
        term_id: 't1',
        is_published: 1,
        acknowledged_at: '2026-02-01',
      },
      { id: 'w2', student_id: 'bayo', term_id: 't1', is_published: 0 },
      { id: 'w3', student_id: 'chi', term_id: 't1', is_published: null },
    );
    const record = await load();
    const value = (label: string) => labelled(record.tiles, label).value;
    expect(value('Weekly reports')).toBe('3');
    expect(value('Weekly published')).toBe('1');
    expect(labelled(record.tiles, 'Weekly acknowledged by parents')).toMatchObject({
      value: '1',
      hint: '33.3% of reports',
    });
    expect(record.charts.find((c) => c.title === 'Weekly reports by status')).toMatchObject({
      labels: ['Draft', 'Reviewed'],
      series: [{ data: [2, 1] }],
    });
    expect(value('Mid-term reports')).toBe('0');
    expect(record.charts.find((c) => c.title === 'Mid-term reports by status')).toBeUndefined();
  });

  it('counts mid-term reports of the chosen term and leaves deleted ones out', async () => {
    await insert(
      'mid_term_reports',
      { id: 'm1', student_id: 'ada', term_id: 't1', status: 'REVIEWED' },
      { id: 'm2', student_id: 'bayo', term_id: 't1', status: 'DRAFT' },
      { id: 'm3', student_id: 'chi', term_id: 't2', status: 'REVIEWED' },
      { id: 'm4', student_id: 'dan', term_id: 't1', status: 'REVIEWED', _deleted: 1 },
    );
    const record = await load('t1');
    expect(labelled(record.tiles, 'Mid-term reports')).toMatchObject({
      value: '2',
      to: '/admin/reports/midterm',
    });
    expect(labelled(record.tiles, 'Mid-term published').value).toBe('1');
    expect(labelled(record.tiles, 'Terminal published').hint).toBeUndefined();
  });
});
