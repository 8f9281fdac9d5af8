// @vitest-environment page
// The benchmark page against the devserver: nothing asked before the school opts in, the own
// column alone while too few schools take part, and the peer average once enough do.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { setSchool } from '@/ui/store/schoolSlice';
import { monthTitle, stepMonth, thisMonth } from '../healthReportFormat';
import { CrossSchoolBenchmarkDashboard } from './CrossSchoolBenchmarkDashboard';

const suite = devserverSuite();
afterEach(() => cleanup());

const NOW = thisMonth();
const OPTED_IN = {
  crossSchoolBenchmarking: { optedIn: true, optedInAt: '2026-01-05T09:00:00.000Z' },
};

/** Noon UTC of a day of this month. */
const dayThisMonth = (day: number) =>
  new Date(Date.UTC(NOW.year, NOW.month - 1, day, 12)).toISOString();

/** A school of the Lagos cohort whose one student came on `present` of four days this month. */
async function school(n: number, present: number, reportPreferences: object = OPTED_IN) {
  const student = `f${String(n).padStart(23, '0')}`;
  const seeded = await suite.server.seed({
    school: {
      email: `admin${n}@school.test`,
      password: 'adminpass',
      name: `School ${n}`,
      address: { city: 'Ikeja', country: 'nigeria' },
      educationSystem: { system: 'nigerian secondary', classes: ['JSS 1'] },
      reportPreferences,
    },
    records: {
      students: [{ id: student, firstName: 'Student', lastName: String(n), status: 'ACTIVE' }],
      attendance: [1, 2, 3, 4].map((day) => ({
        student,
        date: dayThisMonth(day),
        status: day <= present ? 'PRESENT' : 'ABSENT',
      })),
    },
  });
  return { token: seeded.school.token, id: seeded.school.id, reportPreferences };
}

function open(own: Awaited<ReturnType<typeof school>>) {
  mountServerPage(suite, own.token, <CrossSchoolBenchmarkDashboard />, {
    prepare: (store) =>
      store.dispatch(setSchool({ id: own.id, reportPreferences: own.reportPreferences })),
  });
}

/** A row of the comparison table (the chart keeps a table of its own figures too). */
const cells = (label: string) =>
  within(within(screen.getAllByRole('table')[0]).getByText(label).closest('tr') as HTMLElement)
    .getAllByRole('cell')
    .map((c) => c.textContent);

describe('cross-school benchmarking page', { timeout: 120_000 }, () => {
  it('asks nothing until the school opts in', async () => {
    const own = await school(1, 4, {});
    open(own);
    expect(
      screen.getByText(
        'Opt in to cross-school benchmarking in Settings to see how your school compares to others.',
      ),
    ).toBeTruthy();
    expect(screen.queryByText('Cross-School Benchmarking')).toBeNull();
    expect(screen.queryByRole('table')).toBeNull();
    expect(await suite.server.requests('GetCrossSchoolBenchmark')).toHaveLength(0);
  });

  it("shows the school's own column and the notice while too few schools take part", async () => {
    const own = await school(1, 3);
    open(own);
    expect(screen.getByText(`${monthTitle(NOW)} — so far, updates live`)).toBeTruthy();
    await until(shows('Peer cohort: Nigeria · Nigerian Secondary'));
    expect(screen.getByText('1 opted-in school(s)')).toBeTruthy();
    expect(
      screen.getByText(
        'Not enough peer schools in your country + education system yet to show an anonymized comparison.',
        { exact: false },
      ),
    ).toBeTruthy();
    expect(cells('Attendance rate')).toEqual(['Attendance rate', '75%', '—']);
    expect(cells('Staff on-time rate')).toEqual(['Staff on-time rate', '—', '—']);
    expect(
      within(screen.getAllByRole('table')[0])
        .getAllByRole('row')
        .slice(1, 6)
        .map((r) => r.firstChild?.textContent),
    ).toEqual([
      'Attendance rate',
      'Academic average',
      'Disciplinary rate (per 100 students)',
      'Students in high-risk band',
      'Staff on-time rate',
    ]);
    expect(screen.getByRole('button', { name: 'Next →' })).toHaveProperty('disabled', true);
  });

  it('compares with the peer average once enough schools take part, month by month', async () => {
    const own = await school(1, 4);
    for (const [n, present] of [
      [2, 2],
      [3, 3],
      [4, 1],
      [5, 2],
    ])
      await school(n, present);
    open(own);
    await until(shows('5 opted-in school(s)'));
    expect(screen.queryByText('Not enough peer schools', { exact: false })).toBeNull();
    // The peer average is of the other schools only: (50 + 75 + 25 + 50) / 4, not its own 100.
    expect(cells('Attendance rate')).toEqual(['Attendance rate', '100%', '50%']);

    fireEvent.click(screen.getByRole('button', { name: '← Previous' }));
    const before = stepMonth(NOW, -1);
    await until(shows(`${monthTitle(before)} — finalized snapshot`));
    await until(async () => (await suite.server.requests('GetCrossSchoolBenchmark')).length === 2);
    const asked = await suite.server.requests('GetCrossSchoolBenchmark');
    expect(asked.map((r) => r.variables)).toEqual([NOW, before]);
    await until(() => cells('Attendance rate')[1] === '—');
    expect(screen.getByRole('button', { name: 'Next →' })).toHaveProperty('disabled', false);
  });
});
