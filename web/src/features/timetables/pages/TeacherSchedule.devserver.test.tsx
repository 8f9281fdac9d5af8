// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { print } from 'graphql';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SyncClient } from '@/sync/engine/types';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { ADMIN_MATERIALIZE_DAY } from '@/sync/operations/adminLessonDocuments';
import { CHECK_IN_TO_PERIOD, GET_PERIOD_ATTENDANCES } from '../api/scheduleDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { setTeacher } from '@/ui/store/personSlices';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { TeacherSchedule } from './TeacherSchedule';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => cleanup());

const TEACHER = 'e0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const MATHS = 'b0000000000000000000000a';
const ENGLISH = 'b0000000000000000000000b';
const TIMETABLE = 'f0000000000000000000000a';

// Wednesday 4 March 2026, 08:55 on this computer's clock and the server's.
const wednesday = new Date(2026, 2, 4, 8, 55);

const lesson = (period: number, subject: string, timeStart: string, timeEnd: string) => ({
  sourceTimetable: TIMETABLE,
  class: SEC,
  subject,
  day: 'WEDNESDAY',
  period,
  timeStart,
  timeEnd,
});

async function seedSchool({ timetable = {}, teacher = {} }: Record<string, object> = {}) {
  return suite.server.seed({
    teachers: [
      { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', ...teacher },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ENGLISH, name: 'English' },
      ],
      terms: [{ name: 'Second Term', start: '2026-01-05', end: '2026-04-03' }],
      timetables: [{ id: TIMETABLE, class: SEC, status: 'APPROVED', ...timetable }],
      teacher_availability: [
        {
          teacher: TEACHER,
          fixedSchedules: [
            lesson(2, ENGLISH, '9:40 AM', '10:20 AM'),
            lesson(1, MATHS, '9:00 AM', '9:40 AM'),
          ],
        },
      ],
    },
  });
}

function mount(token: string | null, online: boolean, now: Date): HookWorld {
  const world = hookWorld({ online });
  world.store.dispatch(setTeacher({ id: TEACHER, firstName: 'Ada', lastName: 'Obi' }));
  const client = suite.client(token ?? 'none', { offline: !token }).client;
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(<TeacherSchedule now={() => now} />)}
    </ApolloProvider>,
  );
  return world;
}

const lastToast = (world: HookWorld) => world.toasts[world.toasts.length - 1];

async function operations(): Promise<string[]> {
  const { requests } = await suite.server.control<{ requests: { operation: string | null }[] }>(
    'GET',
    '/requests',
  );
  return requests.map((r) => r.operation ?? '');
}

async function putLocal(store: string, record: Record<string, unknown>) {
  await DB.put(store, record as never, { queue: false });
}

async function storeLocalWeek(extra: Record<string, unknown>[] = []) {
  await putLocal('classes', { id: CLASS, name: 'JSS 1' });
  await putLocal('class_sections', { id: SEC, classId: CLASS, section: 'A' });
  await putLocal('subjects', { id: MATHS, name: 'Mathematics' });
  const week = (subject: string, n: number) => [
    {
      day: 'WEDNESDAY',
      periods: [
        {
          number: n,
          timeStart: '09:00',
          timeEnd: '09:40',
          events: [{ teacher: TEACHER, subject }],
        },
      ],
    },
  ];
  await putLocal('timetables', {
    id: 'tt-approved',
    classId: SEC,
    status: 'APPROVED',
    schedule: week(MATHS, 1),
  });
  await putLocal('timetables', { id: 'tt-plain', classId: SEC, schedule: week(MATHS, 3) });
  await putLocal('timetables', {
    id: 'tt-pending',
    classId: SEC,
    status: 'PENDING',
    schedule: week(MATHS, 5),
  });
  for (const row of extra) await putLocal(row.store as string, { ...row, store: undefined });
}

const weekColumn = (name: string) => screen.getByRole('group', { name });

describe('My Schedule', { timeout: 120_000 }, () => {
  it('prepares the day before reading it, and checks in once the lesson is set up', async () => {
    const seed = await seedSchool();
    const teacherToken = seed.teachers[0].token;
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    await suite.server.control('POST', '/fail', {
      operation: 'MaterializeDayAttendance',
      code: 'INTERNAL_SERVER_ERROR',
    });
    const world = mount(teacherToken, true, wednesday);

    const today = await screen.findByRole('region', { name: "Today's Classes" });
    await until(() => within(today).queryAllByRole('button', { name: 'Check in' }).length === 2);
    await until(async () => (await operations()).includes('GetPeriodAttendances'));
    const ops = await operations();
    expect(ops.indexOf('MaterializeDayAttendance')).toBeGreaterThanOrEqual(0);
    expect(ops.indexOf('MaterializeDayAttendance')).toBeLessThan(
      ops.indexOf('GetPeriodAttendances'),
    );
    const cards = within(today).getAllByRole('button', { name: 'Check in' });
    expect(within(today).getByText('Mathematics')).toBeTruthy();
    expect(within(weekColumn('Wednesday')).getAllByText('JSS 1 A')).toHaveLength(2);

    // The day's records could not be made, so the lesson has none yet.
    fireEvent.click(cards[0]);
    expect(lastToast(world)).toEqual([
      'error',
      "This lesson isn't set up for today yet. Try again in a moment.",
    ]);

    const made = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: {
        'content-type': 'application/json',
        authorization: `Bearer ${seed.school.token}`,
      },
      body: JSON.stringify({
        query: print(ADMIN_MATERIALIZE_DAY),
        variables: { date: '2026-03-04T00:00:00.000Z' },
      }),
    }).then((r) => r.json());
    expect(made.data.materializeDayAttendance.created).toBe(2);

    // As the message says, trying again in a moment finds the lesson once its records exist.
    for (let i = 0; i < 20 && lastToast(world)?.[1] !== 'Checked in.'; i++) {
      fireEvent.click(within(today).getAllByRole('button', { name: 'Check in' })[0]);
      await act(() => new Promise((r) => setTimeout(r, 300)));
    }
    await until(() => lastToast(world)?.[1] === 'Checked in.');
    await until(() => within(today).queryByText('✓ Checked in') !== null);
    expect(within(today).getAllByRole('button', { name: 'Check in' })).toHaveLength(1);
  });

  it('shows each figure apart from its label, hours to at most one decimal', async () => {
    const seed = await seedSchool();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    mount(seed.teachers[0].token, true, wednesday);

    // Two lessons of 40 minutes: 1.33 hours, read as 1.3.
    const load = await screen.findByRole('region', { name: 'Workload This Term' });
    await until(() => within(load).queryByText('1.3') !== null);
    expect(within(load).getByText('2')).toBeTruthy();
    expect(within(load).getByText('hours / week')).toBeTruthy();
    expect(within(load).getByText('1.3h')).toBeTruthy();
    expect(within(load).getAllByText('0h')).toHaveLength(4);
    expect(load.textContent).not.toMatch(/1\.33/);

    const attendance = await screen.findByRole('region', { name: 'Attendance This Term' });
    const pairs = [...attendance.querySelectorAll('dt')].map((dt) => [
      dt.textContent,
      dt.nextElementSibling?.tagName,
      dt.nextElementSibling?.textContent,
    ]);
    expect(pairs.map(([label]) => label)).toEqual(
      expect.arrayContaining(['Present', 'Absent', 'Excused']),
    );
    for (const [, tag, value] of pairs) {
      expect(tag).toBe('DD');
      expect(value).toMatch(/^\d+$/);
    }
  });

  it("shows the server's refusal of a check-in, and the lesson stays to check in", async () => {
    const seed = await seedSchool();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    // The day's lessons made, and Mathematics (open from 08:50) checked in before the page
    // opens: its card showing "✓ Checked in" says the page has read the day's records.
    const admin = suite.client(seed.school.token).client;
    await mutateOrThrow(admin, ADMIN_MATERIALIZE_DAY, { date: '2026-03-04T00:00:00.000Z' });
    const teacher = suite.client(seed.teachers[0].token).client;
    const day = await queryOrThrow<{
      periodAttendances: { items: { id: string; period: number }[] };
    }>(teacher, GET_PERIOD_ATTENDANCES, {
      input: { dateFrom: '2026-03-04', dateTo: '2026-03-04' },
    });
    const maths = day.periodAttendances.items.find((r) => r.period === 1)!;
    await mutateOrThrow(teacher, CHECK_IN_TO_PERIOD, { input: { periodAttendance: maths.id } });

    const world = mount(seed.teachers[0].token, true, wednesday);
    const today = await screen.findByRole('region', { name: "Today's Classes" });
    await until(() => within(today).queryByText('✓ Checked in') !== null);
    // English starts at 09:40, so its check-in opens at 09:30.
    const englishCheckIn = within(today).getByRole('button', { name: 'Check in' });
    fireEvent.click(englishCheckIn);
    await until(() => world.toasts.some(([kind]) => kind === 'error'));
    expect(world.toasts).toEqual([['error', 'Check-in for this lesson has not opened yet.']]);
    await until(() => within(today).queryByRole('button', { name: 'Check in' }) !== null);
    expect(within(today).getAllByText('✓ Checked in')).toHaveLength(1);
  });

  it('reads the weekend from the UTC date', async () => {
    const seed = await seedSchool();
    // Friday 23:30 five hours west of UTC: already Saturday by the UTC date.
    const saturdayUtc = new Date('2026-03-07T04:30:00Z');
    await suite.server.control('POST', '/clock', {
      dateSkewMs: saturdayUtc.getTime() - Date.now(),
    });
    mount(seed.teachers[0].token, true, saturdayUtc);
    const today = await screen.findByRole('region', { name: 'Today' });
    expect(within(today).getByText('No classes on weekends.')).toBeTruthy();
    expect(await operations()).not.toContain('MaterializeDayAttendance');
  });

  it("falls back offline to this computer's approved timetables", async () => {
    await storeLocalWeek();
    mount(null, false, wednesday);
    expect(
      await screen.findByText(
        "Showing the timetables saved on this computer (you're offline). Lesson topics and check-in need a connection.",
      ),
    ).toBeTruthy();
    const column = weekColumn('Wednesday');
    await until(() => within(column).queryAllByText('Period 1').length > 0);
    expect(within(column).getByText('Period 3')).toBeTruthy();
    expect(within(column).queryByText('Period 5')).toBeNull();
    expect(screen.getByText('Offline')).toBeTruthy();
    const today = screen.getByRole('region', { name: "Today's Classes" });
    expect(
      within(today).getByText(
        "You're offline — check-in needs a connection. Your schedule below is from the last time you were online.",
      ),
    ).toBeTruthy();
    for (const button of within(today).getAllByRole('button', { name: 'Check in' }))
      expect((button as HTMLButtonElement).disabled).toBe(true);
  });

  it("names the lessons' subjects offline after the teacher's own download", async () => {
    const slot = (number: number, subject: string, timeStart: string) => ({
      number,
      timeStart,
      fixed: false,
      events: [{ event: 'lecture', subject, teacher: TEACHER }],
    });
    // The class teacher of JSS 1 A, whose timetable is theirs to keep on this computer.
    const seed = await seedSchool({
      teacher: { classSectionId: SEC },
      timetable: {
        constraints: [
          { day: 'WEDNESDAY', periods: [slot(1, MATHS, '09:00 AM'), slot(2, ENGLISH, '09:40 AM')] },
        ],
      },
    });
    const { token } = seed.teachers[0];
    const stores = ['subjects', 'classes', 'class_sections', 'timetables'];
    const online = hookWorld({
      online: true,
      auth: { id: TEACHER, type: 'teacher' },
      client: suite.client(token).client as unknown as SyncClient as never,
      configs: teacherSyncConfigs().filter((c) => stores.includes(c.storeName)),
    });
    render(online.wrapAll(<span />));
    expect((await online.engine().syncAll()).failed).toEqual([]);
    cleanup();

    mount(null, false, wednesday);
    const column = await screen.findByRole('group', { name: 'Wednesday' });
    await until(() => within(column).queryAllByText('JSS 1 A').length === 2);
    expect(within(column).getByText('Mathematics')).toBeTruthy();
    expect(within(column).getByText('English')).toBeTruthy();
    expect(within(column).queryByText('Class')).toBeNull();
  });

  it('closes today offline in a stored holiday, unless the server says lessons run', async () => {
    const holiday = {
      store: 'events',
      id: 'ev1',
      title: 'Mid-term break',
      description: 'No lessons',
      type: 'HOLIDAY',
      category: 'ACADEMIC',
      startDate: '2026-03-03',
      endDate: '2026-03-04',
    };
    await storeLocalWeek([holiday]);
    mount(null, false, wednesday);
    const today = await screen.findByRole('region', { name: 'Today' });
    await until(() => within(today).queryByText('No classes today: Mid-term break.') !== null);
    await until(() => within(weekColumn('Wednesday')).queryByText('Mid-term break') !== null);
    cleanup();

    const seed = await seedSchool();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    mount(seed.teachers[0].token, true, wednesday);
    expect(await screen.findByRole('region', { name: "Today's Classes" })).toBeTruthy();
  });
});
