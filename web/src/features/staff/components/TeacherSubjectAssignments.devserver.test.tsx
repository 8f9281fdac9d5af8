// @vitest-environment page
// The teacher's subjects and classes against the local school server: changing the classes of
// an assignment online and offline, and adding a subject with its classes.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { TeacherSubjectAssignments } from './TeacherSubjectAssignments';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

let seq = 0;
const hex = (n: number) => n.toString(16).padStart(24, '0');
const CLASSES = ['JSS 1', 'JSS 2', 'JSS 3'];

/** A school with a teacher teaching Mathematics in JSS 1, on the server and on this computer. */
async function seeded() {
  const base = 0x100 + ++seq * 0x10;
  const ids = {
    teacher: hex(base + 1),
    maths: hex(base + 2),
    english: hex(base + 3),
    assignment: hex(base + 4),
  };
  const seed = await suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      educationSystem: { classes: CLASSES },
    },
    teachers: [{ id: ids.teacher, email: 'ngozi@school.test', firstName: 'Ngozi' }],
    records: {
      subjects: [
        { id: ids.maths, name: 'Mathematics' },
        { id: ids.english, name: 'English' },
      ],
      subject_assignments: [
        { id: ids.assignment, subject: ids.maths, teacher: ids.teacher, classes: [0] },
      ],
    },
  });
  const school = seed.school.id;
  // This computer holds one school: the school a test before this one seeded leaves it, as its
  // subjects share the new school's names.
  const earlier = (await DB.getAll('subjects')) as Array<{ id: string }>;
  await DB.removeMany(
    'subjects',
    earlier.map((s) => s.id),
    { remoteDelete: true },
  );
  await DB.put(
    'schools',
    {
      id: school,
      name: 'Hill Top School',
      email: `office-${seq}@school.test`,
      educationSystem: { classes: CLASSES },
    },
    { queue: false },
  );
  await DB.bulkPut(
    'subjects',
    [
      { id: ids.maths, name: 'Mathematics', schoolId: school },
      { id: ids.english, name: 'English', schoolId: school },
    ],
    { queue: false },
  );
  await DB.put(
    'subject_assignments',
    {
      id: ids.assignment,
      subjectId: ids.maths,
      teacherId: ids.teacher,
      schoolId: school,
      classes: [0],
    },
    { queue: false },
  );
  return { token: seed.school.token, school, ...ids };
}

function mount(token: string, school: string, teacherId: string, online: boolean): HookWorld {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: school, name: 'Hill Top School' } as never));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<TeacherSubjectAssignments teacherId={teacherId} />)}
    </ApolloProvider>,
  );
  return world;
}

async function changeClasses(toggle: string) {
  await until(shows('Classes: JSS 1'));
  fireEvent.click(screen.getByRole('button', { name: 'Edit classes of Mathematics' }));
  const item = screen.getByRole('button', { name: 'Save classes' }).closest('li')!;
  fireEvent.click(within(item).getByRole('button', { name: toggle }));
  await act(async () =>
    fireEvent.click(within(item).getByRole('button', { name: 'Save classes' })),
  );
}

const serverAssignments = async () =>
  (
    await suite.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      '/records?store=subject_assignments',
    )
  ).records;

describe('subjects and classes of a teacher', { timeout: 60_000 }, () => {
  it('online, the changed classes are sent and shown', async () => {
    const s = await seeded();
    const world = mount(s.token, s.school, s.teacher, true);
    await changeClasses('JSS 3');
    await until(() => world.toasts.some(([, text]) => text === 'Classes updated'));
    const sent = await suite.server.requests('UpdateSubjectAssignment');
    expect(sent.map((r) => r.variables)).toEqual([
      { input: { id: s.assignment, classes: [0, 2] } },
    ]);
    expect(
      (await serverAssignments()).find((a) => a._id === s.assignment || a.id === s.assignment),
    ).toMatchObject({ classes: [0, 2] });
    await until(shows('Classes: JSS 1, JSS 3'));
    expect(screen.queryByRole('button', { name: 'Save classes' })).toBeNull();
    expect((await DB.getUnsentRecordIds('subject_assignments')).has(s.assignment)).toBe(false);
  });

  it('offline, the change is kept here and queued with the whole assignment', async () => {
    const s = await seeded();
    const world = mount(s.token, s.school, s.teacher, false);
    await changeClasses('JSS 2');
    await until(() =>
      world.toasts.some(
        ([, text]) => text === "Classes updated — offline, will sync when you're back online",
      ),
    );
    expect(await suite.server.requests('UpdateSubjectAssignment')).toEqual([]);
    const queued = (await DB.getPendingChanges('subject_assignments')).filter(
      (c) => c.recordId === s.assignment,
    );
    expect(queued).toHaveLength(1);
    expect(queued[0].payload).toMatchObject({
      subject: s.maths,
      teacher: s.teacher,
      classes: [0, 1],
    });
    await until(shows('Classes: JSS 1, JSS 2'));
  });

  it('adds a subject with the classes chosen for it', async () => {
    const s = await seeded();
    const world = mount(s.token, s.school, s.teacher, true);
    await until(shows('Classes: JSS 1'));
    fireEvent.change(screen.getByRole('combobox', { name: 'Subject to add' }), {
      target: { value: s.english },
    });
    fireEvent.click(screen.getByRole('button', { name: 'JSS 2' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Add subject' })));
    await until(() => world.toasts.some(([, text]) => text === 'Subject added'));
    const sent = await suite.server.requests('CreateSubjectAssignment');
    expect(sent.map((r) => (r.variables as { input: Record<string, unknown> }).input)).toEqual([
      { subject: s.english, teacher: s.teacher, school: s.school, classes: [1] },
    ]);
    await until(shows('English Classes: JSS 2'));
  });
});
