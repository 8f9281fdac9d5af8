// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { AdminStudentAttendance } from './AdminStudentAttendance';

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
const SECTION_B = 'a0000000000000000000000b';
const RECORD = '90000000000000000000000a';
const KIDS = [
  ['50000000000000000000000a', 'Amaka', 'Obi'],
  ['50000000000000000000000b', 'Bayo', 'Ade'],
  ['50000000000000000000000c', 'Chidi', 'Eze'],
  ['50000000000000000000000d', 'Dayo', 'Ola'],
] as const;
const [AMAKA, BAYO] = KIDS.map(([id]) => id);

const DAY = localDayKey();
const MIDNIGHT = `${DAY}T00:00:00.000Z`;
const daysBack = (n: number) => {
  const at = new Date();
  return `${localDayKey(new Date(at.getFullYear(), at.getMonth(), at.getDate() - n))}T00:00:00.000Z`;
};

/** Amaka already has today's record, PRESENT, here and on the server. */
async function seedClass() {
  const seeded = await suite.server.seed({
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A' }],
      students: KIDS.map(([id, firstName, lastName]) => ({
        id,
        firstName,
        lastName,
        class: SECTION,
      })),
      attendance: [
        { id: RECORD, student: AMAKA, class: SECTION, date: MIDNIGHT, status: 'PRESENT' },
      ],
    },
  });
  await DB.put(
    'schools',
    {
      id: seeded.school.id,
      name: 'Hill Top School',
      email: 'admin@school.test',
      educationSystem: { classes: ['JSS 1'] },
    } as never,
    { queue: false },
  );
  await DB.put('classes', { id: CLASS, name: 'jss1', classNum: 0 } as never, { queue: false });
  await DB.put('class_sections', { id: SECTION, classId: CLASS, section: 'A' } as never, {
    queue: false,
  });
  for (const [id, firstName, lastName] of KIDS)
    await DB.put(
      'students',
      { id, firstName, lastName, classId: SECTION, studentId: `HTS-${id.slice(-1)}` } as never,
      { queue: false },
    );
  await DB.put(
    'attendance',
    { id: RECORD, studentId: AMAKA, classId: SECTION, date: MIDNIGHT, status: 'PRESENT' } as never,
    { queue: false },
  );
  return seeded;
}

function mount(token: string, schoolId: string, online: boolean): HookWorld {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={suite.client(token, { offline: !online }).client}>
      {world.wrapAll(<AdminStudentAttendance />)}
    </ApolloProvider>,
  );
  return world;
}

async function chooseClass() {
  await until(() => screen.queryByRole('option', { name: 'JSS 1 — A' }) !== null);
  fireEvent.change(screen.getByLabelText('Class'), { target: { value: SECTION } });
  await until(shows('Chidi Eze'));
}

const row = (name: string) => screen.getByText(name).closest('li') as HTMLElement;
const chip = (name: string) => row(name).children[1].textContent;
const syncLogRows = async () => (await DB._getDb()!.select('SELECT id FROM sync_log')).length;

describe("the administrator's student register", { timeout: 120_000 }, () => {
  it('updates a recorded student at once, stages the others and saves them in one request', async () => {
    const seed = await seedClass();
    const world = mount(seed.school.token, seed.school.id, true);
    expect(shows('Select a class to view and mark attendance.')()).toBe(true);
    await chooseClass();
    expect(chip('Amaka Obi')).toBe('Present');
    const logBefore = await syncLogRows();

    fireEvent.click(within(row('Amaka Obi')).getByRole('button', { name: 'Absent' }));
    await until(() => world.toasts.some(([, m]) => m === 'Record updated'));
    await until(() => chip('Amaka Obi') === 'Absent');
    expect(await DB.get('attendance', RECORD)).toMatchObject({ status: 'ABSENT', isDirty: 0 });

    fireEvent.click(within(row('Bayo Ade')).getByRole('button', { name: 'Absent' }));
    expect(chip('Bayo Ade')).toBe('Absent');
    expect(within(row('Bayo Ade')).getByTitle('Unsaved change')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Mark rest present' }));
    expect(chip('Bayo Ade')).toBe('Absent');
    expect(chip('Chidi Eze')).toBe('Present');
    fireEvent.click(screen.getByRole('button', { name: 'Save (3)' }));
    await until(() => world.toasts.some(([, m]) => m === 'Attendance saved for 3 students'));
    await until(() => screen.queryByRole('button', { name: 'Save' }) !== null);
    await until(() => screen.queryByTitle('Unsaved change') === null);

    const { requests } = (await suite.server.control(
      'GET',
      '/requests?operation=BulkMarkAttendance',
    )) as { requests: Array<{ variables: { input: { entries: Record<string, unknown>[] } } }> };
    expect(requests).toHaveLength(1);
    const entries = requests[0].variables.input.entries;
    expect(entries.find((e) => e.student === BAYO)).toEqual({
      student: BAYO,
      status: 'ABSENT',
      date: DAY,
      class: SECTION,
      school: seed.school.id,
      markedBy: 'ADMIN',
    });
    expect(entries.map((e) => e.status).sort()).toEqual(['ABSENT', 'PRESENT', 'PRESENT']);
    // The server's records are here at once, clean, and nothing waits to be sent back.
    const stored = (await DB.getAll('attendance')) as Array<Record<string, unknown>>;
    expect(stored).toHaveLength(4);
    expect(stored.every((r) => r.isDirty === 0)).toBe(true);
    expect(await syncLogRows()).toBe(logBefore);
    expect(chip('Bayo Ade')).toBe('Absent');
  });

  it('keeps staged marks when the save is refused', async () => {
    const seed = await seedClass();
    await suite.server.control('POST', '/fail', {
      operation: 'BulkMarkAttendance',
      code: 'BAD_USER_INPUT',
      message: 'The term has closed.',
    });
    const world = mount(seed.school.token, seed.school.id, true);
    await chooseClass();
    fireEvent.click(within(row('Dayo Ola')).getByRole('button', { name: 'Excused' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save (1)' }));
    await until(() => world.toasts.some(([, m]) => m === 'The term has closed.'));
    expect(screen.getByRole('button', { name: 'Save (1)' })).toBeTruthy();
    expect(chip('Dayo Ola')).toBe('Excused');
  });

  it('notes three absences in 30 days and not two', async () => {
    const seed = await seedClass();
    for (const [i, [student, n]] of (
      [
        [BAYO, 1],
        [BAYO, 3],
        [BAYO, 12],
        [KIDS[2][0], 2],
        [KIDS[2][0], 4],
      ] as const
    ).entries())
      await DB.put(
        'attendance',
        {
          id: `8000000000000000000000${i}a`,
          studentId: student,
          classId: SECTION,
          date: daysBack(n),
          status: 'ABSENT',
        } as never,
        { queue: false },
      );
    mount(seed.school.token, seed.school.id, true);
    await chooseClass();
    expect(row('Bayo Ade').textContent).toContain('HTS-b · 3 absences in 30 days');
    expect(row('Chidi Eze').textContent).not.toContain('absences');
  });

  it("offers two sections of one class under the class level's name, each by its letter", async () => {
    const seed = await seedClass();
    await DB.put('class_sections', { id: SECTION_B, classId: CLASS, section: 'B' } as never, {
      queue: false,
    });
    mount(seed.school.token, seed.school.id, true);
    await until(() => screen.queryByRole('option', { name: 'JSS 1 — B' }) !== null);
    const offered = [...(screen.getByLabelText('Class') as HTMLSelectElement).options]
      .filter((o) => o.value)
      .map((o) => [o.value, o.text])
      .sort();
    // The class record is named "jss1"; the school's education system names its level "JSS 1".
    expect(offered).toEqual([
      [SECTION, 'JSS 1 — A'],
      [SECTION_B, 'JSS 1 — B'],
    ]);
  });

  it('offline shows the last sync and refuses marking', async () => {
    const seed = await seedClass();
    mount(seed.school.token, seed.school.id, false);
    await chooseClass();
    expect(
      shows('Marking attendance requires a connection — records shown are from the last sync.')(),
    ).toBe(true);
    expect(screen.getByText('Offline — viewing only')).toBeTruthy();
    const buttons = screen.getAllByRole('button', {
      name: /^(Present|Absent|Excused|Mark rest present|Save)$/,
    });
    expect(buttons.every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
  });
});
