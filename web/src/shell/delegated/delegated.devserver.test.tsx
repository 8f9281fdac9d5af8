// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { devserverSuite } from '@test/support/devserverSuite';
import { type GraphQLClientHandle } from '../../sync/graphqlClient';
import { NO_PERMISSION_TEXT, permissionCacheKey } from '../../ui/permissions';
import { setTeacher, useAppSelector } from '../../ui/store';
import { PAGE_REGISTRY } from '../pageRegistry';
import { createRoutes } from '../routes/createRoutes';
import { TEACHER_ROUTES } from '../routes/roleAreaRoutes';
import { NavigationFrame } from '../layouts/NavigationFrame';
import { navOf, useStaffSidebar } from '../layouts/RoleLayout';
import { NO_ADMIN_WORK_TEXT } from './DelegatedAdmin';

const suite = devserverSuite();
let handle: GraphQLClientHandle | null = null;
beforeEach(() => {
  localStorage.clear();
});
afterEach(cleanup);

/** The teacher's frame with the sidebar the teacher layout gives. */
function TeacherFrame() {
  const record = useAppSelector((s) => s.teacher.teacher);
  const links = useStaffSidebar('teacher', record);
  return (
    <NavigationFrame nav={navOf('/teacher', links)} root="/teacher" withNotificationsAndHelp />
  );
}

const ADMIN_ROUTE = TEACHER_ROUTES.find((r) => r.path === 'admin')!;

/** A signed-in teacher with these record permissions; `offline` points at a closed port. */
async function teacherWith(permissions: unknown[], { offline = false } = {}) {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'kofi@school.test', password: 'secret1', permissions }],
  });
  const teacher = seeded.teachers[0];
  handle = suite.client(teacher.token, { offline });
  return teacher;
}

function open(path: string, record: Record<string, unknown>) {
  const harness = storeHarness();
  harness.store.dispatch(setTeacher(record));
  const router = createMemoryRouter(
    [
      {
        path: 'teacher',
        element: <TeacherFrame />,
        children: createRoutes([ADMIN_ROUTE], PAGE_REGISTRY),
      },
    ],
    { initialEntries: [path] },
  );
  render(
    <ApolloProvider client={handle!.client}>
      {harness.wrap(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  return router;
}

const cardTitles = () =>
  Array.from(document.querySelectorAll('main a, section a'))
    .map((a) => a.firstChild?.textContent)
    .filter((t) => t && t !== '← Admin');

describe('delegated administration', () => {
  it("lists the screens of the server's permission list, whatever its case, and caches it", async () => {
    const teacher = await teacherWith(['MANAGE_STUDENTS', 'manage_admissions']);
    open('/teacher/admin', { id: teacher.id });
    await screen.findByText('Admissions');
    expect(cardTitles()).toEqual(['Students', 'Admissions']);
    expect(screen.getByRole('link', { name: 'Admin' })).toBeTruthy();
    expect(JSON.parse(localStorage.getItem(permissionCacheKey(teacher.id))!)).toEqual([
      'MANAGE_STUDENTS',
      'manage_admissions',
    ]);
  });

  it('offline, lists the same screens from the cached list', async () => {
    const teacher = await teacherWith([], { offline: true });
    localStorage.setItem(
      permissionCacheKey(teacher.id),
      JSON.stringify(['MANAGE_STUDENTS', 'manage_admissions']),
    );
    open('/teacher/admin', { id: teacher.id });
    await screen.findByText('Admissions');
    expect(cardTitles()).toEqual(['Students', 'Admissions']);
  });

  it('offline, with no cache and no record permissions, lists nothing and has no "Admin" link', async () => {
    const teacher = await teacherWith([], { offline: true });
    open('/teacher/admin', { id: teacher.id });
    await screen.findByText(NO_ADMIN_WORK_TEXT);
    expect(screen.queryByRole('link', { name: 'Admin' })).toBeNull();
  });

  it('refuses a guarded screen without its permission once loading ends', async () => {
    const teacher = await teacherWith(['VIEW_REPORTS']);
    open('/teacher/admin/fees', { id: teacher.id });
    await screen.findByText(NO_PERMISSION_TEXT);
    expect(document.querySelector('[data-page="fees"]')).toBeNull();
    expect(screen.getByRole('link', { name: '← Admin' })).toBeTruthy();
  });

  it.each([
    ['a guarded screen', 'fees', ['manage_finances'], 'Fees'],
    ["a screen's own sub-page", 'continuity/i7', [], "That incident isn't on this computer."],
  ])('"← Admin" on %s leads back to the Admin list', async (_, to, permissions, shown) => {
    const teacher = await teacherWith(permissions);
    const router = open(`/teacher/admin/${to}`, { id: teacher.id });
    await screen.findByText(shown);
    fireEvent.click(screen.getByRole('link', { name: '← Admin' }));
    expect(await screen.findByRole('heading', { name: 'Admin' })).toBeTruthy();
    expect(router.state.location.pathname).toBe('/teacher/admin');
  });

  it('opens a guarded screen to a holder of its permission', async () => {
    const teacher = await teacherWith(['manage_finances']);
    open('/teacher/admin/fees', { id: teacher.id });
    expect(await screen.findByRole('heading', { name: 'Fees' })).toBeTruthy();
    expect(screen.queryByText(NO_PERMISSION_TEXT)).toBeNull();
  });

  it('opens the health report to any teacher', async () => {
    const teacher = await teacherWith([]);
    open('/teacher/admin/health-report', { id: teacher.id });
    // The staff screen, asking the server what this teacher may see: only their own actions.
    expect(
      await screen.findByText('No action from a health report has been given to you.'),
    ).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'School Health Report' })).toBeTruthy();
    expect(screen.queryByText(NO_PERMISSION_TEXT)).toBeNull();
  });

  it('opens an incident under the continuity base', async () => {
    const teacher = await teacherWith([]);
    open('/teacher/admin/continuity/i7', { id: teacher.id });
    // The incident page itself, asking the server: no incident has that id.
    expect(await screen.findByText("That incident isn't on this computer.")).toBeTruthy();
    expect(screen.queryByText(NO_PERMISSION_TEXT)).toBeNull();
    const lines = ADMIN_ROUTE.children!.flatMap((r) => r.children ?? [r]);
    const incident = lines.find((r) => r.path === 'continuity/:id');
    expect(incident?.props?.base).toBe('/teacher/admin/continuity');
    expect(incident?.guard).toBeUndefined();
  });
});
