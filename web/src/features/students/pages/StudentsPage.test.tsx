// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { useStudentSave } from '../api/useStudentSave';
import { filterStudents, NO_FILTER } from '../studentFilter';
import { NewStudentPage } from './NewStudentPage';
import { AlumniPage, StudentsPage } from './StudentsPage';

let bridge: SqlBridge;
const student = (
  id: string,
  firstName: string,
  lastName: string,
  studentId: string,
  status?: string,
) =>
  DB.put(
    'students',
    { id, schoolId: 'sch1', firstName, lastName, studentId, ...(status ? { status } : {}) },
    { queue: false },
  );

beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put('schools', { id: 'sch1', name: 'Hill Top', email: 'a@s.test' }, { queue: false });
  await student('s1', 'ngozi', 'okafor', 'st01', 'ACTIVE');
  await student('s2', 'tunde', 'bakare', 'ok17', 'ACTIVE');
  await student('s3', 'chidi', 'eze', 'st03');
  await student('s4', 'old', 'boy', 'st04', 'GRADUATED');
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function Where() {
  return <output data-testid="path">{useLocation().pathname}</output>;
}

const apollo = () => new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' });

function show(page: JSX.Element, online = false) {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: 'sch1' }));
  render(
    <ApolloProvider client={apollo()}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/admin/students']}>
          <Routes>
            <Route path="/admin/students" element={page} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

test('the directory leaves graduates out and keeps students without a status', async () => {
  show(<StudentsPage />);
  await screen.findByText('3 Students', {}, { timeout: 10_000 });
  expect(screen.getByText('Ngozi Okafor')).toBeTruthy();
  expect(screen.getByText('Chidi Eze')).toBeTruthy();
  expect(screen.queryByText('Old Boy')).toBeNull();
});

test('the count waits for the first read of the list: never "0 Students" on the way', async () => {
  const seen: string[] = [];
  const observer = new MutationObserver(() => seen.push(document.body.textContent ?? ''));
  observer.observe(document.body, { subtree: true, childList: true, characterData: true });
  try {
    show(<StudentsPage />);
    seen.push(document.body.textContent ?? '');
    await screen.findByText('3 Students', {}, { timeout: 10_000 });
  } finally {
    observer.disconnect();
  }
  expect(seen.filter((text) => text.includes('0 Students'))).toEqual([]);
});

test('alumni lists only graduates, counted as alumni', async () => {
  show(<AlumniPage />);
  await screen.findByText('1 Alumnus', {}, { timeout: 10_000 });
  expect(screen.getByText('Old Boy')).toBeTruthy();
  expect(screen.getByPlaceholderText('Search alumni…')).toBeTruthy();
});

test('search "ok" finds a surname and a student id; selecting opens the student', async () => {
  show(<StudentsPage />);
  await screen.findByText('3 Students', {}, { timeout: 10_000 });
  fireEvent.change(screen.getByPlaceholderText('Search students…'), { target: { value: 'ok' } });
  await screen.findByText('2 Students', {}, { timeout: 10_000 });
  expect(screen.getByText('Ngozi Okafor')).toBeTruthy();
  expect(screen.getByText('Tunde Bakare')).toBeTruthy();
  fireEvent.click(screen.getByText('Tunde Bakare'));
  expect(screen.getByTestId('path').textContent).toBe('/admin/students/s2');
});

test('the search settles 300 ms after the last key', () => {
  vi.useFakeTimers();
  const { result, rerender } = renderHook(({ v }) => useDebouncedValue(v, 300), {
    initialProps: { v: '' },
  });
  rerender({ v: 'o' });
  act(() => void vi.advanceTimersByTime(200));
  rerender({ v: 'ok' });
  act(() => void vi.advanceTimersByTime(299));
  expect(result.current).toBe('');
  act(() => void vi.advanceTimersByTime(1));
  expect(result.current).toBe('ok');
});

test.each([
  ['a section', { sectionId: 'sa' }, ['1']],
  ['a class alone: its sections', { classId: 'c1' }, ['1', '2']],
  ['department', { department: 'art' }, ['2']],
  ['sex', { sex: 'FEMALE' }, ['1', '3']],
  ['average range, inclusive and rounded', { min: 60, max: 70 }, ['1', '2']],
  ['the whole range keeps students without an average', {}, ['1', '2', '3', '4']],
])('filter by %s', (_name, patch, ids) => {
  const rows = [
    { id: '1', class: { id: 'sa' }, sex: 'FEMALE', department: 'science', averagePercentage: 59.5 },
    { id: '2', class: { id: 'sb' }, sex: 'MALE', department: 'Art', averagePercentage: 70.4 },
    { id: '3', class: { id: 'sz' }, sex: 'FEMALE', averagePercentage: 90 },
    { id: '4', class: null, sex: 'MALE', averagePercentage: null },
  ];
  const sections = (classId: string) => (classId === 'c1' ? ['sa', 'sb'] : []);
  expect(filterStudents(rows, { ...NO_FILTER, ...patch }, sections).map((r) => r.id)).toEqual(ids);
});

test('registering offline keeps the student locally, queued, and lists them at once', async () => {
  const world = hookWorld({ online: false });
  const { result } = renderHook(() => useStudentSave(), {
    wrapper: ({ children }) => (
      <ApolloProvider client={apollo()}>{world.wrapAll(children)}</ApolloProvider>
    ),
  });
  let id: string | null = null;
  await act(async () => {
    id = await result.current.register({
      firstName: 'ada',
      lastName: 'new',
      studentId: 'ex01',
      school: 'sch1',
      isExternalCandidate: true,
    });
  });
  expect(id).toMatch(/^([0-9a-f-]{36}|stu_\d+_[0-9a-z]{6})$/);
  expect(world.toasts).toEqual([
    ['success', "Registered student successfully — offline, will sync when you're back online"],
  ]);
  const pending = (await DB.getPendingChanges('students', 500)).filter((c) => c.recordId === id);
  expect(pending).toHaveLength(1);
  cleanup();
  show(<StudentsPage />);
  await screen.findByText('Ada New', {}, { timeout: 10_000 });
});

test.each([
  ['the same number', 'BCS/2026/002', 'BCS/2026/002'],
  // The words name the number as it was typed, as the server's refusal does.
  [
    'the number in other letters, spaced, with a zero-width space',
    ' bcs/2026/\u200B002 ',
    'bcs/2026/\u200B002',
  ],
])(
  'registering offline with an admission number this computer holds (%s) says so in words',
  async (_case, studentId, named) => {
    await student('s9', 'bola', 'ade', 'BCS/2026/002', 'ACTIVE');
    const world = hookWorld({ online: false });
    const { result } = renderHook(() => useStudentSave(), {
      wrapper: ({ children }) => (
        <ApolloProvider client={apollo()}>{world.wrapAll(children)}</ApolloProvider>
      ),
    });
    let id: string | null = 'x';
    await act(async () => {
      id = await result.current.register({
        firstName: 'tolu',
        lastName: 'twin',
        studentId,
        school: 'sch1',
      });
    });
    expect(id).toBeNull();
    expect(world.toasts).toEqual([
      ['error', `Could not save offline: Another student has admission number ${named}.`],
    ]);
    const students = await DB.getAll('students');
    expect(students.filter((s) => s.lastName === 'twin')).toEqual([]);
    const pending = await DB.getPendingChanges('students', 500);
    expect(pending.filter((c) => JSON.stringify(c.payload).includes('twin'))).toEqual([]);
  },
);

test('the registration form says in advance that it will save locally', async () => {
  show(<NewStudentPage />);
  await screen.findByText(
    "You're offline — the student will be saved locally and synced when you're back online.",
  );
  fireEvent.click(screen.getByRole('button', { name: 'Register student' }));
  expect(screen.getAllByText('At least 3 characters').length).toBeGreaterThan(0);
  // The first failing field (the photograph) takes focus, its message read as its description.
  const photo = screen.getByRole('group', { name: 'Passport photograph' });
  const focused = document.activeElement as HTMLElement;
  expect(photo.contains(focused)).toBe(true);
  expect(focused.getAttribute('aria-invalid')).toBe('true');
  const describedBy = focused.getAttribute('aria-describedby') ?? '';
  expect(document.getElementById(describedBy)?.textContent).toBe('Required');
  expect(screen.getByRole('textbox', { name: 'First name' }).getAttribute('aria-invalid')).toBe(
    'true',
  );
});
