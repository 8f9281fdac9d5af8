import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { DB } from '@/db';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadRisk } from './risk';

pageDbPerTest();

const load = async (period: { sessionId?: string; termId?: string } = {}) =>
  loadRisk(await buildAnalyticsContext({ schoolId: 'school-1', ...period }));

/** A student whose register in the current term holds these marks. */
async function student(id: string, first: string, marks: string[], extra: SeedRow = {}) {
  await insert('students', {
    id,
    student_id: `N-${id}`,
    first_name: first,
    last_name: 'OKON',
    class_id: 'sec-a',
    ...extra,
  });
  await insert(
    'attendance',
    ...marks.map((status, i) => ({
      id: `${id}-${i}`,
      student_id: id,
      class_id: 'sec-a',
      term_id: 't1',
      date: `2026-01-${String(12 + i).padStart(2, '0')}`,
      status,
    })),
  );
}

describe('the students at risk section', () => {
  beforeEach(async () => {
    // The school's current session decides the term the scores look at.
    await DB._getDb()!.execute('INSERT INTO schools (id, email, session_id) VALUES (?, ?, ?)', [
      'school-1',
      'a@school.test',
      'ses',
    ]);
    await insert('sessions', { id: 'ses', year: 2026, current_term: 0, term_ids: '["t1","t2"]' });
    await insert(
      'terms',
      { id: 't1', session_id: 'ses', name: 'FIRST', start: '2026-01-05', end: '2026-04-02' },
      { id: 't2', session_id: 'ses', name: 'SECOND', start: '2026-04-20', end: '2026-07-20' },
    );
    await insert('classes', { id: 'c1', name: 'JSS 1', class_num: 0 });
    await insert('class_sections', { id: 'sec-a', class_id: 'c1', section: 'A' });
    // Attendance alone decides the band here: every absence weighs fully.
    await insert('risk_weights', {
      id: 'rw',
      attendance_weight: 100,
      grade_weight: 0,
      disciplinary_weight: 0,
    });
  });

  it('bands the scored students, ranks the highest first and ignores the period', async () => {
    await student('high', 'ngozi-ADA', ['ABSENT', 'ABSENT']);
    await student('mid', 'bola', ['ABSENT', 'PRESENT']);
    await student('low', 'chi', ['PRESENT', 'PRESENT']);
    // A deleted student is nobody's concern any more.
    await student('gone', 'dayo', ['ABSENT', 'ABSENT'], { _deleted: 1 });

    const record = await load();
    expect(labelled(record.tiles, 'High risk')).toEqual({
      label: 'High risk',
      value: '1',
      detail: 'high',
      tone: 'red',
    });
    expect(labelled(record.tiles, 'Medium risk')).toMatchObject({
      value: '1',
      detail: 'medium',
      tone: 'amber',
    });
    expect(labelled(record.tiles, 'Low risk')).toMatchObject({ value: '1', tone: 'green' });
    expect(record.headline).toEqual({ atRisk: 1 });
    expect(record.note).toBe(
      'Worked out from the last 30 to 90 days. Not affected by the session and term filter.',
    );
    expect(record.bests).toEqual([
      {
        label: 'Highest risk',
        name: 'Ngozi-Ada Okon',
        value: 'Score 100',
        tone: 'worst',
        to: '/admin/students/high',
      },
    ]);
    expect(record.details.high.rows).toEqual([
      {
        student: 'Ngozi-Ada Okon',
        class: 'JSS 1',
        score: '100',
        attendance: '100',
        grades: '0',
        discipline: '0',
        to: '/admin/students/high',
      },
    ]);
    expect(record.details.medium.rows.map((r) => [r.student, r.score])).toEqual([
      ['Bola Okon', '50'],
    ]);
    expect(record.charts).toEqual([
      {
        type: 'doughnut',
        title: 'Students by risk band',
        labels: ['High', 'Medium', 'Low'],
        series: [{ label: 'Count', data: [1, 1, 1] }],
      },
    ]);

    // The same figures whatever session or term is chosen.
    expect(await load({ sessionId: 'ses', termId: 't2' })).toEqual(record);
    expect(await load({ sessionId: 'ses' })).toEqual(record);
  });

  it('leaves out empty bands and names nobody when no one scores above 0', async () => {
    await student('low', 'chi', ['PRESENT']);
    const record = await load();
    expect(labelled(record.tiles, 'High risk')).toEqual({
      label: 'High risk',
      value: '0',
      detail: 'high',
    });
    expect(record.bests).toEqual([]);
    expect(record.charts[0]).toMatchObject({ labels: ['Low'], series: [{ data: [1] }] });
    expect(record.headline).toEqual({ atRisk: 0 });
  });
});
