// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import type { SqlBridge } from '@test/sqlbridge';
import { SharedFacilities } from './SharedFacilities';
import { TeacherAvailabilityPage } from './TeacherAvailabilityPage';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

const WEEK = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'].map((day) => ({
  day,
  periods: [
    {
      name: 'fixed period',
      number: 0,
      fixed: true,
      timeStart: '08:00 AM',
      timeEnd: '08:30 AM',
      events: [{ event: 'assembly' }],
    },
    { name: '', number: 1, fixed: false, timeStart: '08:30 AM', timeEnd: '09:10 AM', events: [] },
    { name: '', number: 2, fixed: false, timeStart: '09:10 AM', timeEnd: '09:50 AM', events: [] },
  ],
}));

let run = 0;
async function clearLocal() {
  for (const store of ['teachers', 'teacher_availability', 'timetable_constraints', 'facilities']) {
    const page = await DB.getPage(store, 1000, 0);
    for (const r of page.items as Array<{ id: string }>)
      await DB.remove(store, r.id).catch(() => undefined);
  }
  await DB.put(
    'timetable_constraints',
    { id: `tc${++run}`, category: 'Junior', constraints: WEEK } as never,
    { queue: false },
  );
}
beforeEach(clearLocal);

function mount(
  token: string,
  online: boolean,
  page: JSX.Element,
  fetchImpl?: typeof fetch,
): HookWorld {
  const handle = suite.client(token, {
    offline: !online,
    ...(fetchImpl ? { fetch: fetchImpl } : {}),
  });
  const world = hookWorld({ online });
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
  return world;
}

async function seedTeachers(count: number) {
  const names = ['Ada', 'Bayo', 'Chi', 'Dayo'].slice(0, count);
  const seed = await suite.server.seed({
    teachers: names.map((n) => ({
      email: `${n.toLowerCase()}@school.test`,
      firstName: n,
      lastName: 'Obi',
    })),
  });
  for (const [i, t] of seed.teachers.entries())
    await DB.put(
      'teachers',
      {
        id: t.id,
        firstName: names[i],
        lastName: 'Obi',
        email: t.email,
        status: 'APPROVED',
        role: 'teacher',
      } as never,
      { queue: false },
    );
  return seed;
}

const tickAndSave = async (names: string[]) => {
  for (const n of names)
    fireEvent.click(await screen.findByLabelText(`Tick ${n} Obi`, { exact: false }));
  fireEvent.click(screen.getByRole('switch'));
  fireEvent.click(screen.getByRole('button', { name: 'Every period' }));
  fireEvent.click(screen.getByRole('button', { name: `Save for ${names.length} teachers` }));
};

async function localAvailability() {
  const page = await DB.getPage('teacher_availability', 100, 0);
  return page.items as Array<Record<string, unknown>>;
}

describe('teacher availability', { timeout: 90_000 }, () => {
  it('saves four teachers, queueing the rest once the connection drops after the second', async () => {
    const seed = await seedTeachers(4);
    let answered = 0;
    // After the second save has its answer the server drops every further request.
    const counting: typeof fetch = async (input, init) => {
      const res = await fetch(input, init);
      if (String(init?.body ?? '').includes('SetTeacherAvailability') && ++answered === 2)
        await suite.server.control('POST', '/fail', {
          operation: 'SetTeacherAvailability',
          drop: true,
          times: 5,
        });
      return res;
    };
    const world = mount(seed.school.token, true, <TeacherAvailabilityPage />, counting);
    await tickAndSave(['Ada', 'Bayo', 'Chi', 'Dayo']);
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([
      [
        'warning',
        "Availability saved for 4 teachers on this computer. It will be sent when you're back online.",
      ],
    ]);
    const local = await localAvailability();
    expect(local).toHaveLength(4);
    const dirty = local
      .filter((r) => r.isDirty === 1 || r.isDirty === true)
      .map((r) => r.teacherId);
    expect(dirty.sort()).toEqual([seed.teachers[2].id, seed.teachers[3].id].sort());
    expect(local.every((r) => r.timesRestricted === 1)).toBe(true);
    const queue = (await DB.getPendingChanges('teacher_availability')) as unknown[];
    expect(queue).toHaveLength(2);
    // The third request met the dropped connection; the fourth was never sent.
    expect(await suite.server.requests('SetTeacherAvailability')).toHaveLength(3);
  });

  it("shows one teacher's refusal and saves the others", async () => {
    const seed = await seedTeachers(2);
    await suite.server.control('POST', '/fail', {
      operation: 'SetTeacherAvailability',
      code: 'FORBIDDEN',
      message: 'You may not change this teacher.',
    });
    const world = mount(seed.school.token, true, <TeacherAvailabilityPage />);
    await tickAndSave(['Ada', 'Bayo']);
    await until(() => world.toasts.length >= 2);
    expect(world.toasts).toEqual([
      ['error', 'You may not change this teacher.'],
      ['success', 'Availability saved'],
    ]);
    const local = await localAvailability();
    expect(local.map((r) => r.teacherId)).toEqual([seed.teachers[1].id]);
    expect(local[0].isDirty === 0 || local[0].isDirty === false).toBe(true);
  });

  it('counts a restricted teacher without times as not available in every period', async () => {
    const seed = await seedTeachers(2);
    await DB.put(
      'teacher_availability',
      { id: 'a1', teacherId: seed.teachers[0].id, timesRestricted: 1, timesWindows: [] } as never,
      { queue: false },
    );
    mount(seed.school.token, false, <TeacherAvailabilityPage />);
    await screen.findByText('No times yet');
    expect(
      screen.getByText(/You're offline\. You can still see and change availability/),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'School overview' }));
    const slots = await screen.findAllByText('1 free · 1 not available');
    expect(slots).toHaveLength(10);
    fireEvent.click(slots[0]);
    const dialog = await screen.findByRole('dialog', { name: 'Monday · Period 2' });
    expect(within(dialog).getByText('Not available (1)')).toBeTruthy();
    expect(within(dialog).getByText('Ada Obi', { exact: false })).toBeTruthy();
    expect(within(dialog).getByText('Teaching (0)')).toBeTruthy();
  });
});

describe('facility availability', { timeout: 90_000 }, () => {
  it('offline queues the facility change with the offline warning', async () => {
    const seed = await suite.server.seed();
    await DB.put(
      'facilities',
      {
        id: 'f1',
        name: 'science lab',
        location: 'Block B',
        lessonRestricted: 1,
        lessonWindows: [
          { day: 'MONDAY', start: 510, end: 590 },
          { day: 'TUESDAY', start: 510, end: 550 },
        ],
      } as never,
      { queue: false },
    );
    const world = mount(seed.school.token, false, <SharedFacilities />);
    await screen.findByText(/Set times only — open on 2 days/);
    fireEvent.click(screen.getByRole('button', { name: 'Edit' }));
    const tuesday = await screen.findByRole('button', { name: 'Tuesday Period 2: Open' });
    fireEvent.click(tuesday);
    fireEvent.click(screen.getByRole('button', { name: 'Save availability' }));
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([
      ['warning', "Availability saved on this computer. It will be sent when you're back online."],
    ]);
    const saved = (await DB.get('facilities', 'f1')) as Record<string, unknown>;
    expect(saved.isDirty === 1 || saved.isDirty === true).toBe(true);
    expect(saved.lessonWindows).toEqual([{ day: 'MONDAY', start: 510, end: 590 }]);
    await screen.findByText(/Set times only — open on 1 day/);
  });
});
