// The three role sidebars. Paths are relative to the area; "" is the area's own page.

export interface SidebarLink {
  label: string;
  path: string;
  /** A separator line goes above this link. */
  dividerBefore?: true;
}

const ADMIN: readonly SidebarLink[] = [
  { label: 'Home', path: '' },
  { label: 'Students', path: 'students', dividerBefore: true },
  { label: 'Staff', path: 'staff/teachers' },
  { label: 'Curriculum & Teaching', path: 'curriculum', dividerBefore: true },
  { label: 'Reports & Results', path: 'reports/weekly' },
  { label: 'Finance & Fees', path: 'finance', dividerBefore: true },
  { label: 'Facilities & Equipment', path: 'assets/facilities' },
  { label: 'Analytics', path: 'analytics', dividerBefore: true },
  { label: 'School Memory', path: 'memory' },
  { label: 'Continuity (emergencies)', path: 'continuity' },
  { label: 'Student Engagement', path: 'engagement', dividerBefore: true },
  { label: 'TVH Social', path: 'social' },
  { label: 'School Website', path: 'website' },
];

export interface StaffSidebarInput {
  /** The teacher's own class section, when they have one. */
  classSectionId?: string | null;
  /** The person has at least one delegated screen. */
  hasAdminWork: boolean;
}

export function teacherSidebar({ classSectionId, hasAdminWork }: StaffSidebarInput): SidebarLink[] {
  return [
    { label: 'Dashboard', path: '' },
    ...(classSectionId ? [{ label: 'Class', path: `class/${classSectionId}/dashboard` }] : []),
    { label: 'Lesson Notes', path: 'lessonNotes' },
    { label: 'Learning Centre', path: 'learning-content' },
    { label: 'Assignments', path: 'assignments' },
    { label: 'Questions', path: 'questions' },
    { label: 'CASS', path: 'cass' },
    { label: 'Attendance', path: 'attendance' },
    // The week's lessons and their check-ins: nothing else leads there until the dashboard does.
    { label: 'My Schedule', path: 'schedule' },
    { label: 'Duties', path: 'duties' },
    { label: 'Interhouse Sports', path: 'sports' },
    { label: 'My Analytics', path: 'analytics' },
    { label: 'Teaching Quality', path: 'teaching-quality' },
    { label: 'School Memory', path: 'memory' },
    ...(hasAdminWork ? [{ label: 'Admin', path: 'admin' }] : []),
  ];
}

export function staffSidebar({ hasAdminWork }: StaffSidebarInput): SidebarLink[] {
  return [
    { label: 'Dashboard', path: '' },
    { label: 'Attendance', path: 'attendance' },
    { label: 'Duties', path: 'duties' },
    { label: 'Interhouse Sports', path: 'sports' },
    { label: 'My Analytics', path: 'analytics' },
    { label: 'School Memory', path: 'memory' },
    ...(hasAdminWork ? [{ label: 'Admin', path: 'admin' }] : []),
  ];
}

export function adminSidebar(): readonly SidebarLink[] {
  return ADMIN;
}
