import { isServerId } from '../ids.js';
import type { Json, RecordData } from '../records.js';

/**
 * Fields that hold a reference to another record in the form in which clients send changes
 * (their `<x>Id` fields renamed to `<x>`), plus references the record selections name. The
 * school is not among them: the server sets it from the caller.
 */
const REFERENCE_FIELDS = new Set([
  'session',
  'term',
  'cass',
  'class',
  'teacher',
  'student',
  'subject',
  'exam',
  'examType',
  'staff',
  'award',
  'vehicle',
  'patron',
  'equipment',
  'facility',
  'classTeacher',
  'classSection',
  'question',
  'terminalReport',
  'parent',
  'reportedBy',
  'supervisor',
  'driver',
  'constraint',
  'basedOn',
  'defaultTimetable',
  'roomFacility',
  'event',
  'ward',
  'room',
  'book',
  'invoice',
  'club',
  'leader',
  'warden',
  'uploadedBy',
  'conductedBy',
  'staffInCharge',
  'graduatingSession',
  'externalExamType',
  'schemeOfWork',
  'schemeOfWorkWeek',
  'sourceTimetable',
]);

/**
 * Fields a store keeps as its own values though they carry a reference's name. A student's
 * `studentId` is its admission number (older clients sent it as `student`); a vehicle
 * movement's `event` is what the vehicle did ("DEPARTURE"), not a school event. Read as a
 * reference, a plain word would make the change wait for a record that never comes.
 */
const VALUE_FIELDS: Record<string, readonly string[]> = {
  students: ['studentId', 'student'],
  vehicle_movements: ['event'],
};

/**
 * A value that stands for a record not yet known to the server. Free text (names, admission
 * numbers with slashes or blanks) is never mistaken for one.
 */
function isTemporaryId(value: unknown): value is string {
  return typeof value === 'string' && value !== '' && !isServerId(value) && /^[\w-]+$/.test(value);
}

export type ReferenceOutcome =
  | { ok: true; data: RecordData }
  | { ok: false; field: string; tempId: string };

/**
 * Rewrites temporary-id references that are already mapped to real ids. The first reference
 * whose record has not reached the server yet makes the change wait.
 */
export function rewriteReferences(
  store: string,
  data: RecordData,
  lookup: (tempId: string) => string | null,
): ReferenceOutcome {
  const out: RecordData = { ...data };
  for (const [field, value] of Object.entries(data)) {
    if (VALUE_FIELDS[store]?.includes(field) || field === 'school' || field === 'schoolId')
      continue;
    if (REFERENCE_FIELDS.has(field) || (field.length > 2 && field.endsWith('Id'))) {
      if (!isTemporaryId(value)) continue;
      const real = lookup(value);
      if (!real) return { ok: false, field, tempId: value };
      out[field] = real;
    } else if (field.length > 3 && field.endsWith('Ids') && Array.isArray(value)) {
      const list: Json[] = [];
      for (const item of value) {
        if (!isTemporaryId(item)) {
          list.push(item);
          continue;
        }
        const real = lookup(item);
        if (!real) return { ok: false, field, tempId: item };
        list.push(real);
      }
      out[field] = list;
    }
  }
  return { ok: true, data: out };
}
