// What every computer's local table of a store it pulls can hold: the fields its NOT NULL columns need
// and the fields its UNIQUE indexes keep once. The page checks a record against it before it
// writes one, and the school server refuses a write that breaks it, so the server never keeps a
// record that a computer's pull could not store. A test compares this table with the local
// schema, so a column that becomes required or unique cannot go unchecked on the server.
//
// Fields are record fields as the page and the server exchange them (a reference may travel as
// `wardId` or as `ward`, an id or an object with one). A computer holds one school, so every key
// is read within the school: a column `school_id` in a local index is left out here.

export interface UniqueKey {
  readonly fields: readonly string[];
  /** The refusal's words, from the record that would be the key's second holder. */
  readonly taken?: (record: Readonly<Record<string, unknown>>) => string;
}

export type RequiredField = string | readonly string[];

export interface StoreKeys {
  /**
   * Fields a stored record may never be without. A list names the ways a record may carry the
   * one value (`assignedTo.model` is read into the same column as `assignedToModel`).
   */
  readonly required?: readonly RequiredField[];
  readonly unique?: readonly UniqueKey[];
}

const key = (...fields: string[]): UniqueKey => ({ fields });

export const STORE_KEYS: Readonly<Record<string, StoreKeys>> = {
  activity_schedules: { required: ['title', 'date'] },
  announcements: { required: ['message'] },
  assignments: { required: ['title'] },
  attendance: { required: ['studentId', 'date'], unique: [key('studentId', 'date')] },
  awards: {
    required: ['title', 'description', 'category'],
    unique: [{ fields: ['title'], taken: () => 'An award with this title already exists.' }],
  },
  book_loans: { required: ['bookId', 'borrower', 'dateBorrowed', 'dueDate'] },
  cass: { required: ['percentage'], unique: [key('termId', 'name')] },
  class_sections: {
    required: ['classId'],
    unique: [
      {
        fields: ['classId', 'section'],
        taken: (r) => `Section ${String(r.section)} already exists in this class.`,
      },
    ],
  },
  classes: { required: ['name'] },
  clubs: { required: ['name'] },
  daily_reports: { required: ['date'] },
  disciplinary_records: { required: [['type', 'category'], 'title'] },
  duty_rosters: { required: ['wardId', 'staffId', 'date'] },
  equipment: { required: ['name'] },
  equipment_assignments: {
    required: ['equipmentId', ['assignedToModel', 'assignedTo.model'], 'quantity'],
  },
  equipment_units: { required: ['parentId'] },
  events: { required: ['title', 'description', 'type', 'category', 'startDate'] },
  exam_access_codes: { required: ['code', 'examTypeId'], unique: [key('code')] },
  exam_types: {
    required: ['examId', 'type'],
    unique: [{ fields: ['examId', 'type'], taken: () => 'Type name already exists.' }],
  },
  exams: {
    required: ['sessionId', 'termId', 'name'],
    unique: [
      {
        fields: ['termId', 'name'],
        taken: (r) => `An assessment named "${String(r.name)}" already exists in this term.`,
      },
    ],
  },
  expenses: { required: ['amount'] },
  facilities: {
    required: ['name'],
    unique: [
      { fields: ['name'], taken: (r) => `A facility named ${String(r.name)} already exists.` },
    ],
  },
  grade_records: {
    unique: [key('studentId', 'subjectId', 'questionId', 'cassId', 'termId', 'type')],
  },
  invoices: { required: ['studentId', 'totalAmount'] },
  library_books: { required: ['title'] },
  maintenance_logs: {
    required: [
      ['itemType', 'ref.model'],
      ['itemTypeRef', 'itemType', 'ref.model'],
      ['itemId', 'ref.id'],
      'issue',
    ],
  },
  mid_term_reports: { unique: [key('studentId', 'termId')] },
  non_teaching_staff: {
    // The role travels as `nonTeachingRole` in the staff member's own answers and as `role`
    // in the administrator's; the page keeps both in one column.
    required: ['firstName', 'lastName', 'email', ['role', 'nonTeachingRole'], 'roleCategory'],
    unique: [key('email')],
  },
  payments: { required: ['studentId', 'amount'], unique: [key('receiptNumber')] },
  policies: { required: ['category', 'title', 'contentType'] },
  room_allocations: { required: ['roomId', 'wardId', 'studentId', 'dateAllocated'] },
  rooms: { required: ['wardId', 'roomNumber'] },
  scheme_of_work_weeks: { required: ['schemeOfWorkId'] },
  scholarships: { required: ['studentId', 'name', 'amount'] },
  schools: { required: ['email'], unique: [key('email')] },
  sessions: {
    unique: [
      {
        fields: ['year'],
        taken: (r) => `A session for ${String(r.year)}/${Number(r.year) + 1} already exists.`,
      },
    ],
  },
  staff_attendance: { required: ['staffId', 'date'], unique: [key('staffId', 'date')] },
  staff_movement_logs: { required: ['staffId', 'date', 'timestamp', 'eventType'] },
  student_exam_sessions: {
    required: ['studentId', 'examId', 'examTypeId'],
    unique: [key('studentId', 'examTypeId', 'attemptNumber')],
  },
  students: {
    required: ['studentId', 'firstName', 'lastName'],
    unique: [
      {
        fields: ['studentId'],
        taken: (r) => `A student with student id "${String(r.studentId)}" already exists.`,
      },
    ],
  },
  subjects: {
    required: ['name'],
    unique: [
      { fields: ['name'], taken: (r) => `A subject named ${String(r.name)} already exists.` },
    ],
  },
  teacher_availability: { required: ['teacherId'] },
  teachers: {
    required: ['firstName', 'lastName', 'email'],
    unique: [{ fields: ['email'], taken: () => 'An account with this email already exists.' }],
  },
  teaching_aids: { required: ['title', ['fileUrl', 'url']] },
  terminal_reports: { unique: [key('studentId', 'termId')] },
  terms: { unique: [key('sessionId', 'name')] },
  transportation: { required: ['registrationNumber', 'seatingCapacity'] },
  trip_sessions: { required: ['vehicleId', 'startTime'] },
  vehicle_assignments: { required: ['vehicleId', 'staffId'] },
  vehicle_movements: { required: ['vehicleId', 'event', 'timestamp'] },
  vote_sessions: { required: ['decidedBy', 'initiatedBy'] },
  wards: { required: ['name'] },
  weekly_reports: {
    required: ['weekStart', 'weekEnd'],
    unique: [key('studentId', 'termId', 'weekEnd')],
  },
};

/** A reference's id: an object's `id` (or `_id`), any other value as it is. */
function idOf(value: unknown): unknown {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return value;
  const obj = value as Record<string, unknown>;
  return obj.id ?? obj._id ?? null;
}

/**
 * The record's value of a key field, or null when it has none. A reference field (`wardId`) is
 * also read from the reference it names (`ward`, an id or an object carrying one).
 */
export function keyFieldValue(record: Readonly<Record<string, unknown>>, field: string): unknown {
  const dot = field.indexOf('.');
  if (dot > 0) {
    const outer = record[field.slice(0, dot)];
    if (!outer || typeof outer !== 'object') return null;
    return keyFieldValue(outer as Record<string, unknown>, field.slice(dot + 1));
  }
  const own = record[field];
  if (own !== null && own !== undefined) return idOf(own);
  if (field !== 'id' && field.length > 2 && field.endsWith('Id')) {
    const ref = idOf(record[field.slice(0, -2)]);
    if (ref !== null && ref !== undefined) return ref;
  }
  return null;
}

/** The names of a required field: the first is the one a refusal names. */
export const requiredFieldNames = (field: RequiredField): readonly string[] =>
  typeof field === 'string' ? [field] : field;

/** The required fields of the store the record lacks, in the table's order, each by its name. */
export function missingRequiredFields(
  store: string,
  record: Readonly<Record<string, unknown>>,
): string[] {
  return (STORE_KEYS[store]?.required ?? [])
    .map(requiredFieldNames)
    .filter((names) => names.every((f) => keyFieldValue(record, f) === null))
    .map((names) => names[0]);
}

/**
 * The record's value of each unique key of the store, as one text per key; a key with a part
 * missing is left out (a local index keeps any number of rows with a part empty).
 */
export function uniqueKeyValues(
  store: string,
  record: Readonly<Record<string, unknown>>,
): { key: UniqueKey; value: string }[] {
  const out: { key: UniqueKey; value: string }[] = [];
  for (const k of STORE_KEYS[store]?.unique ?? []) {
    const parts = k.fields.map((f) => keyFieldValue(record, f));
    if (parts.some((p) => p === null)) continue;
    // As a local index compares them: 2024 and "2024" are one year to the page's table.
    out.push({
      key: k,
      value: JSON.stringify(parts.map((p) => (typeof p === 'object' ? p : String(p)))),
    });
  }
  return out;
}

/** A field's name in words: `wardId` → "ward id". */
export const fieldInWords = (field: string): string =>
  field.replace(/([a-z0-9])([A-Z])/g, '$1 $2').toLowerCase();

/** Why a second record may not hold the key, in the refusal's words. */
export function keyTakenMessage(key: UniqueKey, record: Readonly<Record<string, unknown>>): string {
  if (key.taken) return key.taken(record);
  return `Another record already has this ${key.fields.map(fieldInWords).join(' and ')}.`;
}
