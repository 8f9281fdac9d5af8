// The pages built so far, by the page keys of the route table. A feature adds its pages here;
// a key without a page shows a placeholder naming it.
import type { PageRegistry } from './routes/createRoutes';
import { BackupSettingsPage } from './pages/BackupSettingsPage';
import { ClassAreaError, FallbackComponent } from './pages/FallbackComponent';
import { LandingPage } from './pages/LandingPage';
import { NotFoundPage } from './pages/NotFoundPage';
import { AdminShell, StaffShell, TeacherShell } from './roles/RoleShell';

export const PAGE_REGISTRY: PageRegistry = {
  landing: LandingPage,
  'not-found': NotFoundPage,
  'app-error': FallbackComponent,
  'class-area-error': ClassAreaError,
  'admin-area': AdminShell,
  'teacher-area': TeacherShell,
  'staff-area': StaffShell,
  'admin-settings': BackupSettingsPage,
  'teacher-settings': BackupSettingsPage,
};
