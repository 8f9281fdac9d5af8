// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import {
  afterAll,
  afterEach,
  beforeAll,
  beforeEach,
  describe,
  expect,
  it,
  onTestFinished,
} from 'vitest';
import { DB } from '@/db';
import type { SyncClient } from '@/sync/engine/types';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { ClassContext } from '@/ui/classArea';
import { setTeacher } from '@/ui/store/personSlices';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { ClassAttendanceTab } from './ClassAttendanceTab';
import { speakInto } from '@test/support/speakInto';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(freshPageDb);
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const BOLA = 'b0000000000000000000000c';
const KIDS = [
  [EFE, 'Efe', 'Okon'],
  [MUSA, 'Musa', 'Bello'],
  [BOLA, 'Bola', 'Ojo'],
] as const;
// A fixed past day keeps the live statistics of today out of the grid's figures.
const DAY = '2026-10-05';
const MIDNIGHT = `${DAY}T00:00:00.000Z`;
const NOW = new Date(2026, 9, 5, 9, 0);

async function localSchool(schoolId: string, { withTerm = true } = {}) {
  await DB.put(
    'schools',
    { id: schoolId, name: 'Hill Top', email: 'office@school.test', sessionId: 'ses1' } as never,
    { queue: false },
  );
  if (withTerm) {
    await DB.put('sessions', { id: 'ses1', schoolId, year: 2026, currentTerm: 0 } as never, {
      queue: false,
    });
    await DB.put(
      'terms',
      { id: TERM, schoolId, sessionId: 'ses1', name: 'First Term', start: '2026-09-07' } as never,
      { queue: false },
    );
  }
  await DB.put('classes', { id: CLASS, schoolId, name: 'JSS 1', classNum: 0 } as never, {
    queue: false,
  });
  await DB.put(
    'class_sections',
    { id: SEC, schoolId, classId: CLASS, section: 'A', classTeacherId: TEACHER } as never,
    { queue: false },
  );
  for (const [id, firstName, lastName] of KIDS)
    await DB.put(
      'students',
      {
        id,
        firstName,
        lastName,
        schoolId,
        classId: SEC,
        studentId: `hts-${id.slice(-1)}`,
      } as never,
      { queue: false },
    );
}

const musaAtTheKiosk = () => ({
  id: 'f0000000000000000000000b',
  student: MUSA,
  class: SEC,
  term: TERM,
  date: MIDNIGHT,
  status: 'LATE',
  late: true,
  source: 'DEVICE',
  markedBy: 'TEACHER',
  timein: '2026-10-05T08:10:00.000Z',
});

async function seedServer(records: Record<string, unknown[]> = {}) {
  return suite.server.seed({
    teachers: [{ id: TEACHER, email: 't@school.test', password: 'teachpass', class: SEC }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER }],
      terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
      students: KIDS.map(([id, firstName, lastName]) => ({ id, firstName, lastName, class: SEC })),
      ...records,
    },
  });
}

function mount(token: string, schoolId: string, role: 'admin' | 'teacher', online = true) {
  localStorage.setItem('auth', JSON.stringify({ id: TEACHER, name: 'T', type: role }));
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as unknown as SyncClient as never,
    configs: teacherSyncConfigs().filter((c) => c.storeName === 'attendance'),
  });
  world.store.dispatch(setTeacher({ id: TEACHER, classSectionId: SEC, school: { id: schoolId } }));
  const tab = <ClassAttendanceTab now={() => NOW} />;
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          {role === 'admin' ? (
            <ClassContext.Provider
              value={{ classSectionId: SEC, schoolId, studentBasePath: '/admin/students' }}
            >
              {tab}
            </ClassContext.Provider>
          ) : (
            tab
          )}
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const row = (name: string) => screen.getByRole('listitem', { name });
const statusButton = (name: string, status: string) =>
  within(row(name)).getByRole('button', { name: status }) as HTMLButtonElement;
const pressed = (name: string) =>
  within(row(name))
    .getAllByRole('button')
    .filter((b) => b.getAttribute('aria-pressed') === 'true')
    .map((b) => b.textContent);

async function manage() {
  fireEvent.click(screen.getByRole('button', { name: 'Manage Attendance' }));
  fireEvent.change(screen.getByLabelText('Date'), { target: { value: DAY } });
}

/**
 * The term is read after the school, apart from the roll, so "0 of 3 marked" can show while it is
 * still unknown; a save then is refused for the missing term.
 */
const termRead = () => until(shows('First Term'));

async function serverDay() {
  const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
    'GET',
    '/records?store=attendance',
  );
  return Object.fromEntries(records.map((r) => [String(r.student), [r.status, r.source] as const]));
}

const syncLogRows = async () =>
  (await DB._getDb()!.select<Record<string, unknown>>('SELECT * FROM sync_log')).length;

const rowNames = () =>
  screen
    .getAllByRole('listitem')
    .map((li) => li.getAttribute('aria-label'))
    .filter(Boolean);

describe('class register', { timeout: 180_000 }, () => {
  it("opens on the day's marks, calls the roll in the class's order, and after a save every row reads saved", async () => {
    const seed = await seedServer();
    await localSchool(seed.school.id);
    const world = mount(seed.teachers[0].token, seed.school.id, 'teacher');
    // The day's marks are what the tab opens on, and the switch names both views in words.
    expect(screen.getByRole('region', { name: 'View Attendance' })).toBeTruthy();
    expect(screen.queryByRole('region', { name: 'Manage Attendance' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Manage Attendance' }).textContent).toBe(
      'Manage Attendance',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Manage Attendance' }));
    const voice = screen.getByRole('button', { name: 'Voice' });
    expect(voice.querySelector('svg')).not.toBeNull();
    expect(voice.textContent).toBe('Voice');
    fireEvent.change(screen.getByLabelText('Date'), { target: { value: DAY } });
    await until(shows('0 of 3 marked'));
    await termRead();
    expect([...rowNames()].sort()).toEqual(['Bola Ojo', 'Efe Okon', 'Musa Bello']);

    fireEvent.click(statusButton('Efe Okon', 'Late'));
    fireEvent.click(statusButton('Bola Ojo', 'Present'));
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(() => world.toasts.some(([, m]) => m === 'Attendance saved for 3 students.'));
    // The re-read after the save brings the records back from this computer's store.
    await until(async () => (await DB._getDb()!.select('SELECT id FROM attendance')).length === 3);
    await until(() => screen.queryAllByText('✓ saved').length === 3);
    await act(() => new Promise((r) => setTimeout(r, 300)));
    expect(screen.queryAllByText('✓ saved')).toHaveLength(3);
    expect(screen.queryAllByText('existing')).toHaveLength(0);
    expect(pressed('Efe Okon')).toEqual(['Late']);

    // Another visit calls the same roll, in the class's list order.
    cleanup();
    await DB.put(
      'students',
      {
        id: MUSA,
        firstName: 'Musa',
        lastName: 'Bello',
        schoolId: seed.school.id,
        classId: SEC,
      } as never,
      { queue: false },
    );
    mount(seed.teachers[0].token, seed.school.id, 'teacher');
    await manage();
    await until(shows('3 of 3 marked'));
    // The roll is the class's student list as this computer reads it, not resorted by name. The
    // first pull may write the students again while the tab is open (and the roll follows), so
    // the two are compared until both have read the same list, through the class's own filter.
    const classOrder = async () => {
      const filter = await DB.storeFilter('students', { classId: SEC });
      const page = await DB.getPage('students', 500, 0, filter);
      return (page.items as Array<{ firstName: string; lastName: string }>).map(
        (k) => `${k.firstName} ${k.lastName}`,
      );
    };
    await until(async () => (await classOrder()).join() === rowNames().join());
    expect(rowNames()).toHaveLength(3);
    expect(screen.getAllByText('existing')[0].title).toBe('A mark of this day is already stored.');
  });

  it('holds a gate mark against the teacher, takes the spoken roll, and shows what the server kept', async () => {
    const kiosk = musaAtTheKiosk();
    const seed = await seedServer({ attendance: [kiosk] });
    await localSchool(seed.school.id);
    await DB.put('attendance', { ...kiosk, student: { id: MUSA } } as never, { queue: false });
    const queuedBefore = await syncLogRows();

    const unplug = speakInto('Bola and Musa are absent');
    onTestFinished(unplug);
    const world = mount(seed.teachers[0].token, seed.school.id, 'teacher');
    await manage();
    await until(shows('1 of 3 marked'));
    expect(within(row('Musa Bello')).getByText('scanned at gate').title).toBe(
      "This student's ID card was scanned at the gate.",
    );
    expect(within(row('Musa Bello')).getByText('existing')).toBeTruthy();
    const absent = statusButton('Musa Bello', 'Absent');
    expect(absent.disabled).toBe(true);
    expect(absent.title).toBe('Scanned in at the gate. Only the admin can change this.');
    expect(statusButton('Musa Bello', 'Late').disabled).toBe(false);

    fireEvent.click(screen.getByRole('button', { name: 'Voice' }));
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: '● Start recording' }));
    });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: '■ Stop & parse' }));
    });
    await until(shows('Applied to 2 students below — review and Save when ready.'));
    expect(pressed('Musa Bello')).toEqual(['Absent']);
    expect(pressed('Bola Ojo')).toEqual(['Absent']);

    fireEvent.click(statusButton('Efe Okon', 'Present'));
    await termRead();
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(() => world.toasts.some(([, m]) => m === 'Attendance saved for 3 students.'));
    await until(() => pressed('Musa Bello').join() === 'Late');
    expect(within(row('Efe Okon')).getByText('✓ saved')).toBeTruthy();
    expect(await serverDay()).toEqual({
      [EFE]: ['PRESENT', 'TEACHER'],
      [MUSA]: ['LATE', 'DEVICE'],
      [BOLA]: ['ABSENT', 'TEACHER'],
    });
    // Stored as the server answered, and not queued to be sent back.
    const local = await DB._getDb()!.select<Record<string, unknown>>('SELECT id FROM attendance');
    expect(local).toHaveLength(3);
    expect(await syncLogRows()).toBe(queuedBefore);
  });

  it("lets an administrator change a gate mark, and the server takes the administrator's save", async () => {
    const seed = await seedServer();
    await suite.server.control('POST', '/gate-scan', { student: MUSA, at: '2026-10-05T08:10:00Z' });
    const [scanned] = (
      await suite.server.control<{ records: Record<string, unknown>[] }>(
        'GET',
        '/records?store=attendance',
      )
    ).records;
    await localSchool(seed.school.id);
    const { id, date, status, source, timein } = scanned;
    await DB.put(
      'attendance',
      { id, date, status, source, timein, class: SEC, student: { id: MUSA } } as never,
      { queue: false },
    );
    const world = mount(seed.school.token, seed.school.id, 'admin');
    await manage();
    await until(shows('1 of 3 marked'));
    // The term comes from this computer's sessions, read alongside the day's records.
    await termRead();
    const absent = statusButton('Musa Bello', 'Absent');
    expect(absent.disabled).toBe(false);
    fireEvent.click(absent);
    fireEvent.click(screen.getByRole('button', { name: 'Mark all present' }));
    expect(pressed('Musa Bello')).toEqual(['Absent']);
    expect(pressed('Efe Okon')).toEqual(['Present']);
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(() => world.toasts.some(([, m]) => m === 'Attendance saved for 3 students.'));
    expect((await serverDay())[MUSA]).toEqual(['ABSENT', 'TEACHER']);
    const [sent] = await suite.server.requests('BulkMarkAttendance');
    const entries = (sent.variables as { input: { entries: Record<string, unknown>[] } }).input
      .entries;
    expect(entries.every((e) => e.markedBy === 'TEACHER')).toBe(true);
  });

  it('sends the day as its window start with typed local times, and keeps the edits when refused', async () => {
    const seed = await seedServer();
    await localSchool(seed.school.id);
    const world = mount(seed.teachers[0].token, seed.school.id, 'teacher');
    await manage();
    await until(shows('0 of 3 marked'));
    await termRead();
    fireEvent.click(screen.getByRole('button', { name: 'Details of Efe Okon' }));
    fireEvent.change(within(row('Efe Okon')).getByLabelText(/Time in/), {
      target: { value: '07:55' },
    });
    expect(pressed('Efe Okon')).toEqual(['Present']);
    fireEvent.click(statusButton('Bola Ojo', 'Excused'));

    await suite.server.control('POST', '/fail', {
      operation: 'BulkMarkAttendance',
      code: 'BAD_USER_INPUT',
      message: 'The term has closed.',
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(() => screen.queryByRole('alert')?.textContent === 'The term has closed.');
    expect(pressed('Efe Okon')).toEqual(['Present']);
    expect(pressed('Bola Ojo')).toEqual(['Excused']);
    expect(within(row('Efe Okon')).getByText('in 07:55')).toBeTruthy();
    expect(await DB._getDb()!.select('SELECT id FROM attendance')).toHaveLength(0);

    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(() => world.toasts.some(([, m]) => m === 'Attendance saved for 3 students.'));
    const sent = await suite.server.requests('BulkMarkAttendance');
    const entries = (sent.at(-1)!.variables as { input: { entries: Record<string, unknown>[] } })
      .input.entries;
    const byStudent = Object.fromEntries(entries.map((e) => [e.student, e]));
    expect(
      [EFE, MUSA, BOLA].map((s) => [byStudent[s].status, byStudent[s].date, byStudent[s].class]),
    ).toEqual([
      ['PRESENT', MIDNIGHT, SEC],
      ['ABSENT', MIDNIGHT, SEC],
      ['EXCUSED', MIDNIGHT, SEC],
    ]);
    expect(entries).toHaveLength(3);
    expect(byStudent[EFE].timein).toBe(new Date(2026, 9, 5, 7, 55).toISOString());
    expect(entries.some((e) => 'reason' in e || 'timeout' in e)).toBe(false);
  });

  it('refuses to save without a term and sends nothing', async () => {
    const seed = await seedServer();
    await localSchool(seed.school.id, { withTerm: false });
    mount(seed.teachers[0].token, seed.school.id, 'teacher');
    await manage();
    await until(shows('0 of 3 marked'));
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await until(
      () => screen.queryByRole('alert')?.textContent === 'Missing class, term, or school context.',
    );
    expect(await suite.server.requests('BulkMarkAttendance')).toEqual([]);
  });

  it('fetches a day without local records once, also after a failed fetch', async () => {
    const seed = await seedServer({ attendance: [musaAtTheKiosk()] });
    await localSchool(seed.school.id);
    mount(seed.teachers[0].token, seed.school.id, 'teacher');
    await manage();
    await until(shows('1 of 3 marked'));
    const asked = async () =>
      (await suite.server.requests('GetAttendance')).map(
        (r) => (r.variables as { input?: Record<string, unknown> }).input ?? r.variables,
      );
    expect(await asked()).toEqual([
      expect.objectContaining({
        class: SEC,
        dateFrom: MIDNIGHT,
        dateTo: '2026-10-06T00:00:00.000Z',
      }),
    ]);

    await suite.server.control('POST', '/fail', { operation: 'GetAttendance', code: 'INTERNAL' });
    fireEvent.change(screen.getByLabelText('Date'), { target: { value: '2026-10-06' } });
    await until(async () => (await asked()).length === 2);
    await until(shows('0 of 3 marked'));
    fireEvent.change(screen.getByLabelText('Date'), { target: { value: DAY } });
    await until(shows('1 of 3 marked'));
    fireEvent.change(screen.getByLabelText('Date'), { target: { value: '2026-10-06' } });
    await until(shows('0 of 3 marked'));
    await act(() => new Promise((r) => setTimeout(r, 300)));
    expect(await asked()).toHaveLength(2);
  });

  it('shows a gate scan live and stores it; a day without records has no data', async () => {
    const seed = await seedServer();
    await localSchool(seed.school.id);
    mount(seed.teachers[0].token, seed.school.id, 'teacher');
    fireEvent.click(screen.getByRole('button', { name: 'View Attendance' }));
    fireEvent.change(screen.getByLabelText('Pick date'), { target: { value: DAY } });
    await until(shows('Attendance for Mon Oct 05'));
    await until(() => screen.queryAllByText('No data').length === 4);
    expect(shows('0%')()).toBe(true);
    // The subscription needs a moment to be in place before the scan.
    await until(async () => (await suite.server.requests('OnAttendanceUpdate')).length > 0);
    await act(() => new Promise((r) => setTimeout(r, 300)));
    await suite.server.control('POST', '/gate-scan', {
      student: BOLA,
      at: '2026-10-05T07:40:00.000Z',
    });
    await until(shows('Bola Ojo'));
    const table = screen.getByRole('table');
    expect(within(table).getByText('Present')).toBeTruthy();
    // The arrival reads as this computer's clock time, not the stored timestamp.
    const arrived = new Date('2026-10-05T07:40:00.000Z');
    const clock = `${String(arrived.getHours()).padStart(2, '0')}:${String(arrived.getMinutes()).padStart(2, '0')}`;
    expect(within(table).getByText(clock)).toBeTruthy();
    expect(within(table).queryByText(/T07:40/)).toBeNull();
    expect(screen.queryAllByText('No data')).toHaveLength(0);
    await until(
      async () =>
        (
          await DB._getDb()!.select('SELECT id FROM attendance_with_details WHERE class_id = ?', [
            SEC,
          ])
        ).length === 1,
    );
  });
});
