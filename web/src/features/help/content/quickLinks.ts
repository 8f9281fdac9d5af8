import type { HelpIconName } from '../components/HelpIcon';
import type { HelpAudience } from './topics';

export interface HelpQuickLink {
  icon: HelpIconName;
  label: string;
  path: string;
}

/** Shortcuts under the search box, each opening its screen. */
export const HELP_QUICK_LINKS: Record<HelpAudience, readonly HelpQuickLink[]> = {
  admin: [
    { icon: 'student', label: 'Students', path: '/admin/students' },
    { icon: 'badge', label: 'Staff', path: '/admin/staff/teachers' },
    { icon: 'check', label: 'Attendance', path: '/admin/attendance' },
    { icon: 'pen', label: 'Exams', path: '/admin/exams' },
    { icon: 'chart', label: 'Reports', path: '/admin/reports/terminal' },
    { icon: 'calendar', label: 'Sessions', path: '/admin/sessions' },
    { icon: 'sync', label: 'Sync Centre', path: '/admin/sync' },
    { icon: 'gear', label: 'Settings', path: '/admin/settings' },
  ],
  teacher: [
    { icon: 'check', label: 'My Attendance', path: '/teacher/attendance' },
    { icon: 'clipboard', label: 'Assignments', path: '/teacher/assignments' },
    { icon: 'pen', label: 'Questions', path: '/teacher/questions' },
    { icon: 'sync', label: 'Sync & Data', path: '/teacher/settings' },
  ],
};
