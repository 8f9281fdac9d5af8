// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { StaffRegisterPage } from './StaffRegisterPage';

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

const DAY = localDayKey();
const MIDNIGHT = `${DAY}T00:00:00.000Z`;
let serial = 0;
const hex = () => (++serial).toString(16).padStart(24, 'c');

async function localStaff(count: number, prefix: string) {
  const ids: string[] = [];
  for (let i = 0; i < count; i++) {
    const id = hex();
    ids.push(id);
    await DB.put(
      i % 2 ? 'non_teaching_staff' : 'teachers',
      {
        id,
        firstName: `${prefix}${i}`,
        lastName: `Person${String(i).padStart(2, '0')}`,
        email: `${prefix}${i}@school.test`,
        role: i % 2 ? 'Driver' : 'teacher',
        ...(i % 2 ? { roleCategory: 'Transport' } : {}),
      } as never,
      { queue: false },
    );
  }
  return ids;
}

/** Sam Ude, the school's driver, on this computer as the first download would bring him. */
const localDriver = (sam: { id: string; email: string }) =>
  DB.put(
    'non_teaching_staff',
    {
      id: sam.id,
      firstName: 'Sam',
      lastName: 'Ude',
      email: sam.email,
      role: 'Driver',
      roleCategory: 'Transport',
    } as never,
    { queue: false },
  );

function mount(token: string, schoolId: string, online: boolean): HookWorld {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>{world.wrapAll(<StaffRegisterPage />)}</ApolloProvider>,
  );
  return world;
}

const card = (label: string) => screen.getByRole('group', { name: label }).textContent;

describe('staff register', { timeout: 120_000 }, () => {
  it('12 staff, 5 marked: 7 not marked; offline it only shows, and offers no cover planning', async () => {
    const seed = await suite.server.seed({});
    const ids = await localStaff(12, 'Reg');
    for (const [i, status] of ['PRESENT', 'PRESENT', 'ABSENT', 'ON_LEAVE', 'EXCUSED'].entries())
      await DB.put(
        'staff_attendance',
        { id: hex(), staff: { id: ids[i] }, date: MIDNIGHT, status } as never,
        { queue: false },
      );
    mount(seed.school.token, seed.school.id, false);
    await until(shows('5 of 12 marked'));
    expect(card('Not marked')).toBe('Not marked7');
    expect(card('Present')).toBe('Present217% of 12');
    expect(screen.getByText('Offline — viewing only')).toBeTruthy();
    expect(
      shows('Marking attendance requires a connection — records shown are from the last sync.')(),
    ).toBe(true);
    const marks = screen.getAllByRole('button', { name: /^(Present|Absent|Excused|On Leave)$/ });
    expect(marks).toHaveLength(48);
    expect(marks.every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
    expect(screen.queryByRole('button', { name: 'Plan cover' })).toBeNull();
  });

  it('draws a day with none present of four as a 3 % bar', async () => {
    const seed = await suite.server.seed({});
    const ids = await localStaff(4, 'Trend');
    for (const id of ids)
      await DB.put(
        'staff_attendance',
        { id: hex(), staff: { id }, date: MIDNIGHT, status: 'ABSENT' } as never,
        { queue: false },
      );
    mount(seed.school.token, seed.school.id, false);
    const bar = await screen.findByLabelText(`${DAY}: 0% present`);
    expect((bar.firstChild as HTMLElement).style.height).toBe('3%');
  });

  it('marks a row without a record with MarkStaffAttendance and one with a record with UpdateStaffAttendance', async () => {
    const seed = await suite.server.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
    });
    const [ada] = seed.teachers;
    const [sam] = seed.staff;
    await DB.put(
      'teachers',
      { id: ada.id, firstName: 'Ada', lastName: 'Obi', email: ada.email, role: 'teacher' } as never,
      { queue: false },
    );
    await localDriver(sam);
    const world = mount(seed.school.token, seed.school.id, true);
    await until(shows('0 of 2 marked'));
    const row = (name: string) => screen.getByText(name).closest('li') as HTMLElement;

    fireEvent.click(within(row('Ada Obi')).getByRole('button', { name: 'On Leave' }));
    await until(() => world.toasts.some(([, m]) => m === 'Ada Obi marked On Leave'));
    await until(shows('1 of 2 marked'));
    const [saved] = (
      (await suite.server.control('GET', '/records?store=staff_attendance')) as {
        records: Array<{ id: string; date: string; status: string }>;
      }
    ).records;
    expect(saved).toMatchObject({ date: MIDNIGHT, status: 'ON_LEAVE' });
    expect(await DB.get('staff_attendance', saved.id)).toMatchObject({
      status: 'ON_LEAVE',
      isDirty: 0,
    });

    fireEvent.click(within(row('Ada Obi')).getByRole('button', { name: 'Present' }));
    await until(() => world.toasts.some(([, m]) => m === 'Ada Obi marked Present'));
    const ops = (
      (await suite.server.control('GET', '/requests')) as {
        requests: Array<{ operation: string; variables: { input?: Record<string, unknown> } }>;
      }
    ).requests.filter(
      (r) => /StaffAttendance$/.test(r.operation) && r.operation !== 'GetStaffAttendanceStats',
    );
    expect(ops.map((r) => r.operation)).toEqual(['MarkStaffAttendance', 'UpdateStaffAttendance']);
    expect(ops[1].variables.input).toEqual({ id: saved.id, status: 'PRESENT' });
    expect(await DB.get('staff_attendance', saved.id)).toMatchObject({ status: 'PRESENT' });
  });

  it('offers "Plan cover" on an away teacher\'s row only to those who may plan cover', async () => {
    const seed = await suite.server.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze', permissions: [] },
        {
          email: 'mo@school.test',
          firstName: 'Mo',
          lastName: 'Ali',
          permissions: ['MONITOR_ATTENDANCE'],
        },
      ],
      staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
    });
    const [ada, ben, mo] = seed.teachers;
    const [sam] = seed.staff;
    for (const [person, names] of [
      [ada, ['Ada', 'Obi']],
      [ben, ['Ben', 'Eze']],
    ] as const)
      await DB.put(
        'teachers',
        {
          id: person.id,
          firstName: names[0],
          lastName: names[1],
          email: person.email,
          role: 'teacher',
        } as never,
        { queue: false },
      );
    await localDriver(sam);
    for (const [person, status] of [
      [ada, 'ON_LEAVE'],
      [ben, 'PRESENT'],
      [sam, 'ABSENT'],
    ] as const)
      await DB.put(
        'staff_attendance',
        { id: hex(), staff: { id: person.id }, date: MIDNIGHT, status } as never,
        { queue: false },
      );

    await suite.server.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: { staff_attendance: [{ staff: ada.id, date: MIDNIGHT, status: 'ON_LEAVE' }] },
    });

    mount(ben.token, seed.school.id, true);
    await until(shows('3 of 3 marked'));
    await until(
      async () => (await suite.server.requests('MyTimetableRecoveryAccess')).length === 1,
    );
    expect(screen.queryByRole('button', { name: 'Plan cover' })).toBeNull();
    cleanup();

    mount(mo.token, seed.school.id, true);
    const plan = await screen.findByRole('button', { name: 'Plan cover' });
    expect(screen.getAllByRole('button', { name: 'Plan cover' })).toHaveLength(1);
    expect(plan.closest('li')?.textContent).toContain('Ada Obi');
    expect(plan.getAttribute('title')).toBe('Cover every lesson this teacher has on this day');
    fireEvent.click(plan);
    await until(shows('This teacher has no lessons on that day.'));
    expect(shows('From the staff register')()).toBe(true);
    const [proposed] = await suite.server.requests('ProposeCoverPlan');
    expect(proposed.variables).toEqual({ teacher: ada.id, date: DAY });
  });
});
