// The permissions a staff record can hold, in the editor's order.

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
