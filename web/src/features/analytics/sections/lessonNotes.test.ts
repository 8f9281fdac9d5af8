import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadLessonNotes } from './lessonNotes';

pageDbPerTest();

const load = async (termId?: string) =>
  loadLessonNotes(
    await buildAnalyticsContext({ schoolId: 'school-1', termId, classNames: ['JSS 1'] }),
  );

let n = 0;
function notes(teacher: string, weeks: number[], extra: SeedRow = {}): SeedRow[] {
  return weeks.map((week) => {
    n += 1;
    return {
      id: `ln${n}`,
      teacher_id: teacher,
      subject_id: 'maths',
      class_section_id: 'sec-a',
      term_id: 't2',
      week_number: week,
      ...extra,
    };
  });
}

describe('the lesson notes and scheme of work section', () => {
  beforeEach(async () => {
    await insert(
      'terms',
      { id: 't1', session_id: 'ses', name: 'FIRST', start: '2025-09-08', end: '2025-12-12' },
      { id: 't2', session_id: 'ses', name: 'SECOND', start: '2026-01-05', end: '2026-04-02' },
    );
    await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
    await insert(
      'class_sections',
      { id: 'sec-a', class_id: 'c1', section: 'A' },
      { id: 'sec-b', class_id: 'c1', section: 'B' },
    );
    await insert('subjects', { id: 'maths', name: 'MATHEMATICS' }, { id: 'eng', name: 'english' });
    await insert(
      'teachers',
      { id: 'ada', first_name: 'ADA', last_name: 'OKON', email: 'a@s' },
      { id: 'bola', first_name: 'bola', last_name: 'ade', email: 'b@s' },
      { id: 'chi', first_name: 'Chi', last_name: 'Eze', email: 'c@s' },
      { id: 'dayo', first_name: 'Dayo', last_name: 'Bello', email: 'd@s' },
    );
    await insert(
      'subject_assignments',
      { id: 'sa1', teacher_id: 'ada', subject_id: 'maths', classes: '[]' },
      { id: 'sa2', teacher_id: 'bola', subject_id: 'eng', classes: '[]' },
      { id: 'sa3', teacher_id: 'chi', subject_id: 'eng', classes: '[]' },
    );
  });

  it('lists a teacher with subjects and no note this term as silent, whatever they wrote before', async () => {
    await insert(
      'lesson_notes',
      ...notes('ada', [1, 2]),
      // Chi wrote last term only; Dayo teaches nothing and wrote nothing.
      ...notes('chi', [1, 2, 3], { term_id: 't1' }),
      ...notes('bola', [4], { _deleted: 1 }),
    );
    const record = await load('t2');
    expect(labelled(record.tiles, 'Teachers with no notes')).toMatchObject({
      value: '2',
      tone: 'amber',
      detail: 'silent',
    });
    expect(record.details.silent.rows).toEqual([
      { teacher: 'Bola Ade', to: '/admin/staff/teachers/bola' },
      { teacher: 'Chi Eze', to: '/admin/staff/teachers/chi' },
    ]);
    // Over every term Chi has notes and only Bola is silent.
    const all = await load();
    expect(all.details.silent.rows.map((r) => r.teacher)).toEqual(['Bola Ade']);
  });

  it('fills the tiles, highlights, charts and tables of the term', async () => {
    await insert(
      'lesson_notes',
      ...notes('ada', [1, 2, 2]),
      ...notes('ada', [3], { has_open_flag: 1, subject_id: 'eng', class_section_id: 'sec-b' }),
      ...notes('bola', [1], { subject_id: 'eng', class_section_id: 'sec-b' }),
      ...notes('chi', [5], { term_id: 't1' }),
    );
    await insert(
      'lesson_summaries',
      { id: 'ls1', term_id: 't2' },
      { id: 'ls2', term_id: 't2' },
      { id: 'ls3', term_id: 't1' },
    );
    await insert(
      'lesson_key_points',
      { id: 'kp1', term_id: 't2' },
      { id: 'kp2', term_id: 't2', _deleted: 1 },
    );
    await insert(
      'scheme_of_work_weeks',
      { id: 'w1', scheme_of_work_id: 's', status: 'APPROVED' },
      { id: 'w2', scheme_of_work_id: 's', status: null },
      { id: 'w3', scheme_of_work_id: 's', status: '' },
    );
    const record = await load('t2');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Lesson notes written')).toMatchObject({ value: '5', detail: 'teachers' });
    expect(tile('Notes with an open flag')).toMatchObject({ value: '1', tone: 'amber' });
    expect(tile('Teachers writing notes')).toMatchObject({ value: '2', detail: 'teachers' });
    expect(tile('Weeks covered').value).toBe('3');
    expect(tile('Lesson summaries').value).toBe('2');
    expect(tile('Key-point sets').value).toBe('1');
    // Scheme-of-work weeks are current totals, whatever the term.
    expect(tile('Scheme-of-work weeks planned')).toMatchObject({
      value: '3',
      to: '/admin/curriculum/scheme-of-work-review',
    });
    expect(record.note).toBe(
      "Counted from this computer's copy, which sync keeps up to date. Scheme-of-work weeks are current totals.",
    );
    expect(record.bests).toEqual([
      {
        label: 'Most lesson notes',
        name: 'Ada Okon',
        value: '4 notes',
        tone: 'best',
        to: '/admin/staff/teachers/ada',
      },
      {
        label: 'Fewest lesson notes',
        name: 'Bola Ade',
        value: '1 notes',
        tone: 'worst',
        to: '/admin/staff/teachers/bola',
      },
    ]);
    expect(record.details.teachers.rows[0]).toEqual({
      teacher: 'Ada Okon',
      notes: '4',
      weeks: '3',
      flags: '1',
      to: '/admin/staff/teachers/ada',
    });
    const chart = (title: string) => record.charts.find((c) => c.title === title);
    expect(chart('Lesson notes by subject')).toMatchObject({
      labels: ['Mathematics', 'English'],
      series: [{ label: 'Notes', data: [3, 2] }],
    });
    expect(chart('Lesson notes by class')).toMatchObject({
      labels: ['JSS 1 A', 'JSS 1 B'],
      series: [{ label: 'Notes', data: [3, 2] }],
    });
    expect(chart('Scheme-of-work weeks by status')).toMatchObject({
      labels: ['Draft', 'Approved'],
      series: [{ data: [2, 1] }],
    });
  });
});
