import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadTeaching } from './teaching';

pageDbPerTest();

const load = async (termId?: string) =>
  loadTeaching(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

describe('the timetables and teaching load section', () => {
  beforeEach(async () => {
    await insert(
      'terms',
      { id: 't1', session_id: 'ses', name: 'FIRST', start: '2026-01-05', end: '2026-04-02' },
      { id: 't2', session_id: 'ses', name: 'SECOND', start: '2026-04-20', end: '2026-07-20' },
    );
    await insert(
      'teachers',
      { id: 'ada', first_name: 'ADA', last_name: "o'neil", email: 'a@s' },
      { id: 'bola', first_name: 'bola', last_name: 'ade', email: 'b@s' },
      { id: 'chi', first_name: 'Chi', last_name: 'Eze', email: 'c@s' },
      { id: 'gone', first_name: 'Gone', last_name: 'Away', email: 'g@s', _deleted: 1 },
    );
    await insert(
      'subjects',
      { id: 'maths', name: 'MATHEMATICS' },
      { id: 'eng', name: 'english' },
      { id: 'art', name: 'FINE_ART' },
      { id: 'music', name: 'music' },
    );
  });

  it('counts classes from the JSON lists, a damaged list as none, and lists who and what is left', async () => {
    await insert(
      'subject_assignments',
      { id: 'sa1', teacher_id: 'ada', subject_id: 'maths', classes: '["sec-a","sec-b","sec-c"]' },
      { id: 'sa2', teacher_id: 'ada', subject_id: 'eng', classes: 'not json' },
      { id: 'sa3', teacher_id: 'bola', subject_id: 'eng', classes: '["sec-a"]' },
      { id: 'sa4', teacher_id: 'bola', subject_id: 'maths', classes: '["sec-b"]' },
      // A removed assignment leaves its subject unassigned and its teacher idle.
      { id: 'sa5', teacher_id: 'chi', subject_id: 'art', classes: '["x"]', _deleted: 1 },
      { id: 'sa6', teacher_id: 'gone', subject_id: 'music', classes: '["x"]' },
    );
    const record = await load();
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Teachers with subjects')).toMatchObject({ value: '2', detail: 'load' });
    expect(tile('Teachers with no subject')).toMatchObject({
      value: '1',
      tone: 'amber',
      detail: 'idle',
    });
    expect(tile('Subjects with no teacher')).toMatchObject({
      value: '1',
      tone: 'red',
      detail: 'unassigned',
    });
    expect(record.details.load.rows).toEqual([
      { teacher: "Ada O'Neil", subjects: '2', classes: '3', to: '/admin/staff/teachers/ada' },
      { teacher: 'Bola Ade', subjects: '2', classes: '2', to: '/admin/staff/teachers/bola' },
    ]);
    expect(record.details.idle.rows).toEqual([
      { teacher: 'Chi Eze', to: '/admin/staff/teachers/chi' },
    ]);
    expect(record.details.unassigned.rows).toEqual([
      { subject: 'Fine art', to: '/admin/subjects/art' },
    ]);
    expect(record.bests).toEqual([
      {
        label: 'Heaviest teaching load',
        name: "Ada O'Neil",
        value: '3 classes, 2 subjects',
        tone: 'worst',
        neutral: true,
        to: '/admin/staff/teachers/ada',
      },
    ]);
  });

  it('counts the chosen terms’ timetables by status and the aids uploaded in the window', async () => {
    await insert(
      'timetables',
      { id: 'tt1', term_id: 't1', status: 'APPROVED' },
      { id: 'tt2', term_id: 't1', status: 'pending' },
      { id: 'tt3', term_id: 't1', status: 'CONFLICT' },
      { id: 'tt4', term_id: 't1', status: null },
      { id: 'tt5', term_id: 't2', status: 'APPROVED' },
    );
    await insert(
      'teaching_aids',
      { id: 'ta1', title: 'A', url: 'u', type: 'video', date_uploaded: '2026-02-01T09:00:00Z' },
      { id: 'ta2', title: 'B', url: 'u', type: 'VIDEO', date_uploaded: '2026-03-01' },
      { id: 'ta3', title: 'C', url: 'u', type: '', date_uploaded: '2026-03-02' },
      { id: 'ta4', title: 'D', url: 'u', type: 'PDF', date_uploaded: '2026-05-01' },
    );
    const record = await load('t1');
    const value = (label: string) => labelled(record.tiles, label).value;
    expect(value('Class timetables')).toBe('4');
    expect(value('Approved')).toBe('1');
    expect(labelled(record.tiles, 'Waiting for approval')).toMatchObject({
      value: '2',
      tone: 'amber',
      to: '/admin/timetables',
    });
    expect(value('Teaching aids')).toBe('3');
    expect(record.charts).toEqual([
      {
        type: 'doughnut',
        title: 'Timetables by status',
        labels: ['Approved', 'Conflict', 'Draft', 'Pending'],
        series: [{ label: 'Count', data: [1, 1, 1, 1] }],
      },
      {
        type: 'doughnut',
        title: 'Teaching aids by type',
        labels: ['Video', 'Other'],
        series: [{ label: 'Count', data: [2, 1] }],
      },
    ]);
    const all = await load();
    expect(labelled(all.tiles, 'Class timetables').value).toBe('5');
    expect(labelled(all.tiles, 'Teaching aids').value).toBe('4');
  });
});
