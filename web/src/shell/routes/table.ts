// Every path of the application: which page it shows, who builds that page, which pages need
// the server, and which paths replace themselves with another.
import { ADMIN_ROUTES } from './adminRoutes';
import { area, home, page } from './build';
import { STAFF_ROUTES, TEACHER_ROUTES } from './roleAreaRoutes';
import type { RouteRecord } from './routeRecord';

export const ROUTE_TABLE: RouteRecord[] = [
  page('verify-email', 'verify-email', 'sign-up'),
  page('kiosk/class/:deviceKey', 'classroom-kiosk', 'attendance'),
  area('welcome', 'welcome-outlet', 'shell', [
    home('welcome', 'sign-up'),
    page('setup', 'setup-wizard', 'setup'),
  ]),
  area('admin', 'admin-area', 'shell', ADMIN_ROUTES, { errorPage: 'app-error' }),
  area('teacher', 'teacher-area', 'shell', TEACHER_ROUTES, { errorPage: 'app-error' }),
  area('non-teaching-staff', 'staff-area', 'shell', STAFF_ROUTES, {
    mark: true,
    errorPage: 'app-error',
  }),
  area('login', 'login-frame', 'sign-in', [
    home('admin-sign-in', 'sign-in'),
    page('admin', 'admin-sign-in', 'sign-in'),
    page('teacher', 'teacher-sign-in', 'sign-in'),
    page('non-teaching-staff', 'staff-sign-in', 'sign-in'),
  ]),
  page('/', 'landing', 'shell'),
  area('signup', 'signup-frame', 'sign-up', [
    // An administrator signs up from the sign-in form: /signup alone has no form of its own.
    { index: true, redirect: '/login/admin' },
    page('teacher', 'teacher-sign-up', 'sign-up'),
    page('non-teaching', 'staff-sign-up', 'sign-up'),
  ]),
  page('*', 'not-found', 'shell'),
];
