import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadLessons } from './lessons';

pageDbPerTest();

const load = async (termId?: string) =>
  loadLessons(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

let n = 0;
/** One lesson per status, all of one teacher and subject unless `extra` says otherwise. */
function lessons(teacher: string, statuses: Array<string | null>, extra: SeedRow = {}): SeedRow[] {
  return statuses.map((status) => {
    n += 1;
    return {
      id: `pa${n}`,
      teacher_id: teacher,
      subject_id: 'maths',
      term_id: 't1',
      date: '2026-02-02',
      status,
      ...extra,
    };
  });
}

describe('the lesson check-in section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert(
      'teachers',
      { id: 'ada', first_name: 'ADA', last_name: 'OKON', email: 'a@s' },
      { id: 'bola', first_name: 'bola', last_name: 'ade', email: 'b@s' },
    );
    await insert('subjects', { id: 'maths', name: 'MATHEMATICS' }, { id: 'eng', name: 'english' });
  });

  it('leaves cancelled and coming lessons out of what is due and out of every rate', async () => {
    await insert(
      'period_attendance',
      ...lessons('ada', ['PRESENT', 'PRESENT', 'CANCELLED', 'SCHEDULED', null]),
      ...lessons('bola', ['PRESENT', 'MISSED', 'CANCELLED', 'CANCELLED']),
    );
    const record = await load();
    expect(labelled(record.tiles, 'Lessons due')).toMatchObject({ value: '4', detail: 'teachers' });
    expect(labelled(record.tiles, 'Cancelled').value).toBe('3');
    // The unmarked lesson reads as still to come.
    expect(labelled(record.tiles, 'Still to come').value).toBe('2');
    expect(record.details.teachers.rows).toEqual([
      {
        teacher: 'Ada Okon',
        lessons: '2',
        taught: '2',
        missed: '0',
        late: '0',
        rate: '100%',
        to: '/admin/staff/teachers/ada',
      },
      {
        teacher: 'Bola Ade',
        lessons: '2',
        taught: '1',
        missed: '1',
        late: '0',
        rate: '50%',
        to: '/admin/staff/teachers/bola',
      },
    ]);
  });

  it('fills the tiles, highlights, charts and tables of the period', async () => {
    await insert(
      'period_attendance',
      ...lessons('ada', ['PRESENT', 'PRESENT', 'PRESENT', 'DISPUTED'], { late: 0 }),
      ...lessons('ada', ['PRESENT'], { late: 1, subject_id: 'eng' }),
      ...lessons('bola', ['MISSED', 'absent', 'EXCUSED'], { subject_id: 'eng' }),
      ...lessons('bola', ['PRESENT'], { rep_answer: 'no', excuse_status: 'pending' }),
      // Judged by date without a term: the first inside the term, the second outside.
      ...lessons('bola', ['MISSED'], { term_id: null, date: '2026-03-01' }),
      ...lessons('bola', ['MISSED'], { term_id: null, date: '2026-06-01' }),
      ...lessons('bola', ['MISSED'], { _deleted: 1 }),
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Lessons due').value).toBe('10');
    // 5 of 10 checked in: red below 75.
    expect(tile('Checked in')).toEqual({
      label: 'Checked in',
      value: '5',
      hint: '50% of lessons',
      tone: 'red',
    });
    expect(tile('Missed')).toMatchObject({ value: '3', tone: 'red', detail: 'missed' });
    expect(tile('Checked in late')).toMatchObject({ value: '1', tone: 'amber' });
    expect(tile('Disputed by class reps')).toMatchObject({ value: '1', hint: '1 reps said no' });
    expect(tile('Excused').value).toBe('1');
    expect(tile('Excuses waiting')).toMatchObject({
      value: '1',
      tone: 'amber',
      to: '/admin/staff/accountability',
    });
    expect(record.note).toBe("Counted from this computer's copy, which sync keeps up to date.");
    expect(record.bests).toEqual([
      {
        label: 'Most reliable teacher',
        name: 'Ada Okon',
        value: '80% of 5 lessons',
        tone: 'best',
        to: '/admin/staff/teachers/ada',
      },
      {
        label: 'Most missed lessons',
        name: 'Bola Ade',
        value: '3 missed',
        tone: 'worst',
        to: '/admin/staff/teachers/bola',
      },
    ]);
    expect(record.details.missed.rows).toEqual([
      {
        teacher: 'Bola Ade',
        missed: '3',
        lessons: '5',
        rate: '20%',
        to: '/admin/staff/teachers/bola',
      },
    ]);
    expect(record.charts.find((c) => c.title === 'Lessons by subject')).toEqual({
      type: 'bar',
      title: 'Lessons by subject',
      labels: ['Mathematics', 'English'],
      series: [
        { label: 'Due', data: [6, 4] },
        { label: 'Checked in', data: [4, 1] },
      ],
    });
    expect(record.charts.find((c) => c.title === 'Lessons by outcome')).toMatchObject({
      labels: ['Present', 'Missed', 'Absent', 'Disputed', 'Excused'],
      series: [{ data: [5, 2, 1, 1, 1] }],
    });
  });

  it('is green from 90% and shows no hint or tone with nothing due', async () => {
    await insert('period_attendance', ...lessons('ada', ['SCHEDULED']));
    const none = await load();
    expect(labelled(none.tiles, 'Checked in')).toEqual({ label: 'Checked in', value: '0' });
    expect(none.bests).toEqual([]);
    await insert(
      'period_attendance',
      ...lessons(
        'ada',
        Array.from({ length: 9 }, () => 'PRESENT'),
      ),
      ...lessons('ada', ['MISSED']),
    );
    const record = await load();
    expect(labelled(record.tiles, 'Checked in')).toMatchObject({
      hint: '90% of lessons',
      tone: 'green',
    });
  });
});
