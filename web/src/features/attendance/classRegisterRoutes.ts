// The class register tab of the class pages, by the route table's page key.
import type { ComponentType } from 'react';
import { ClassAttendanceTab } from './pages/ClassAttendanceTab';

export const CLASS_REGISTER_PAGES: Readonly<
  Record<string, ComponentType<Record<string, unknown>>>
> = {
  'class-attendance': ClassAttendanceTab as ComponentType<Record<string, unknown>>,
};
