// Rules of the outgoing change queue that need no database: ids, back-off and payload shapes.

const SERVER_ID = /^[0-9a-fA-F]{24}$/;

/** A non-empty id that is not a 24-hex-digit server id. */
export function isTempId(id: unknown): boolean {
  return typeof id === 'string' && id.length > 0 && !SERVER_ID.test(id);
}

const MAX_ERROR_LENGTH = 500;
export const ATTENTION_RETRIES = 5;
export const SENT_WINDOW_MS = 604_800_000;
export const DEFAULT_DEFER_REASON = 'Waiting for a related record.';
export const REMOTE_DELETE_MESSAGE = 'This record was deleted on another computer.';

/** Seconds before a change that failed transiently is sent again, by its earlier failures. */
export function backoffSeconds(retryCount: number | null | undefined): number {
  const n = retryCount ?? 0;
  if (n <= 0) return 60;
  if (n === 1) return 120;
  if (n === 2) return 300;
  if (n === 3) return 900;
  return 3_600;
}

const SERVER_REFERENCE_NAMES: Readonly<Record<string, string>> = {
  schoolId: 'school',
  sessionId: 'session',
  termId: 'term',
  cassId: 'cass',
  classId: 'class',
  teacherId: 'teacher',
  studentId: 'student',
  subjectId: 'subject',
  examId: 'exam',
  examTypeId: 'examType',
  staffId: 'staff',
  awardId: 'award',
  vehicleId: 'vehicle',
  patronId: 'patron',
  equipmentId: 'equipment',
  facilityId: 'facility',
  classTeacherId: 'classTeacher',
  classSectionId: 'classSection',
  questionId: 'question',
  terminalReportId: 'terminalReport',
  parentId: 'parent',
  reportedById: 'reportedBy',
  supervisorId: 'supervisor',
  driverId: 'driver',
  constraintId: 'constraint',
  basedOnId: 'basedOn',
  defaultTimetableId: 'defaultTimetable',
  roomFacilityId: 'roomFacility',
  eventId: 'event',
};

const has = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);

/**
 * Fields that are a record's own value in its own store, not a reference: a student's
 * `studentId` is the admission number, which the server keeps (and checks for duplicates)
 * under that name.
 */
const OWN_FIELDS: Readonly<Record<string, ReadonlySet<string>>> = {
  students: new Set(['studentId']),
};

/**
 * A record of `store` as the server expects it: reference ids under the server's reference
 * names.
 */
export function serverForm(
  store: string,
  record: Record<string, unknown>,
): Record<string, unknown> {
  const own = Object.prototype.hasOwnProperty.call(OWN_FIELDS, store) ? OWN_FIELDS[store] : null;
  const out: Record<string, unknown> = {};
  for (const [field, value] of Object.entries(record)) {
    if (own?.has(field)) {
      out[field] = value;
      continue;
    }
    const listed = SERVER_REFERENCE_NAMES[field];
    if (listed) {
      if (!has(record, listed)) out[listed] = value;
      continue;
    }
    if (field !== 'id' && field.length > 2 && field.endsWith('Id')) {
      const target = field.charAt(0).toLowerCase() + field.slice(1, -2);
      if (!has(record, target) && !has(out, target)) {
        out[target] = value;
        continue;
      }
    }
    out[field] = value;
  }
  return out;
}

/** An unsent update's payload overlaid field by field with a newer one. */
export function mergePayloads(
  older: unknown,
  newer: Record<string, unknown>,
): Record<string, unknown> {
  const base = typeof older === 'object' && older !== null && !Array.isArray(older) ? older : {};
  return { ...(base as Record<string, unknown>), ...newer };
}

export function truncateError(message: unknown): string {
  const text = message instanceof Error ? message.message : String(message);
  return text.slice(0, MAX_ERROR_LENGTH);
}

/**
 * Replaces an id wherever it stands whole inside a JSON value: a string equal to it (also as
 * a list element or an object value). Longer ids and free text that merely contain it stay.
 */
export function replaceWholeId(value: unknown, from: string, to: string): unknown {
  if (value === from) return to;
  if (Array.isArray(value)) return value.map((v) => replaceWholeId(v, from, to));
  if (typeof value === 'object' && value !== null) {
    const out: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(value)) out[k] = replaceWholeId(v, from, to);
    return out;
  }
  return value;
}

/** Whether a JSON value holds the id whole anywhere. */
export function containsWholeId(value: unknown, id: string): boolean {
  if (value === id) return true;
  if (Array.isArray(value)) return value.some((v) => containsWholeId(v, id));
  if (typeof value === 'object' && value !== null) {
    return Object.values(value).some((v) => containsWholeId(v, id));
  }
  return false;
}
