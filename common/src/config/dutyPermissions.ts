// The permissions a weekly duty may grant for the time it runs, in the form's order, each with
// the label and hint the duty screens show. The server checks duty grants against the same list.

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
