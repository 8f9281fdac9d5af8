import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled } from '../engine/testRows';
import { loadAssignments } from './assignments';

pageDbPerTest();

// Late on 10 March by UTC; past due means due before that UTC date.
const NOW = new Date('2026-03-10T23:30:00.000Z');

let n = 0;
function assignment(fields: Record<string, unknown>) {
  n += 1;
  return {
    id: `as${n}`,
    title: `Task ${n}`,
    term_id: 't1',
    teacher_id: 'tch-ada',
    subject_id: 'maths',
    class_id: 'sec-a',
    assignment_type: 'HOMEWORK',
    status: 'PUBLISHED',
    due_date: '2026-03-20',
    submission_count: 3,
    ...fields,
  };
}

const load = async (termId?: string) =>
  loadAssignments(
    await buildAnalyticsContext({
      schoolId: 'school-1',
      termId,
      classNames: ['JSS 1'],
      now: () => NOW,
    }),
  );

describe('the assignments section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 's',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
    await insert('class_sections', { id: 'sec-a', class_id: 'c1', section: 'A' });
    await insert('subjects', { id: 'maths', name: 'MATHEMATICS' }, { id: 'eng', name: 'english' });
    await insert(
      'teachers',
      { id: 'tch-ada', first_name: 'ADA', last_name: 'OKON', email: 'a@s' },
      { id: 'tch-bo', first_name: 'bola', last_name: 'ade', email: 'b@s' },
    );
  });

  it('counts a past-due assignment that is graded only when the server flagged it overdue', async () => {
    await insert(
      'assignments',
      assignment({ title: 'Graded late', due_date: '2026-03-01', is_graded: 1, is_overdue: 0 }),
      assignment({ title: 'Flagged', due_date: '2026-03-01', is_graded: 1, is_overdue: 1 }),
      assignment({ title: 'Waiting', due_date: '2026-03-09T23:59:00.000Z', is_graded: 0 }),
      assignment({ title: 'Due today', due_date: '2026-03-10', is_graded: 0 }),
      assignment({ title: 'Ahead', due_date: '2026-03-20' }),
    );
    const record = await load();
    expect(labelled(record.tiles, 'Past due, not graded')).toMatchObject({
      value: '2',
      tone: 'amber',
      detail: 'overdue',
    });
    expect(record.details.overdue.rows.map((r) => r.assignment)).toEqual(['Waiting', 'Flagged']);
    expect(labelled(record.tiles, 'Graded').value).toBe('2');
  });

  it('fills the tiles, groups and tables', async () => {
    await insert(
      'assignments',
      assignment({
        title: '',
        submission_count: 0,
        submission_rate: 0,
        due_date: null,
        term_id: null,
      }),
      assignment({
        title: 'Fractions',
        submission_rate: 80,
        average_score: 72.25,
        graded_count: 2,
      }),
      assignment({
        teacher_id: 'tch-bo',
        subject_id: 'eng',
        submission_rate: 40.55,
        average_score: 60,
        assignment_type: null,
        status: null,
      }),
      // No rate known yet: left out of the mean and the ranking.
      assignment({
        teacher_id: 'tch-bo',
        subject_id: 'eng',
        due_date: '2026-01-20',
        submission_rate: null,
      }),
      assignment({ teacher_id: 'tch-bo', subject_id: 'eng', _deleted: 1 }),
    );
    const record = await load();
    const value = (label: string) => labelled(record.tiles, label).value;
    expect(value('Assignments set')).toBe('4');
    expect(value('Submissions received')).toBe('9');
    expect(value('Average hand-in rate')).toBe('40.2%');
    // Mean of 72.25 and 60, as a plain number.
    expect(value('Average score')).toBe('66.1');
    expect(value('No submissions yet')).toBe('1');
    expect(value('Teachers setting work')).toBe('2');
    expect(record.bests).toEqual([
      {
        label: 'Most assignments set',
        name: 'Ada Okon',
        value: '2 assignments',
        tone: 'best',
        to: '/admin/staff/teachers/tch-ada',
      },
      { label: 'Busiest subject', name: 'Mathematics', value: '2 assignments', tone: 'best' },
      { label: 'Best hand-in rate', name: 'Fractions', value: '80%', tone: 'best' },
      { label: 'Lowest hand-in rate', name: 'Untitled', value: '0%', tone: 'worst' },
    ]);
    expect(record.details.all.rows[0]).toEqual({
      assignment: 'Fractions',
      subject: 'Mathematics',
      class: 'JSS 1 A',
      teacher: 'Ada Okon',
      due: '2026-03-20',
      handedIn: '3',
      rate: '80%',
      average: '72.3',
      to: '/admin/assignments',
    });
    expect(record.details.all.rows.find((r) => r.assignment === 'Untitled')).toMatchObject({
      due: '—',
      average: '—',
    });
    expect(record.details.teachers.rows).toEqual([
      {
        teacher: 'Ada Okon',
        assignments: '2',
        submissions: '3',
        to: '/admin/staff/teachers/tch-ada',
      },
      {
        teacher: 'Bola Ade',
        assignments: '2',
        submissions: '6',
        to: '/admin/staff/teachers/tch-bo',
      },
    ]);
    expect(record.charts.find((c) => c.title === 'By type')).toMatchObject({
      labels: ['Homework', 'Other'],
      series: [{ data: [3, 1] }],
    });
    expect(record.charts.find((c) => c.title === 'By status')).toMatchObject({
      labels: ['Published', 'Not set'],
      series: [{ data: [3, 1] }],
    });
    // A term-less assignment without a due date has no place in a chosen term.
    const term = await load('t1');
    expect(labelled(term.tiles, 'Assignments set').value).toBe('3');
  });
});
