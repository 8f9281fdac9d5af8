// Where a notification about a record leads, by the kind of record.
import type { NotificationRecord } from './notificationRecord';

type RouteOf = (id: string) => string;

const ENTITY_ROUTES: Readonly<Record<string, { admin: RouteOf; teacher: RouteOf }>> = {
  Question: {
    admin: (id) => `/admin/questions/${id}`,
    teacher: (id) => `/teacher/questions/${id}`,
  },
  Timetable: { admin: () => '/admin/timetables', teacher: () => '/teacher/schedule' },
  SchemeOfWork: {
    admin: () => '/admin/curriculum/scheme-of-work-review',
    teacher: () => '/teacher/lessonNotes/schemeOfWork',
  },
  SchemeOfWorkWeek: {
    admin: () => '/admin/curriculum/scheme-of-work-review',
    teacher: () => '/teacher/lessonNotes/schemeOfWork',
  },
  LessonNote: {
    admin: () => '/admin/curriculum/lesson-notes',
    teacher: () => '/teacher/lessonNotes',
  },
};

/** The screen a notification opens, or null when its record has none. */
export function notificationRoute(
  entity: NotificationRecord['entity'],
  pathname: string,
): string | null {
  const model = entity?.model ?? '';
  if (!Object.hasOwn(ENTITY_ROUTES, model)) return null;
  const routes = ENTITY_ROUTES[model];
  const id = encodeURIComponent(entity?.id ?? '');
  return pathname.includes('/teacher') ? routes.teacher(id) : routes.admin(id);
}
