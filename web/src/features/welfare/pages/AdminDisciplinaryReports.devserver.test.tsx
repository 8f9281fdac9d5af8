// @vitest-environment page
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { TeacherDisciplinaryPanel } from '@/ui/discipline';
import { freshPageDb } from '@test/support/hookHarness';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { AdminDisciplinaryReports } from './AdminDisciplinaryReports';

const SESSION = '50000000000000000000000a';
const EMPTY_SESSION = '50000000000000000000000b';
const T1 = '70000000000000000000000a';
const T2 = '70000000000000000000000b';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const ADA = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const STAFF = 'e0000000000000000000000b';
const FIGHT = 'd0000000000000000000000a';
const CHEAT = 'd0000000000000000000000b';
const LATE = 'd0000000000000000000000c';
const LONG = { timeout: 20_000 };
const STORES = [
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'students',
  'teachers',
  'non_teaching_staff',
];

const ctx = settingsServer({
  school: {
    email: 'admin@school.test',
    password: 'adminpass',
    name: 'Hill Top School',
    sessionId: SESSION,
  },
  teachers: [
    { id: TEACHER, email: 'ct@school.test', firstName: 'Ngozi', lastName: 'Bello', class: SEC },
  ],
  staff: [{ id: STAFF, email: 'ops@school.test', firstName: 'tunde', lastName: 'ade' }],
  records: {
    classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC] }],
    class_sections: [
      { id: SEC, class: CLASS, section: 'A', students: [ADA, MUSA], classTeacher: TEACHER },
    ],
    sessions: [
      { id: SESSION, year: 2026, terms: [T1, T2], currentTerm: 1 },
      { id: EMPTY_SESSION, year: 2024, terms: [] },
    ],
    terms: [
      { id: T1, name: 'First Term', session: SESSION },
      { id: T2, name: 'Second Term', session: SESSION },
    ],
    students: [
      { id: ADA, firstName: 'ada', lastName: 'obi', studentId: 'js001', class: SEC },
      { id: MUSA, firstName: 'musa', lastName: 'bello', studentId: 'js002', class: SEC },
    ],
    disciplinary_records: [
      {
        id: FIGHT,
        student: ADA,
        term: T2,
        session: SESSION,
        date: '2026-02-03T00:00:00.000Z',
        title: 'Fighting at break',
        category: 'CONDUCT',
        severity: 'MAJOR',
        status: 'OPEN',
        description: 'A scuffle by the playground gate',
        actionTaken: 'Detention',
        witnesses: [],
        reportedBy: { id: STAFF, model: 'Staff' },
      },
      {
        id: CHEAT,
        student: MUSA,
        term: T1,
        session: SESSION,
        date: '2025-11-10T00:00:00.000Z',
        title: 'Copying in the test',
        category: 'ACADEMIC_INTEGRITY',
        severity: 'MINOR',
        status: 'RESOLVED',
        witnesses: ['Mr Eze'],
        reportedBy: { id: 'school', model: 'School' },
      },
      {
        id: LATE,
        student: MUSA,
        term: T2,
        session: SESSION,
        date: '2026-02-05T00:00:00.000Z',
        title: 'Late three days running',
        category: 'ATTENDANCE',
        severity: 'MODERATE',
        status: 'ESCALATED',
        witnesses: [],
        reportedBy: { id: 'school', model: 'School' },
      },
    ],
  },
});

beforeEach(async () => {
  await freshPageDb();
});

async function openPage() {
  const world = settingsWorld({
    handle: ctx.client(),
    school: { id: ctx.seeded.school.id, name: 'Hill Top School', session: SESSION },
    stores: [...STORES, 'disciplinary_records'],
  });
  world.show(<AdminDisciplinaryReports />);
  for (const store of [...STORES, 'disciplinary_records'])
    await act(() => world.engine().syncOne(store));
  await screen.findByText('Fighting at break · Second Term · 2026-02-03', {}, LONG);
  return world;
}

const cardOf = (title: string) =>
  screen.getByText((_, el) => el?.tagName === 'LI' && el.getAttribute('aria-label') === title);
const listed = () =>
  Array.from(document.querySelectorAll('li[aria-label]')).map((li) =>
    li.getAttribute('aria-label'),
  );
const expand = (title: string) =>
  fireEvent.click(within(cardOf(title)).getByRole('button', { name: 'Show details' }));

describe('disciplinary records page', { timeout: 90_000 }, () => {
  it('searches the descriptions and filters by term, category, severity and status', async () => {
    await openPage();
    expect(listed()).toHaveLength(3);
    fireEvent.change(screen.getByPlaceholderText('Search title or description…'), {
      target: { value: 'playground' },
    });
    await waitFor(() => expect(listed()).toEqual(['Fighting at break']), LONG);
    fireEvent.change(screen.getByPlaceholderText('Search title or description…'), {
      target: { value: '' },
    });
    await waitFor(() => expect(listed()).toHaveLength(3), LONG);

    fireEvent.change(screen.getByLabelText('Session'), { target: { value: EMPTY_SESSION } });
    await screen.findByText('No disciplinary records found.', {}, LONG);
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: SESSION } });
    fireEvent.change(screen.getByLabelText('Term'), { target: { value: T1 } });
    await waitFor(() => expect(listed()).toEqual(['Copying in the test']), LONG);
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: '' } });
    await waitFor(() => expect(listed()).toHaveLength(3), LONG);

    for (const [label, value, expected] of [
      ['Category', 'ATTENDANCE', ['Late three days running']],
      ['Severity', 'MAJOR', []],
      ['Severity', '', ['Late three days running']],
      ['Status', 'RESOLVED', []],
      ['Category', '', ['Copying in the test']],
    ] as const) {
      fireEvent.change(screen.getByLabelText(label), { target: { value } });
      await waitFor(() => expect(listed()).toEqual(expected), LONG);
    }
  });

  it('shows who reported a record and leaves out what is empty', async () => {
    await openPage();
    expand('Fighting at break');
    const fight = cardOf('Fighting at break');
    expect(within(fight).getByText('Tunde Ade')).toBeTruthy();
    expect(within(fight).getByText('A scuffle by the playground gate')).toBeTruthy();
    expect(within(fight).queryByText('Witnesses')).toBeNull();
    expect(within(fight).queryByText('Resolution')).toBeNull();
    expand('Copying in the test');
    const cheat = cardOf('Copying in the test');
    expect(within(cheat).getByText('School admin')).toBeTruthy();
    expect(within(cheat).getByText('Mr Eze')).toBeTruthy();
    expect(within(cheat).queryByText('Description')).toBeNull();
  });

  it('creates a record through the server and lists it at once', async () => {
    const world = await openPage();
    fireEvent.click(screen.getByRole('button', { name: /New record/ }));
    fireEvent.change(screen.getByPlaceholderText('Search by name or student ID…'), {
      target: { value: 'ada' },
    });
    fireEvent.click(await screen.findByRole('option', { name: /ada obi/i }, LONG));
    await waitFor(() => expect(screen.getByLabelText('Term *')).toHaveProperty('value', T2), LONG);
    fireEvent.change(screen.getByLabelText('Title *'), {
      target: { value: ' Shouting in class ' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Create record' }));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Disciplinary record created']),
      LONG,
    );
    await screen.findByText(/^Shouting in class · Second Term · /, {}, LONG);
    expect(screen.queryByRole('button', { name: 'Create record' })).toBeNull();
    expect(await DB.getPendingChanges('disciplinary_records')).toEqual([]);
  });

  it("keeps the form open with the server's reason when it refuses a change", async () => {
    const world = await openPage();
    expand('Fighting at break');
    fireEvent.click(within(cardOf('Fighting at break')).getByRole('button', { name: 'Edit' }));
    fireEvent.change(screen.getByLabelText('Title *'), { target: { value: 'Fighting again' } });
    // A record another administrator deleted meanwhile: the server refuses the change.
    await ctx.server.control('POST', '/edit', {
      store: 'disciplinary_records',
      id: FIGHT,
      delete: true,
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['error', 'Record not found.']), LONG);
    expect(screen.getByRole('button', { name: 'Save changes' })).toBeTruthy();
    expect(listed()).toContain('Fighting at break');
  });

  it('deletes after the question, takes the card away before the next sync, leaves a tombstone', async () => {
    const world = await openPage();
    expand('Fighting at break');
    fireEvent.click(within(cardOf('Fighting at break')).getByRole('button', { name: 'Delete' }));
    expect(screen.getByText('Delete the disciplinary record "Fighting at break"?')).toBeTruthy();
    expect(screen.getByText('This cannot be undone.')).toBeTruthy();
    world.setOnline(false);
    fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
    // The engine is offline, so only the page's own removal can take the card away.
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Disciplinary record deleted']),
      LONG,
    );
    await waitFor(() => expect(listed()).not.toContain('Fighting at break'), LONG);
    expect(await DB.get('disciplinary_records', FIGHT)).toBeFalsy();
    expect(await DB.getPendingChanges('disciplinary_records')).toEqual([]);
    const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      `/records?store=disciplinary_records&school=${ctx.seeded.school.id}`,
    );
    expect(records.find((r) => r.id === FIGHT)).toMatchObject({ _deleted: true });
  });
});

describe('without the server', { timeout: 90_000 }, () => {
  it('still lists and filters the local copy, and saves or deletes nothing', async () => {
    await openPage();
    cleanup();
    const world = settingsWorld({
      handle: ctx.client({ offline: true }),
      online: false,
      school: { id: ctx.seeded.school.id, name: 'Hill Top School', session: SESSION },
      stores: ['disciplinary_records'],
    });
    world.show(<AdminDisciplinaryReports />);
    await screen.findByText('Fighting at break · Second Term · 2026-02-03', {}, LONG);
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'ESCALATED' } });
    await waitFor(() => expect(listed()).toEqual(['Late three days running']), LONG);
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: '' } });
    await waitFor(() => expect(listed()).toHaveLength(3), LONG);

    expand('Fighting at break');
    fireEvent.click(within(cardOf('Fighting at break')).getByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
    await waitFor(() => expect(world.toasts.some(([kind]) => kind === 'error')).toBe(true), LONG);
    expect(listed()).toContain('Fighting at break');
    expect(await DB.get('disciplinary_records', FIGHT)).toBeTruthy();

    fireEvent.click(within(cardOf('Fighting at break')).getByRole('button', { name: 'Edit' }));
    fireEvent.change(screen.getByLabelText('Title *'), { target: { value: 'Fighting again' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(
      () => expect(world.toasts.filter(([kind]) => kind === 'error')).toHaveLength(2),
      LONG,
    );
    expect(screen.getByRole('button', { name: 'Save changes' })).toBeTruthy();
    expect(await DB.get('disciplinary_records', FIGHT)).toMatchObject({
      title: 'Fighting at break',
    });
    expect(await DB.getPendingChanges('disciplinary_records')).toEqual([]);
  });
});

describe('acknowledgements', { timeout: 90_000 }, () => {
  it('lets the administrator acknowledge once, with the history for ledger readers', async () => {
    const world = await openPage();
    expand('Fighting at break');
    const fight = () => cardOf('Fighting at break');
    await within(fight()).findByText('Nobody has acknowledged this incident yet.', {}, LONG);
    await within(fight()).findByRole('button', { name: 'History' }, LONG);
    fireEvent.click(within(fight()).getByRole('button', { name: 'Acknowledge' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Acknowledged']), LONG);
    const line = await within(fight()).findByText(/acknowledged on/, {}, LONG);
    expect(line.closest('li')?.textContent).toMatch(
      /^Admin \(Hill Top School\) acknowledged on \d/,
    );
    expect(within(fight()).queryByRole('button', { name: 'Acknowledge' })).toBeNull();
  });

  it("shows the class teacher's acknowledgement with their name, still offering the button", async () => {
    const teacher = settingsWorld({
      handle: ctx.teacherClient(),
      school: { id: ctx.seeded.school.id, name: 'Hill Top School' },
      teacher: { id: TEACHER, firstName: 'Ngozi', lastName: 'Bello' },
    });
    teacher.show(<TeacherDisciplinaryPanel classId={SEC} />);
    fireEvent.click(await screen.findByText(/^Fighting at break · /, {}, LONG));
    await screen.findByRole('heading', { name: 'Fighting at break' }, LONG);
    await screen.findByText('Nobody has acknowledged this incident yet.', {}, LONG);
    expect(screen.queryByRole('button', { name: 'History' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Acknowledge' }));
    const line = await screen.findByText(/acknowledged on/, {}, LONG);
    expect(line.closest('li')?.textContent).toMatch(
      /^Class teacher \(Ngozi Bello\) acknowledged on \d/,
    );
    expect(screen.getByRole('button', { name: 'Acknowledge' })).toBeTruthy();
  });
});
