// @vitest-environment page
// The roll as the screens count it after the registration form's own saves: one student taken
// by the server at once, one kept on this computer while offline. The home's "Students" tile and
// the analytics "Students" figure both count them.
import { ApolloProvider } from '@apollo/client';
import { act, render, renderHook, screen, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { expect, test, vi } from 'vitest';
import { useStudentSave } from '@/features/students/api/useStudentSave';
import { buildStudentRecord, EMPTY_STUDENT } from '@/features/students/studentForm';
import { setSchool } from '@/ui/store';
import { hookWorld } from '@test/support/hookHarness';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { until } from '@test/support/serverPageWorld';
import { buildAnalyticsContext } from '@/features/analytics/engine';
import { loadPeople } from '@/features/analytics/sections/people';
import { DashboardStats } from '@/features/analytics/home/DashboardStats';

vi.setConfig({ testTimeout: 60_000 });

const suite = pageServerSuite();

const CLASS = 'c0000000000000000000000a';
const SECTION = 'a0000000000000000000000a';

const pupil = (firstName: string, studentId: string, schoolId: string) =>
  buildStudentRecord(
    { ...EMPTY_STUDENT, firstName, lastName: 'Okafor', studentId, sectionId: SECTION },
    schoolId,
  );

test('a student registered online and one registered offline are both on the roll', async () => {
  const seed = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      classes: [{ id: CLASS, name: 'jss1', classNum: 0, sections: [SECTION] }],
      class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [] }],
    },
  });
  const school = seed.school.id;
  const handle = suite.client(seed.school.token);
  const world = hookWorld({ online: true, auth: { id: school, type: 'admin' } });
  world.store.dispatch(setSchool({ id: school }));
  const wrap = (children: React.ReactNode) => (
    <ApolloProvider client={handle.client}>{world.wrapAll(children)}</ApolloProvider>
  );
  const form = renderHook(() => useStudentSave(), { wrapper: ({ children }) => wrap(children) });

  await act(async () => {
    expect(await form.result.current.register(pupil('Ngozi', 'OK01', school))).toBeTruthy();
  });
  act(() => world.setOnline(false));
  await act(async () => {
    expect(await form.result.current.register(pupil('Tunde', 'OK02', school))).toBeTruthy();
  });
  expect(world.toasts).toEqual([
    ['success', 'Registered student successfully'],
    ['success', "Registered student successfully — offline, will sync when you're back online"],
  ]);
  form.unmount();

  const router = createMemoryRouter([{ path: '*', element: <DashboardStats /> }], {
    initialEntries: ['/admin'],
  });
  render(wrap(<RouterProvider router={router} />));
  const panel = screen.getByRole('region', { name: 'At a glance' });
  const students = () =>
    within(panel).queryByRole('button', { name: /^Students/ })?.textContent ?? '';
  await until(() => students().startsWith('Students'));
  expect(students()).toBe('Students2Current, on roll');

  const people = await loadPeople(await buildAnalyticsContext({ schoolId: school, strict: true }));
  expect(people.headline?.students).toBe(2);
});
