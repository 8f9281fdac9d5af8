import { beforeEach, describe, expect, it } from 'vitest';
import { pageDbPerTest } from '@test/support/hookHarness';
import { buildAnalyticsContext } from '../engine';
import { insert, labelled, type SeedRow } from '../engine/testRows';
import { loadDuties } from './duties';

pageDbPerTest();

const load = async (termId?: string) =>
  loadDuties(await buildAnalyticsContext({ schoolId: 'school-1', termId }));

let n = 0;
function duties(staff: string, statuses: Array<string | null>, extra: SeedRow = {}): SeedRow[] {
  return statuses.map((status) => {
    n += 1;
    return { id: `du${n}`, staff_id: staff, date: '2026-02-02', status, ...extra };
  });
}

describe('the staff duties section', () => {
  beforeEach(async () => {
    await insert('terms', {
      id: 't1',
      session_id: 'ses',
      name: 'FIRST',
      start: '2026-01-05',
      end: '2026-04-02',
    });
    await insert('teachers', { id: 'ada', first_name: 'ADA', last_name: 'OKON', email: 'a@s' });
    await insert('non_teaching_staff', {
      id: 'gate',
      first_name: 'musa',
      last_name: 'bello',
      email: 'm@s',
      role: 'SECURITY',
      role_category: 'SUPPORT',
    });
  });

  it('counts the duties of the window and routes each staff member by their kind', async () => {
    await insert(
      'staff_duties',
      ...duties('ada', ['COMPLETED', 'COMPLETED', 'MISSED', null], { duty_type: 'GATE' }),
      ...duties('ada', ['cancelled'], { late: 1, review_verdict: 'verified' }),
      ...duties('gate', ['COMPLETED', 'MISSED', 'MISSED'], { review_verdict: 'DISPUTED' }),
      ...duties('gate', ['COMPLETED'], { duty_type: '', date: '2026-03-30T18:00:00Z' }),
      // Outside the window, and deleted.
      ...duties('gate', ['MISSED'], { date: '2026-04-03' }),
      ...duties('gate', ['MISSED'], { _deleted: 1 }),
    );
    const record = await load('t1');
    const tile = (label: string) => labelled(record.tiles, label);
    expect(tile('Duties assigned')).toMatchObject({ value: '9', detail: 'staff' });
    expect(tile('Completed')).toMatchObject({ value: '4', hint: '44.4% of duties' });
    expect(tile('Missed')).toMatchObject({ value: '3', tone: 'red' });
    expect(tile('Started late')).toMatchObject({ value: '1', tone: 'amber' });
    expect(tile('Signed off').value).toBe('1');
    expect(tile('Disputed at sign-off')).toMatchObject({ value: '3', tone: 'amber' });
    expect(tile('Cancelled').value).toBe('1');
    expect(tile('Staff on duty')).toMatchObject({ value: '2', detail: 'staff' });
    expect(record.note).toBe("Counted from this computer's copy, which sync keeps up to date.");
    expect(record.details.staff.rows).toEqual([
      {
        name: 'Ada Okon',
        assigned: '5',
        completed: '2',
        missed: '1',
        to: '/admin/staff/teachers/ada',
      },
      {
        name: 'Musa Bello',
        assigned: '4',
        completed: '2',
        missed: '2',
        to: '/admin/staff/non-teaching-staff/gate',
      },
    ]);
    expect(record.bests).toEqual([
      {
        label: 'Most duties completed',
        name: 'Ada Okon',
        value: '2 duties',
        tone: 'best',
        to: '/admin/staff/teachers/ada',
      },
      {
        label: 'Most duties missed',
        name: 'Musa Bello',
        value: '2 missed',
        tone: 'worst',
        to: '/admin/staff/non-teaching-staff/gate',
      },
    ]);
    expect(record.charts).toEqual([
      {
        type: 'doughnut',
        title: 'Duties by outcome',
        labels: ['Completed', 'Missed', 'Cancelled', 'Scheduled'],
        series: [{ label: 'Count', data: [4, 3, 1, 1] }],
      },
      {
        type: 'bar',
        title: 'Duties by kind',
        labels: ['General', 'Gate'],
        series: [{ label: 'Duties', data: [5, 4] }],
      },
    ]);
  });

  it('names nobody for completed or missed duties when there are none', async () => {
    await insert('staff_duties', ...duties('ada', ['SCHEDULED', 'CANCELLED']));
    const record = await load();
    expect(record.bests).toEqual([]);
    expect(labelled(record.tiles, 'Missed')).toEqual({ label: 'Missed', value: '0' });
  });
});
