// Where a student's mark of the day came from, in the words the school uses for it. The class
// register and the attendance reports both show these.

export const STUDENT_ATTENDANCE_SOURCE_LABELS: Readonly<Record<string, string>> = {
  TEACHER: 'Class register',
  GATE_QR: 'Gate scan',
  DEVICE: 'Kiosk',
  ADMIN_OVERRIDE: 'Admin',
  SYSTEM: 'Auto-marked absent',
  UNKNOWN: 'Older records',
};

/** The label of a record's source; a source without one is shown as it is. */
export function attendanceSourceLabel(source: string | null | undefined): string {
  if (!source) return '';
  return Object.prototype.hasOwnProperty.call(STUDENT_ATTENDANCE_SOURCE_LABELS, source)
    ? STUDENT_ATTENDANCE_SOURCE_LABELS[source]
    : source;
}

const SCANNED_SOURCES = ['GATE_QR', 'DEVICE'];
const ARRIVED_STATUSES = ['PRESENT', 'LATE'];

/** A card scan that let the student in: only an administrator may change such a mark. */
export function isGateLocked(record: { source?: string | null; status?: string | null }): boolean {
  return (
    SCANNED_SOURCES.includes(record.source ?? '') && ARRIVED_STATUSES.includes(record.status ?? '')
  );
}
