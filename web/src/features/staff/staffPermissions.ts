// The permissions a staff record can hold, in the editor's order, and those a weekly duty may
// grant for the time it runs.

export const STAFF_PERMISSION_OPTIONS: readonly { key: string; hint: string }[] = [
  { key: 'EDIT_RESULTS', hint: 'Approve changes to locked grades' },
  { key: 'MANAGE_STUDENTS', hint: 'Edit student records, scholarships' },
  { key: 'VIEW_REPORTS', hint: "Any class's terminal reports" },
  { key: 'MANAGE_FINANCES', hint: 'Fees and recording payments' },
  { key: 'MANAGE_ADMISSIONS', hint: 'Add students, entrance candidates' },
  { key: 'MANAGE_TRANSPORT', hint: 'Vehicles and their staff' },
  { key: 'MANAGE_HOSTEL', hint: 'Wards, rooms and allocations' },
  { key: 'MANAGE_LIBRARY', hint: 'Books and loans' },
  { key: 'MANAGE_LABORATORY', hint: 'Equipment and its units' },
  { key: 'MANAGE_HEALTH', hint: 'Sick bay visits' },
  { key: 'MANAGE_SECURITY', hint: 'Scan ID cards at the gate' },
  { key: 'GENERAL_SUPPORT', hint: 'Support requests' },
  { key: 'MONITOR_ATTENDANCE', hint: 'Accountability, attendance reports, alerts' },
  { key: 'MANAGE_SPORTS', hint: 'Run an interhouse sports meet' },
  { key: 'ACADEMIC_QUALITY', hint: 'Teaching quality for every class, observations' },
  { key: 'VIEW_AUDIT_LEDGER', hint: 'Read the accountability ledger (who changed what)' },
  { key: 'MANAGE_CONTINUITY', hint: 'Start, run and close School Continuity incidents' },
  {
    key: 'MANAGE_WEBSITE',
    hint: 'Edit and publish the school website, read its inbox (not its address or domains)',
  },
  {
    key: 'MANAGE_EXAMS',
    hint: 'Create and change exams and papers, review question sets, run the exam monitor (staff app)',
  },
];

export const DUTY_PERMISSION_OPTIONS: readonly { key: string; label: string; hint: string }[] = [
  {
    key: 'MANAGE_SECURITY',
    label: 'Scan ID cards at the gate',
    hint: 'Shows the Gate screen in their staff app.',
  },
  {
    key: 'MONITOR_ATTENDANCE',
    label: 'Monitor attendance',
    hint: 'Missed-lesson and absence alerts, and the attendance reports.',
  },
  {
    key: 'MANAGE_FINANCES',
    label: 'Record finance entries',
    hint: 'Invoices, payments and expenses.',
  },
  {
    key: 'MANAGE_SPORTS',
    label: 'Run interhouse sports',
    hint: 'Add athletes and enter results in Interhouse Sports.',
  },
  {
    key: 'ACADEMIC_QUALITY',
    label: 'Look after academic quality',
    hint: 'Teaching quality for every class, and lesson observations.',
  },
  {
    key: 'MANAGE_WEBSITE',
    label: 'Manage the website',
    hint: 'Edit and publish the school website and answer its inbox.',
  },
  {
    key: 'MANAGE_EXAMS',
    label: 'Manage exams',
    hint: 'Create and change exams and papers, review question sets and run the exam monitor in the staff app.',
  },
  { key: 'MANAGE_STUDENTS', label: 'Manage students', hint: '' },
  { key: 'MANAGE_ADMISSIONS', label: 'Manage admissions', hint: '' },
  { key: 'EDIT_RESULTS', label: 'Edit results', hint: '' },
  { key: 'VIEW_REPORTS', label: 'View reports', hint: '' },
  { key: 'MANAGE_TRANSPORT', label: 'Manage transport', hint: '' },
  { key: 'MANAGE_HOSTEL', label: 'Manage hostel', hint: '' },
  { key: 'MANAGE_LIBRARY', label: 'Manage library', hint: '' },
  { key: 'MANAGE_LABORATORY', label: 'Manage laboratory', hint: '' },
  { key: 'MANAGE_HEALTH', label: 'Manage health records', hint: '' },
  { key: 'GENERAL_SUPPORT', label: 'General support', hint: '' },
];
