// The teacher's and the non-teaching staff's areas.
import { area, home, page, redirect } from './build';
import { classAreaRoutes, sportsRoutes } from './classArea';
import type { RouteRecord } from './routeRecord';
import { DELEGATED_SCREENS } from '../delegated/delegatedScreens';

const M = { mark: true };

/** The delegated administration screens of a staff role: guarded unless open to all. */
function delegatedRoutes(role: 'teacher' | 'staff'): RouteRecord {
  const base = role === 'teacher' ? '/teacher/admin' : '/non-teaching-staff/admin';
  const lines = DELEGATED_SCREENS.flatMap((screen) => {
    const guard = screen.openToAll ? undefined : { role, permission: screen.permission };
    const props = {
      ...screen.props,
      role,
      ...(screen.withBase ? { base: `${base}/${screen.to}` } : {}),
    };
    return [
      page(screen.nested ? `${screen.to}/*` : screen.to, screen.page, 'navigation', {
        props,
        guard,
        mark: screen.online,
      }),
      ...(screen.subRoutes ?? []).map((sub) =>
        page(`${screen.to}/${sub.path}`, sub.page, 'navigation', { props, guard }),
      ),
    ];
  });
  return area('admin', 'delegated-admin', 'navigation', [
    home('delegated-admin-home', 'navigation', { props: { role } }),
    area('', 'delegated-screen-frame', 'navigation', lines),
  ]);
}

export const TEACHER_ROUTES: RouteRecord[] = [
  home('teacher-dashboard', 'analytics'),
  classAreaRoutes('class/:id'),
  area('students/:id', 'teacher-student-view', 'progress', [
    home('teacher-student', 'progress'),
    page('progress', 'teacher-student-progress', 'progress'),
    page('attendance', 'teacher-student-attendance', 'progress'),
    area('reports', 'teacher-student-reports', 'progress', [
      home('teacher-student-report-list', 'progress'),
      page('weekly', 'teacher-student-weekly-reports', 'progress'),
      page('midterm', 'teacher-student-midterm-reports', 'progress'),
      page('terminal', 'teacher-student-terminal-reports', 'progress'),
      page('terminal/:reportId', 'teacher-student-terminal-report', 'progress'),
      page('disciplinary', 'teacher-student-disciplinary-records', 'progress'),
    ]),
  ]),
  area('attendance', 'teacher-attendance-section', 'navigation', [
    home('teacher-attendance', 'attendance'),
    page('movement-log', 'movement-log', 'attendance'),
  ]),
  redirect('movement-log', '../attendance/movement-log'),
  page('duties', 'my-duties', 'staff', M),
  area('assignments', 'teacher-assignment-section', 'navigation', [
    home('teacher-assignments', 'assignments'),
    page(':id', 'teacher-assignment', 'assignments'),
  ]),
  area('cass', 'cass-section', 'navigation', [home('cass-entry', 'grades')]),
  area('lessonNotes', 'lesson-note-section', 'navigation', [
    home('lesson-notes', 'curriculum'),
    page('schemeOfWork', 'scheme-of-work', 'curriculum'),
    page('keyPoints', 'key-points', 'curriculum'),
    page('summary', 'lesson-summary', 'curriculum'),
    page('self-quiz', 'self-quiz', 'curriculum'),
  ]),
  page('notifications', 'notifications', 'notifications', M),
  page('sync', 'sync-centre', 'sync'),
  area('questions', 'question-manager-section', 'navigation', [
    home('question-sets', 'questions'),
    page('new', 'question-set-editor', 'questions'),
    page('edit/:id', 'question-set-editor', 'questions'),
    page(':id', 'question-set-page', 'questions'),
  ]),
  page('settings', 'teacher-settings', 'settings'),
  area('schedule', 'schedule-section', 'navigation', [home('teacher-schedule', 'timetables')]),
  page('help', 'teacher-help', 'help'),
  page('analytics', 'personal-analytics', 'analytics', { mark: true, props: { role: 'teacher' } }),
  page('teaching-quality', 'my-teaching-quality', 'curriculum', M),
  page('memory', 'school-memory', 'oversight', M),
  page('learning-content', 'learning-content', 'curriculum', {
    mark: true,
    props: { asTeacher: true },
  }),
  sportsRoutes(),
  delegatedRoutes('teacher'),
];

export const STAFF_ROUTES: RouteRecord[] = [
  home('staff-dashboard', 'staff'),
  area('attendance', 'staff-attendance-layout', 'attendance', [
    home('my-attendance', 'attendance'),
    page('movement-log', 'movement-log', 'attendance'),
  ]),
  redirect('movement-log', '../attendance/movement-log'),
  page('duties', 'my-duties', 'staff', M),
  page('sync', 'sync-centre', 'sync'),
  page('analytics', 'personal-analytics', 'analytics', { mark: true, props: { role: 'staff' } }),
  page('memory', 'school-memory', 'oversight', M),
  page('settings', 'staff-settings', 'staff'),
  sportsRoutes(),
  delegatedRoutes('staff'),
];
