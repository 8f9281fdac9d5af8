// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { act } from 'react';
import { createMemoryRouter, matchRoutes, RouterProvider } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { NotFoundPage } from '../pages/NotFoundPage';
import { createRoutes, describePath } from './createRoutes';
import { ROUTE_TABLE } from './table';

afterEach(cleanup);

// Every page a placeholder naming its key, except the not-found screen: the table alone decides.
const routes = createRoutes(ROUTE_TABLE, { 'not-found': NotFoundPage });

function open(path: string) {
  const router = createMemoryRouter(routes, { initialEntries: ['/before', path], initialIndex: 1 });
  render(<RouterProvider router={router} />);
  return router;
}

describe('the route table', () => {
  it.each([
    ['/admin/assets/hostel/ward-7/rooms', '/admin/assets/hostel'],
    ['/admin/reports/maintenance', '/admin/assets/maintenance'],
    ['/teacher/movement-log', '/teacher/attendance/movement-log'],
    ['/non-teaching-staff/movement-log', '/non-teaching-staff/attendance/movement-log'],
  ])('replaces %s with %s, so "Back" skips it', async (from, to) => {
    const router = open(from);
    expect(router.state.location.pathname).toBe(to);
    expect(document.querySelector('[data-page]')?.getAttribute('data-page')).not.toBe('not-found');
    await act(() => router.navigate(-1));
    expect(router.state.location.pathname).toBe('/before');
  });

  it.each(['/nowhere', '/admin/students/abc/zzz'])('shows the not-found screen at %s', (path) => {
    open(path);
    expect(screen.getByRole('heading').textContent).toBe('404 - Page Not Found');
    expect(screen.getByText(/No page found at/).textContent).toBe(`No page found at ${path}`);
  });

  it.each([
    ['/non-teaching-staff/duties', true],
    ['/non-teaching-staff', true],
    ['/admin/website/inbox', true],
    ['/admin/students/s1/reports', true],
    ['/admin/students', false],
    ['/teacher/class/c1/attendance', false],
    ['/admin/exams/e1/analytics', false],
    ['/admin/exams/e1/quality', true],
  ])('marks %s as needing the server: %s', (path, marked) => {
    const matches = matchRoutes(routes, path) ?? [];
    expect(
      matches.some((m) => (m.route.handle as { needsConnection?: boolean })?.needsConnection),
    ).toBe(marked);
  });

  it.each([
    ['/', 'landing', 'shell'],
    ['/login', 'admin-sign-in', 'sign-in'],
    ['/admin', 'admin-home', 'navigation'],
    ['/admin/students/s1/grades', 'student-grades', 'progress'],
    ['/admin/classes/c1', 'class-dashboard', 'classes'],
    ['/admin/exams/e1/t1/questions', 'paper-questions', 'assessments'],
    ['/admin/assets/library/new', 'library', 'facilities'],
    ['/admin/logs', 'sync-centre', 'sync'],
    ['/teacher/class/c1/weekly-reports', 'class-weekly-reports', 'reports'],
    ['/teacher/students/s1/reports/terminal/r1', 'teacher-student-terminal-report', 'progress'],
    ['/non-teaching-staff/sports/m1/heats', 'sports-meet-heats', 'community'],
    ['/kiosk/class/dev-1', 'classroom-kiosk', 'attendance'],
    ['/signup/non-teaching', 'staff-sign-up', 'sign-up'],
    ['/welcome/setup', 'setup-wizard', 'setup'],
  ])('%s shows page %s of %s', (path, page, owner) => {
    expect(describePath(ROUTE_TABLE, path)).toMatchObject({ page, owner });
  });

  it("sends /signup, which has no form of its own, to the administrator's sign-in", () => {
    expect(describePath(ROUTE_TABLE, '/signup')).toMatchObject({ redirect: '/login/admin' });
  });

  it('gives the pages their properties', () => {
    const props = (path: string) =>
      (matchRoutes(ROUTE_TABLE as never, path)?.at(-1)?.route as { props?: unknown }).props;
    expect(props('/admin/assets/library/new')).toEqual({ addOnOpen: true });
    expect(props('/admin/continuity/i1')).toEqual({ local: true, base: '/admin/continuity' });
    expect(props('/admin/staff/non-teaching-staff/pending')).toEqual({
      initialTab: 'non-teaching',
    });
    expect(props('/teacher/analytics')).toEqual({ role: 'teacher' });
  });

  it('names a page not built yet instead of showing anything made up', () => {
    open('/admin/students/new');
    const placeholder = document.querySelector('[data-page]')!;
    expect(placeholder.getAttribute('data-page')).toBe('student-registration');
    expect(screen.getByRole('heading').textContent).toBe('Student registration');
  });

  // The paths the feature screens are promised.
  const PROMISED = [
    '/admin/attendance',
    '/admin/attendance/staff',
    '/admin/attendance/movement-log',
    '/admin/attendance/students',
    '/admin/attendance/reports',
    '/admin/attendance/class-attendance',
    '/admin/staff',
    '/admin/staff/teachers',
    '/admin/staff/teachers/new',
    '/admin/staff/teachers/availability',
    '/admin/staff/teachers/availability-conflicts',
    '/admin/staff/teachers/workloads',
    '/admin/staff/teachers/edit/t1',
    '/admin/staff/teachers/t1',
    '/admin/staff/non-teaching-staff',
    '/admin/staff/non-teaching-staff/new',
    '/admin/staff/non-teaching-staff/edit/n1',
    '/admin/staff/non-teaching-staff/n1',
    '/admin/staff/duties',
    '/admin/staff/accountability',
    '/admin/staff/id-cards',
    '/admin/timetables',
    '/admin/timetables/availability',
    '/admin/timetables/facilities',
    '/admin/timetables/validate',
    '/admin/reports',
    '/admin/reports/weekly',
    '/admin/reports/midterm',
    '/admin/reports/terminal',
    '/admin/reports/terminal/r1',
    '/admin/reports/disciplinary',
    '/admin/reports/alerts',
    '/admin/reports/risk',
    '/admin/reports/health',
    '/admin/reports/benchmarking',
    '/admin/reports/ledger',
    '/admin/finance',
    '/admin/scholarships',
    '/admin/curriculum',
    '/admin/curriculum/scheme-of-work-review',
    '/admin/curriculum/lesson-notes',
    '/admin/curriculum/quality',
    '/admin/curriculum/learning-content',
    '/admin/assignments',
    '/admin/events',
    '/admin/events/calendar',
    '/admin/events/e1',
    '/admin/announcements',
    '/admin/policies',
    '/admin/policies/categories',
    '/admin/awards',
    '/admin/awards/voting',
    '/admin/clubs',
    '/admin/clubs/membership',
    '/admin/social',
    '/admin/social/p1',
    '/admin/engagement',
    '/admin/assets',
    '/admin/assets/facilities',
    '/admin/assets/hostel',
    '/admin/assets/hostel/w1',
    '/admin/support',
    '/admin/health',
    '/admin/control-room',
    '/admin/continuity',
    '/admin/continuity/i1',
    '/admin/memory',
    '/admin/analytics',
    '/admin/view/analytics',
    '/admin/help',
    '/admin/website',
    '/admin/website/look',
    ...[
      'attendance',
      'students',
      'check-in',
      'disciplinary-records',
      'timetable',
      'weekly-reports',
      'midterm-reports',
      'personal-developments',
      'assignments',
    ].flatMap((tab) => [`/admin/classes/c1/${tab}`, `/teacher/class/c1/${tab}`]),
    '/teacher',
    '/teacher/attendance',
    '/teacher/attendance/movement-log',
    '/teacher/schedule',
    '/teacher/duties',
    '/teacher/lessonNotes',
    '/teacher/assignments',
    '/teacher/teaching-quality',
    '/teacher/learning-content',
    '/teacher/analytics',
    '/teacher/memory',
    '/teacher/help',
    '/non-teaching-staff',
    '/non-teaching-staff/attendance',
    '/non-teaching-staff/attendance/movement-log',
    '/non-teaching-staff/duties',
    '/non-teaching-staff/settings',
    '/non-teaching-staff/analytics',
    '/non-teaching-staff/memory',
    '/admin/sports',
    '/teacher/sports/m1',
    '/non-teaching-staff/sports/m1/scoreboard',
    '/kiosk/class/k1',
    '/teacher/admin/accountability',
    '/non-teaching-staff/admin/website/inbox',
  ];

  it('reaches a page at every path the feature screens are promised', () => {
    const missing = PROMISED.filter((path) => {
      const found = describePath(ROUTE_TABLE, path);
      return !found || found.page === 'not-found' || (!found.page && !found.redirect);
    });
    expect(missing).toEqual([]);
  });
});
