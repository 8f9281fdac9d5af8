// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { AdminAttendanceBoard } from './AdminAttendanceBoard';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => cleanup());

const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';
const ADA = 'e0000000000000000000000a';
const BEN = 'e0000000000000000000000b';
const MATHS = 'b0000000000000000000000a';
const TIMETABLE = 'd0000000000000000000000a';
const MONDAY = '2026-03-02';

const lesson = (day: string, period: number, timeStart: string) => ({
  day,
  period,
  timeStart,
  timeEnd: '',
  class: SECTION,
  subject: MATHS,
  sourceTimetable: TIMETABLE,
});

/** Ben teaches periods 4 and 1 on Mondays, Ada period 2; the timetable is approved. */
async function seedSchool() {
  const seeded = await suite.server.seed({
    teachers: [
      { id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      timetables: [{ id: TIMETABLE, class: SECTION, status: 'APPROVED' }],
      teacher_availability: [
        {
          teacher: BEN,
          fixedSchedules: [lesson('MONDAY', 4, '11:00 AM'), lesson('MONDAY', 1, '8:00 AM')],
        },
        { teacher: ADA, fixedSchedules: [lesson('MONDAY', 2, '9:00 AM')] },
      ],
    },
  });
  for (const [id, firstName, lastName] of [
    [ADA, 'Ada', 'Obi'],
    [BEN, 'Ben', 'Eze'],
  ])
    await DB.put(
      'teachers',
      { id, firstName, lastName, email: `${id}@school.test`, role: 'teacher' } as never,
      { queue: false },
    );
  return seeded;
}

function mount(token: string, schoolId: string) {
  const world = hookWorld({ online: true });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={suite.client(token).client}>
      {world.wrapAll(<AdminAttendanceBoard />)}
    </ApolloProvider>,
  );
}

async function chooseMonday() {
  fireEvent.change(screen.getByLabelText('Date'), { target: { value: MONDAY } });
  await until(shows('Mathematics'));
}

type Logged = { operation: string; variables: Record<string, unknown> };
async function requests(): Promise<Logged[]> {
  const { requests } = (await suite.server.control('GET', '/requests')) as { requests: Logged[] };
  return requests.filter((r) =>
    /PeriodAttendances|MaterializeDay|MarkAttendance/.test(r.operation),
  );
}

describe('period attendance board', { timeout: 120_000 }, () => {
  it("makes the day's lessons before reading them, and lists them by teacher and period", async () => {
    const seed = await seedSchool();
    mount(seed.school.token, seed.school.id);
    await chooseMonday();

    const day = `${MONDAY}T00:00:00.000Z`;
    const ofDay = (await requests()).filter(
      (r) =>
        r.variables.date === day || (r.variables.input as { dateFrom?: string })?.dateFrom === day,
    );
    expect(ofDay.map((r) => r.operation)).toEqual([
      'AdminMaterializeDay',
      'GetAdminPeriodAttendances',
    ]);
    expect(ofDay[1].variables.input).toEqual({
      dateFrom: day,
      dateTo: day,
      limit: 300,
      school: seed.school.id,
    });

    const groups = screen.getAllByRole('region');
    expect(groups.map((g) => g.getAttribute('aria-label'))).toEqual(['Ada Obi', 'Ben Eze']);
    expect(
      within(groups[1])
        .getAllByRole('listitem')
        .map((li) => li.textContent?.slice(0, 2)),
    ).toEqual(['P1', 'P4']);
    expect(within(groups[1]).getAllByRole('listitem')[0].textContent).toContain('A · 8:00 AM');
    expect(screen.getAllByText('Not marked', { selector: 'span' })).toHaveLength(3);
  });

  it('drops a lesson marked Present from the "Not marked" list, and the server keeps the mark', async () => {
    const seed = await seedSchool();
    mount(seed.school.token, seed.school.id);
    await chooseMonday();
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'SCHEDULED' } });
    await until(() => screen.getAllByRole('listitem').length === 3);

    const first = screen.getByRole('region', { name: 'Ada Obi' });
    fireEvent.click(within(first).getByRole('button', { name: 'Present' }));
    await until(() => screen.queryByRole('region', { name: 'Ada Obi' }) === null);
    expect(screen.getAllByRole('listitem')).toHaveLength(2);

    const mark = (await requests()).find((r) => r.operation === 'AdminMarkAttendance');
    expect(mark?.variables.input).toEqual({
      teacher: ADA,
      classSection: SECTION,
      day: 'MONDAY',
      period: 2,
      date: `${MONDAY}T00:00:00.000Z`,
      status: 'PRESENT',
      checkInByModel: 'School',
    });
    const { records } = (await suite.server.control('GET', '/records?store=period_attendance')) as {
      records: Array<{ teacher: string; status: string }>;
    };
    expect(records.filter((r) => r.status === 'PRESENT').map((r) => r.teacher)).toEqual([ADA]);
  });

  it('says so when no lesson of the day has the chosen status', async () => {
    const seed = await seedSchool();
    mount(seed.school.token, seed.school.id);
    await chooseMonday();
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'ABSENT' } });
    await until(shows('No scheduled periods for this day matching that status.'));
  });
});
