// The class area, the same under /admin/classes/:id and /teacher/class/:id.
import { area, home, page } from './build';
import type { RouteRecord } from './routeRecord';

export function classAreaRoutes(path: string): RouteRecord {
  return area(
    path,
    'class-area',
    'classes',
    [
      home('class-dashboard', 'classes'),
      page('dashboard', 'class-dashboard', 'classes'),
      page('timetable', 'class-timetable', 'timetables'),
      page('students', 'class-students', 'attendance'),
      page('attendance', 'class-attendance', 'attendance'),
      page('weekly-reports', 'class-weekly-reports', 'reports', { mark: true }),
      page('assignments', 'class-assignments', 'assignments', { mark: true }),
      page('personal-developments', 'class-personal-developments', 'reports', { mark: true }),
      page('midterm-reports', 'class-midterm-reports', 'reports'),
      page('disciplinary-records', 'class-disciplinary-records', 'classes'),
      page('check-in', 'class-check-in', 'attendance', { mark: true }),
    ],
    { errorPage: 'class-area-error' },
  );
}

/** The sports sub-tree, mounted in all three role areas. */
export function sportsRoutes(): RouteRecord {
  const meetPages = [
    'overview',
    'houses',
    'events',
    'athletes',
    'heats',
    'results',
    'awards',
    'officials',
    'scoreboard',
    'display',
  ];
  return area('sports', 'sports-section', 'community', [
    home('sports-meets', 'community'),
    area(':meetId', 'sports-meet', 'community', [
      home('sports-meet-overview', 'community'),
      ...meetPages.map((p) => page(p, `sports-meet-${p}`, 'community')),
    ]),
  ]);
}
