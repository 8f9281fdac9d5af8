// The administrator screens a teacher or staff member may open from their own area, by the
// permissions the school's administrator grants them. Each screen's page comes from the page
// registry under `page`, with the area's role.
import type { PermissionNeed } from '../../ui/permissions';

export interface DelegatedScreen {
  to: string;
  permission: PermissionNeed;
  /** The route is not guarded; the permission only decides whether its card is listed. */
  openToAll?: true;
  title: string;
  about: string;
  page: string;
  props?: Readonly<Record<string, unknown>>;
  /** Paths under `to` that open the screen's other pages. */
  subRoutes?: readonly { path: string; page: string }[];
  /** The screen has routes of its own below `to`. */
  nested?: true;
  /** The screen links within itself from "<area>/admin/<to>". */
  withBase?: true;
  /** The screen works only with a connection: its route carries the needs-connection mark. */
  online?: true;
}

const REPORTS_OR_FINANCE = ['VIEW_REPORTS', 'MANAGE_FINANCES'];

export const DELEGATED_SCREENS: readonly DelegatedScreen[] = [
  {
    to: 'alerts',
    permission: REPORTS_OR_FINANCE,
    title: 'Early-Warning Alerts',
    about: "What the daily check of the school's records found that needs a look.",
    page: 'early-warning-alerts',
    online: true,
  },
  {
    to: 'health-report',
    permission: REPORTS_OR_FINANCE,
    openToAll: true,
    title: 'School Health Report',
    about:
      "Each month's indicators, the three things that most need attention, and the actions set.",
    page: 'school-health-report',
  },
  {
    to: 'teaching-quality',
    permission: 'ACADEMIC_QUALITY',
    title: 'Teaching and Learning Quality',
    about:
      'What was planned, taught and tested in every class, lesson observations and follow-ups.',
    page: 'teaching-quality',
  },
  {
    to: 'continuity',
    permission: 'MANAGE_CONTINUITY',
    openToAll: true,
    title: 'School Continuity',
    about: 'Power cuts, no internet, staff shortages: the checklist and record of each incident.',
    page: 'continuity-list',
    withBase: true,
    subRoutes: [{ path: ':id', page: 'continuity-incident' }],
  },
  {
    to: 'website',
    permission: 'MANAGE_WEBSITE',
    title: 'School Website',
    about: "Edit and publish the school's public website, and answer messages sent from it.",
    page: 'website-editor',
    nested: true,
    online: true,
    props: { asStaff: true },
  },
  {
    to: 'ledger',
    permission: 'VIEW_AUDIT_LEDGER',
    title: 'Accountability Ledger',
    about: 'Who entered, changed, approved or reversed a record, and when.',
    page: 'accountability-ledger',
  },
  {
    to: 'accountability',
    permission: 'MONITOR_ATTENDANCE',
    title: 'Accountability',
    about: 'Who took their lessons and duties today, and excuse requests.',
    page: 'staff-accountability',
    props: { adminTabs: false },
  },
  {
    to: 'attendance-reports',
    permission: 'MONITOR_ATTENDANCE',
    title: 'Attendance Reports',
    about: 'Student attendance by day and class, and students absent in a row.',
    page: 'attendance-reports',
    props: { adminTabs: false },
  },
  {
    to: 'movement-approvals',
    permission: 'MONITOR_ATTENDANCE',
    title: 'Movement Approvals',
    about: 'Staff asking to leave the school, or for a recorded movement to be approved.',
    page: 'movement-approvals',
  },
  {
    to: 'gate',
    permission: 'MANAGE_SECURITY',
    title: 'Gate Log',
    about: 'ID cards scanned at the gate. Scanning itself is done on the phone.',
    page: 'attendance-reports',
    props: { adminTabs: false, only: ['gate'] },
  },
  {
    to: 'fees',
    permission: 'MANAGE_FINANCES',
    title: 'Fees',
    about: "The term's fees, each student's bill, and recording payments.",
    page: 'fees',
  },
  {
    to: 'students',
    permission: 'MANAGE_STUDENTS',
    title: 'Students',
    about: "Correct a student's details, change their class, deactivate them.",
    page: 'delegated-students',
    props: { mode: 'students' },
  },
  {
    to: 'admissions',
    permission: 'MANAGE_ADMISSIONS',
    title: 'Admissions',
    about: 'Add new students and see the entrance-exam candidates.',
    page: 'delegated-students',
    props: { mode: 'admissions' },
  },
  {
    to: 'results',
    permission: 'EDIT_RESULTS',
    title: 'Result Changes',
    about: "Approve or refuse teachers' requests to change a locked grade.",
    page: 'result-changes',
  },
  {
    to: 'reports',
    permission: 'VIEW_REPORTS',
    title: 'Terminal Reports',
    about: "Read and download any class's terminal reports.",
    page: 'terminal-reports',
  },
  {
    to: 'library',
    permission: 'MANAGE_LIBRARY',
    title: 'Library',
    about: 'The book catalog, lending and returns.',
    page: 'library',
  },
  {
    to: 'hostel',
    permission: 'MANAGE_HOSTEL',
    title: 'Hostel',
    about: 'Wards, rooms and who sleeps where.',
    page: 'hostel',
  },
  {
    to: 'transport',
    permission: 'MANAGE_TRANSPORT',
    title: 'Transport',
    about: "The school's vehicles and the staff assigned to them.",
    page: 'vehicle-list',
  },
  {
    to: 'laboratory',
    permission: 'MANAGE_LABORATORY',
    title: 'Laboratory & Equipment',
    about: 'Equipment, where each unit is and its condition.',
    page: 'equipment-list',
  },
  {
    to: 'health',
    permission: 'MANAGE_HEALTH',
    title: 'Sick Bay',
    about: 'Record visits to the sick bay by students and staff.',
    page: 'sick-bay',
    online: true,
  },
  {
    to: 'support',
    permission: 'GENERAL_SUPPORT',
    title: 'General Support',
    about: 'Repairs, supplies, set-ups and errands to be done.',
    page: 'general-support',
  },
];

export function delegatedScreen(to: string): DelegatedScreen | undefined {
  return DELEGATED_SCREENS.find((s) => s.to === to);
}
