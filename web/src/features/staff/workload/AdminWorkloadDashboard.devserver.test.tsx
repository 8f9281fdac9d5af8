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
import { AdminWorkloadDashboard } from './AdminWorkloadDashboard';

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

const lesson = (day: string, period: number, timeStart: string, timeEnd: string) => ({
  day,
  period,
  timeStart,
  timeEnd,
  class: SECTION,
  subject: MATHS,
  sourceTimetable: TIMETABLE,
});

function mount(token: string, schoolId: string, online: boolean) {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={suite.client(token, { offline: !online }).client}>
      {world.wrapAll(<AdminWorkloadDashboard />)}
    </ApolloProvider>,
  );
}

const rankNames = () =>
  screen.getAllByRole('listitem').map((li) => li.querySelector('button span')?.textContent ?? '');

describe('teaching load', { timeout: 120_000 }, () => {
  it("ranks the server's rows in its order and opens a teacher's week with class names", async () => {
    const seed = await suite.server.seed({
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
        class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        timetables: [{ id: TIMETABLE, class: SECTION, status: 'APPROVED' }],
        teacher_availability: [
          { teacher: ADA, fixedSchedules: [lesson('TUESDAY', 1, '8:00 AM', '8:40 AM')] },
          {
            teacher: BEN,
            fixedSchedules: [
              lesson('MONDAY', 2, '9:00 AM', '10:20 AM'),
              lesson('MONDAY', 1, '8:00 AM', '8:40 AM'),
            ],
          },
        ],
      },
    });
    // This computer knows only Ada: the page must still show the server's figures.
    await DB.put(
      'teachers',
      {
        id: ADA,
        firstName: 'Ada',
        lastName: 'Obi',
        email: 'ada@school.test',
        role: 'teacher',
      } as never,
      { queue: false },
    );
    mount(seed.school.token, seed.school.id, true);
    await until(shows('Ben Eze'));
    expect(rankNames()).toEqual(['Ben Eze', 'Ada Obi']);
    expect(screen.getByRole('group', { name: 'avg periods' }).textContent).toBe('1.5avg periods');
    expect(shows('Showing the schedules saved on this device.')()).toBe(false);

    fireEvent.click(screen.getByText('Ben Eze'));
    await until(shows('Ben Eze — Week'));
    const dialog = screen.getByRole('dialog');
    await until(() => within(dialog).queryAllByText('JSS 1 A').length === 2);
    const monday = within(dialog).getByRole('region', { name: 'MONDAY' });
    expect(monday.textContent).toBe('MondayP1MathematicsJSS 1 AP2MathematicsJSS 1 A');
    expect(within(dialog).getByRole('region', { name: 'FRIDAY' }).textContent).toBe('Friday—');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('without the server, counts the lessons saved on this device', async () => {
    const seed = await suite.server.seed({});
    for (const [id, firstName] of [
      [ADA, 'Ada'],
      [BEN, 'Ben'],
    ])
      await DB.put(
        'teachers',
        { id, firstName, lastName: 'Obi', email: `${id}@school.test`, role: 'teacher' } as never,
        { queue: false },
      );
    await DB.put(
      'teacher_availability',
      {
        id: 'f0000000000000000000000a',
        teacher: { id: BEN },
        fixedSchedules: [
          lesson('MONDAY', 3, '11:00 AM', '11:45 AM'),
          lesson('MONDAY', 1, '9:00 AM', '10:20 AM'),
        ],
      } as never,
      { queue: false },
    );
    await DB.put('subjects', { id: MATHS, name: 'Mathematics' } as never, { queue: false });
    mount(seed.school.token, seed.school.id, false);
    await until(shows('Showing the schedules saved on this device.'));
    expect(rankNames()).toEqual(['Ben Obi', 'Ada Obi']);
    const ben = screen.getAllByRole('listitem')[0];
    expect(ben.textContent).toBe('Ben Obi22.08h');
    expect(screen.getAllByRole('listitem')[1].textContent).toBe('Ada Obi00h');

    fireEvent.click(screen.getByText('Ben Obi'));
    const monday = within(screen.getByRole('dialog')).getByRole('region', { name: 'MONDAY' });
    expect(monday.textContent).toBe('MondayP1MathematicsP3Mathematics');
  });
});
