import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadDiscipline } from './discipline';

pageDbPerTest();

const T1 = 'term-1';

const load = async (termId?: string) =>
  loadDiscipline(
    await buildAnalyticsContext({ schoolId: 'school-1', termId, classNames: ['JSS 1'] }),
  );

let n = 0;
const record = (fields: Record<string, unknown>) => {
  n += 1;
  return {
    id: `d${n}`,
    title: `Record ${n}`,
    student_id: 'ada',
    term_id: T1,
    date: '2026-02-10',
    severity: 'LOW',
    category: 'LATENESS',
    type: 'MISCONDUCT',
    status: 'OPEN',
    ...fields,
  };
};

describe('the discipline section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: T1,
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
    await insert('class_sections', { id: 'sec-a', class_id: 'c1', section: 'A' });
    await insert(
      'students',
      { id: 'ada', student_id: 'N1', first_name: 'Ada', last_name: 'Okon', class_id: 'sec-a' },
      { id: 'bola', student_id: 'N2', first_name: 'Bola', last_name: 'Ade', class_id: null },
    );
  });

  it.each([
    ['status CLOSED with is_resolved 0', true, { status: 'CLOSED', is_resolved: 0 }],
    ['status resolved in lower case', true, { status: 'resolved' }],
    ['is_resolved 1 with status OPEN', true, { status: 'OPEN', is_resolved: 1 }],
    ['status OPEN', false, { status: 'OPEN', is_resolved: 0 }],
    ['no status at all', false, { status: null }],
  ])('%s: resolved is %s', async (_name, resolved, fields) => {
    await insert('disciplinary_records', record(fields));
    const result = await load();
    expect(labelled(result.tiles, 'Resolved').value).toBe(resolved ? '1' : '0');
    expect(labelled(result.tiles, 'Still open').value).toBe(resolved ? '0' : '1');
    expect(result.details.records.rows[0].status).toBe(resolved ? 'Resolved' : 'Open');
  });

  it.each([
    ['Severe', true],
    ['severe', true],
    ['major', true],
    ['CRITICAL', true],
    ['High', true],
    ['MEDIUM', false],
    [null, false],
  ])('severity %s: serious is %s', async (severity, serious) => {
    await insert('disciplinary_records', record({ severity }));
    const result = await load();
    expect(labelled(result.tiles, 'Serious records').value).toBe(serious ? '1' : '0');
    expect(result.details.serious.rows).toHaveLength(serious ? 1 : 0);
  });

  it('fills the tiles, rankings, charts and tables over the period', async () => {
    await insert(
      'disciplinary_records',
      record({ severity: 'SEVERE', date: '2026-03-02', parent_notified: 1, title: 'Fight' }),
      record({ severity: 'Severe', date: '2026-01-15', status: 'CLOSED' }),
      record({ category: null, type: 'BULLYING', date: '' }),
      // Judged by its date: inside the term.
      record({ student_id: 'bola', term_id: null, date: '2026-02-01T08:00:00.000Z' }),
      // Another term, and a deleted record.
      record({ term_id: 'other', date: '2026-02-02' }),
      record({ _deleted: 1 }),
      // No student: counted, but in no student's row.
      record({ student_id: null, title: '', date: '2026-02-20' }),
    );
    const result = await load(T1);
    const tile = (label: string) => labelled(result.tiles, label);
    expect(tile('Disciplinary records')).toMatchObject({ value: '5', detail: 'records' });
    expect(tile('Students involved')).toMatchObject({ value: '2', detail: 'students' });
    expect(tile('Resolved')).toMatchObject({ value: '1', hint: '20% of records' });
    expect(tile('Still open')).toMatchObject({ value: '4', tone: 'amber', detail: 'open' });
    expect(tile('Serious records')).toMatchObject({ value: '2', tone: 'red', detail: 'serious' });
    expect(tile('Parents notified').value).toBe('1');

    expect(result.bests).toEqual([
      {
        label: 'Most records',
        name: 'Ada Okon',
        value: '3 records',
        tone: 'worst',
        to: '/admin/students/ada',
      },
      { label: 'Class with most records', name: 'Jss 1 a', value: '3 records', tone: 'worst' },
      { label: 'Most common kind', name: 'Lateness', value: '4 records', tone: 'worst' },
    ]);
    const chart = (title: string) => result.charts.find((c) => c.title === title);
    expect(chart('By severity')).toMatchObject({
      labels: ['Low', 'Severe'],
      series: [{ label: 'Records', data: [3, 2] }],
    });
    expect(chart('By category')).toMatchObject({ labels: ['Lateness', 'Bullying'] });
    expect(chart('By class')).toMatchObject({
      labels: ['Jss 1 a', '—'],
      series: [{ data: [3, 2] }],
    });
    // Months in text order, whatever their counts, and the undated record last.
    expect(chart('Records by month')).toMatchObject({
      type: 'line',
      labels: ['2026-01', '2026-02', '2026-03', 'No date'],
      series: [{ data: [1, 2, 1, 1] }],
    });

    expect(result.details.records.rows[0]).toEqual({
      date: '2026-03-02',
      student: 'Ada Okon',
      class: 'JSS 1 A',
      record: 'Fight',
      severity: 'Severe',
      status: 'Open',
      to: '/admin/students/ada',
    });
    expect(result.details.records.rows.find((r) => r.record === '—')).toMatchObject({
      class: '—',
      to: '/admin/reports/disciplinary',
    });
    expect(result.details.records.rows.find((r) => r.date === '—')).toBeDefined();
    expect(result.details.students.rows).toEqual([
      { student: 'Ada Okon', class: 'JSS 1 A', records: '3', to: '/admin/students/ada' },
      { student: 'Bola Ade', class: '—', records: '1', to: '/admin/students/bola' },
    ]);
  });

  it('names no class when the most records belong to students without one', async () => {
    await insert(
      'disciplinary_records',
      record({ student_id: 'bola' }),
      record({ student_id: 'bola' }),
      record({ student_id: 'ada' }),
    );
    const result = await load();
    expect(result.bests.map((b) => b.label)).toEqual(['Most records', 'Most common kind']);
  });
});
