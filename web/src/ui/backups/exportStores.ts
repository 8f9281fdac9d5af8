// What the data export writes: the stores in file order with their README labels, and the
// fields that never become columns.

export const EXPORT_STORES: readonly (readonly [store: string, label: string])[] = [
  ['students', 'Students'],
  ['classes', 'Classes'],
  ['class_sections', 'Class sections'],
  ['subjects', 'Subjects'],
  ['subject_assignments', 'Subject assignments'],
  ['sessions', 'Sessions'],
  ['terms', 'Terms'],
  ['teachers', 'Teachers'],
  ['non_teaching_staff', 'Non-teaching staff'],
  ['attendance', 'Attendance'],
  ['grade_records', 'Scores'],
  ['terminal_reports', 'Terminal reports'],
  ['mid_term_reports', 'Mid-term reports'],
  ['weekly_reports', 'Weekly reports'],
  ['disciplinary_records', 'Disciplinary records'],
  ['timetables', 'Timetables'],
  ['assignments', 'Assignments'],
  ['payments', 'Payments'],
  ['invoices', 'Bills'],
  ['expenses', 'Expenses'],
];

/** Keys, ciphertext and bookkeeping: never written to a file anyone can open. */
export const EXPORT_PRIVATE_FIELDS: ReadonlySet<string> = new Set([
  'encPayload',
  'dekIv',
  'dekCipher',
  'isDirty',
  '_decryptionFailed',
  'password',
  'resetToken',
  'resetTokenExpiry',
]);
