import { STORE_LABELS } from '@tvh/common/stores/storeCatalogue';

// What the data export writes: the stores in file order with their README labels (the labels
// people read everywhere else), and the fields that never become columns.

const EXPORT_ORDER: readonly string[] = [
  'students',
  'classes',
  'class_sections',
  'subjects',
  'subject_assignments',
  'sessions',
  'terms',
  'teachers',
  'non_teaching_staff',
  'attendance',
  'grade_records',
  'terminal_reports',
  'mid_term_reports',
  'weekly_reports',
  'disciplinary_records',
  'timetables',
  'assignments',
  'payments',
  'invoices',
  'expenses',
];

function exportLabelOf(store: string): string {
  const label = STORE_LABELS.get(store);
  if (label === undefined) throw new Error(`The exported store ${store} declares no label`);
  return label;
}

export const EXPORT_STORES: readonly (readonly [store: string, label: string])[] = EXPORT_ORDER.map(
  (store) => [store, exportLabelOf(store)] as const,
);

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
