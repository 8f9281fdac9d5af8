// The pages a sign-in lands on: the three role areas and the administrator's home. They are a
// chunk of their own, read ahead of every other page, so the area a sign-in opens is drawn
// without waiting for the rest to be read.
import { AdminHome } from './home/AdminHome';
import { AdminShell, StaffShell, TeacherShell } from './roles/RoleShell';
import type { PageRegistry } from './routes/createRoutes';

export const AREA_PAGES: PageRegistry = {
  'admin-area': AdminShell,
  'teacher-area': TeacherShell,
  'staff-area': StaffShell,
  'admin-home': AdminHome,
};
