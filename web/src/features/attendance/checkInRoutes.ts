// The lesson check-in pages, by the route table's page keys: the class's check-in tab and the
// public classroom screen.
import type { ComponentType } from 'react';
import { ClassroomKiosk } from './pages/ClassroomKiosk';
import { TeacherClassCheckIn } from './pages/TeacherClassCheckIn';

export const CHECK_IN_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'class-check-in': TeacherClassCheckIn as ComponentType<Record<string, unknown>>,
  'classroom-kiosk': ClassroomKiosk as ComponentType<Record<string, unknown>>,
};
