// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { notificationPayload, setNotification } from '../../ui/store';
import { Nav } from './Nav';
import { sectionLayout } from './SectionLayout';
import { StaffTabs, StudentTabs } from './sectionTabs';
import { adminSidebar, staffSidebar, teacherSidebar } from './sidebars';

afterEach(cleanup);

function openAt(path: string, element: JSX.Element) {
  const harness = storeHarness();
  const router = createMemoryRouter(
    [{ path: '*', element, children: [{ path: '*', element: <p>the page</p> }] }],
    { initialEntries: [path] },
  );
  render(harness.wrap(<RouterProvider router={router} />));
  return { router, harness };
}

function sideItem(name: string) {
  const nav = screen.getAllByRole('navigation')[0];
  const found = Array.from(nav.querySelectorAll('button')).filter((b) => b.textContent === name);
  expect(found).toHaveLength(1);
  return found[0];
}

const labels = (links: readonly { label: string }[]) => links.map((l) => l.label);

describe('role sidebars', () => {
  it('gives a teacher without a class section no "Class" link', () => {
    const links = teacherSidebar({ classSectionId: null, hasAdminWork: false });
    expect(labels(links)).not.toContain('Class');
    expect(labels(links)).not.toContain('Admin');
  });

  it("opens the class dashboard of the teacher's own section", () => {
    const links = teacherSidebar({ classSectionId: 'c9', hasAdminWork: true });
    expect(links.find((l) => l.label === 'Class')?.path).toBe('class/c9/dashboard');
    expect(labels(links)[labels(links).length - 1]).toBe('Admin');
  });

  it('leads a teacher to My Schedule, after their attendance', () => {
    const links = teacherSidebar({ classSectionId: null, hasAdminWork: false });
    const at = links.findIndex((l) => l.label === 'My Schedule');
    expect(links[at]?.path).toBe('schedule');
    expect(links[at - 1]?.label).toBe('Attendance');
  });

  it('shows "Admin" to staff only with admin work', () => {
    expect(labels(staffSidebar({ hasAdminWork: false }))).not.toContain('Admin');
    expect(labels(staffSidebar({ hasAdminWork: true }))).toContain('Admin');
  });

  it("groups the administrator's links with dividers", () => {
    const groups: string[][] = [];
    for (const link of adminSidebar()) {
      if (link.dividerBefore || groups.length === 0) groups.push([]);
      groups[groups.length - 1].push(link.label);
    }
    expect(groups).toEqual([
      ['Home'],
      ['Students', 'Staff'],
      ['Curriculum & Teaching', 'Reports & Results'],
      ['Finance & Fees', 'Facilities & Equipment'],
      ['Analytics', 'School Memory', 'Continuity (emergencies)'],
      ['Student Engagement', 'TVH Social', 'School Website'],
    ]);
  });
});

describe('Nav', () => {
  it('navigates itself and clears the status line; active only on its exact path', () => {
    const { router, harness } = openAt(
      '/admin/students',
      <>
        <Nav to="/admin/students" text="Students" />
        <Nav to="/admin/staff" text="Staff" />
        <Outlet />
      </>,
    );
    harness.store.dispatch(setNotification(notificationPayload('loading', 'Loading...')));
    expect(screen.getByText('Students').closest('a')?.getAttribute('aria-current')).toBe('page');
    expect(screen.getByText('Staff').closest('a')?.getAttribute('aria-current')).toBeNull();
    fireEvent.click(screen.getByText('Staff'));
    expect(router.state.location.pathname).toBe('/admin/staff');
    expect(harness.store.getState().notification.result).not.toBe('loading');
  });

  it('runs its action instead of navigating when given one', () => {
    let ran = 0;
    const { router } = openAt(
      '/admin',
      <Nav to="/admin/staff" text="Staff" onClick={() => ran++} />,
    );
    fireEvent.click(screen.getByText('Staff'));
    expect(ran).toBe(1);
    expect(router.state.location.pathname).toBe('/admin');
  });
});

describe('section side items', () => {
  it('on the pending teachers marks "Pending Approvals" and not "Teachers"', () => {
    openAt('/admin/staff/teachers/pending', <StaffTabs />);
    expect(screen.getByRole('tab', { name: 'Teachers' }).getAttribute('aria-selected')).toBe(
      'true',
    );
    expect(sideItem('Pending Approvals').getAttribute('aria-current')).toBe('page');
    expect(sideItem('Teachers').getAttribute('aria-current')).toBeNull();
  });

  it('on the teacher list marks "Teachers" only', () => {
    openAt('/admin/staff/teachers', <StaffTabs />);
    expect(sideItem('Teachers').getAttribute('aria-current')).toBe('page');
    expect(sideItem('Pending Approvals').getAttribute('aria-current')).toBeNull();
  });

  it('switches tab and opens its path on a click', () => {
    const { router } = openAt('/admin/staff/teachers', <StaffTabs />);
    fireEvent.click(screen.getByRole('tab', { name: 'Non-Teaching Staff' }));
    expect(router.state.location.pathname).toBe('/admin/staff/non-teaching-staff');
    expect(sideItem('Non-Teaching Staff').getAttribute('aria-current')).toBe('page');
  });

  const selectedTab = () =>
    screen
      .getAllByRole('tab')
      .filter((t) => t.getAttribute('aria-selected') === 'true')
      .map((t) => t.textContent);
  const markedItems = () =>
    Array.from(screen.getAllByRole('navigation')[0].querySelectorAll('button'))
      .filter((b) => b.getAttribute('aria-current') === 'page')
      .map((b) => b.textContent);

  it.each([
    ['/admin/staff/teachers', 'Teachers', ['Teachers']],
    ['/admin/staff/teachers/t1', 'Teachers', ['Teachers']],
    ['/admin/staff/teachers/period-attendance', 'Teachers', ['Class Period Attendance']],
    ['/admin/staff/non-teaching-staff/pending', 'Non-Teaching Staff', ['Pending Approvals']],
    ['/admin/staff/duties', 'Duties', []],
  ])('after a link from another tab to %s selects %s and marks %j', async (path, tab, items) => {
    const { router } = openAt('/admin/staff/non-teaching-staff/attendance', <StaffTabs />);
    expect(selectedTab()).toEqual(['Non-Teaching Staff']);
    await act(() => router.navigate(path));
    expect(selectedTab()).toEqual([tab]);
    expect(markedItems()).toEqual(items);
  });

  it.each([
    ['/admin/students/s1', 'Details'],
    ['/admin/students/s1/progress', 'Progress'],
    ['/admin/students/s1/performance', 'Progress'],
    ['/admin/students/s1/edit', 'Details'],
    ['/admin/students/s1/attendance', 'Attendance'],
    ['/admin/students/s1/reports/midterm', 'Reports'],
  ])("a link to the student's %s selects %s", async (path, tab) => {
    const { router } = openAt('/admin/students/s1/fees', <StudentTabs />);
    expect(selectedTab()).toEqual(['Fees']);
    await act(() => router.navigate(path));
    expect(selectedTab()).toEqual([tab]);
  });

  it.each([
    ['/admin/events/calendar', ['Calendar']],
    ['/admin/events', ['Events']],
    ['/admin/events/e1', ['Events']],
  ])('on %s marks %j', (path, active) => {
    const Events = sectionLayout('events-section');
    openAt(path, <Events />);
    const marked = screen
      .getAllByRole('button')
      .filter((b) => b.getAttribute('aria-current') === 'page')
      .map((b) => b.textContent);
    expect(marked).toEqual(active);
    expect(screen.getByText('EVENT MANAGER')).toBeTruthy();
  });

  it("opens a side item's path", () => {
    const Assets = sectionLayout('asset-manager');
    const { router } = openAt('/admin/assets/facilities', <Assets />);
    fireEvent.click(sideItem('Transportation Assets'));
    expect(router.state.location.pathname).toBe('/admin/assets/transport');
  });
});
