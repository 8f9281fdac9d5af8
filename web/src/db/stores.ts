// The store catalogue: which table or view each store name reads and writes, which stores carry
// envelopes per role, and how each table's columns are treated. Every module of the local
// database reads these lists from here; the stores themselves, with their tables and sealing,
// come from their declarations in the shared package.

import { SEALED_STORES_BY_ROLE, STORE_TABLES } from '@tvh/common/stores/storeCatalogue';
import { TABLE_SHAPES } from '@tvh/common/stores/storeKeys';
import type { FieldShape } from '@tvh/common/stores/storeShape';
import { toSnake } from './naming';

const VIEW_STORES = [
  'activity_schedules_with_details',
  'assignments_with_details',
  'attendance_with_details',
  'award_assignments_with_details',
  'book_loans_with_details',
  'class_sections_with_details',
  'classes_with_sections',
  'clubs_with_patron',
  'disciplinary_records_with_details',
  'disciplinary_records_with_student',
  'duty_rosters_with_details',
  'equipment_assignments_with_details',
  'equipment_with_units',
  'exam_types_with_questions',
  'exams_with_event',
  'exams_with_types',
  'expenses_with_details',
  'facilities_with_details',
  'grade_records_with_details',
  'invoices_with_details',
  'library_books_with_details',
  'mid_term_reports_with_details',
  'non_teaching_staff_with_details',
  'payments_with_details',
  'questions_with_details',
  'room_allocations_with_details',
  'rooms_with_details',
  'sessions_with_terms',
  'sessions_with_terms_and_cass',
  'staff',
  'staff_attendance_with_details',
  'student_academic_stats',
  'student_exam_sessions_with_details',
  'student_grade_trends',
  'student_payments',
  'students_with_class',
  'subject_assignments_with_details',
  'subjects_with_assignments',
  'subjects_with_teachers',
  'teacher_full_profile',
  'teachers_with_availability',
  'teaching_aids_with_details',
  'terminal_reports_with_details',
  'terms_with_cass',
  'timetable_constraints_with_details',
  'timetables_with_details',
  'transportation_with_details',
  'trip_sessions_with_details',
  'vehicle_assignments_with_details',
  'vehicle_movements_with_vehicle',
  'vote_sessions_with_details',
  'wards_with_details',
  'weekly_reports_with_details',
] as const;

/** Store name → [table or view, key column]. Reads by id and writes always use `id`. */
export const STORE_MAP: Readonly<Record<string, readonly [string, string]>> = Object.freeze({
  ...Object.fromEntries([...STORE_TABLES].map(([store, table]) => [store, [table, 'id'] as const])),
  ...Object.fromEntries(VIEW_STORES.map((v) => [v, [v, 'id'] as const])),
  student_risk_scores: ['student_risk_scores', 'student_id'],
  student_risk_summary: ['student_risk_summary', 'student_id'],
  scholarships_with_details: ['scholarships_with_details', 'id'],
});

export const ADMIN_ENCRYPTED_STORES: readonly string[] = SEALED_STORES_BY_ROLE.admin;
export const TEACHER_ENCRYPTED_STORES: readonly string[] = SEALED_STORES_BY_ROLE.teacher;
export const STAFF_ENCRYPTED_STORES: readonly string[] =
  SEALED_STORES_BY_ROLE['non-teaching-staff'];

/** A field whose snake_case name is a reference name is stored in its `<name>_id` column. */
export const REFERENCE_COLUMNS: Readonly<Record<string, string>> = {
  school: 'school_id',
  class: 'class_id',
  class_section: 'class_section_id',
  teacher: 'teacher_id',
  student: 'student_id',
  invoice: 'invoice_id',
  term: 'term_id',
  session: 'session_id',
  subject: 'subject_id',
  parent: 'parent_id',
  exam: 'exam_id',
  exam_type: 'exam_type_id',
  external_exam_type: 'external_exam_type_id',
  award: 'award_id',
  staff: 'staff_id',
  room_facility: 'room_facility_id',
  question: 'question_id',
  cass: 'cass_id',
  terminal_report: 'terminal_report_id',
  vehicle: 'vehicle_id',
  patron: 'patron_id',
  supervisor: 'supervisor_id',
  availability: 'availability_id',
  based_on: 'based_on_id',
  constraint: 'constraint_id',
  location_ref: 'location_id',
  default_timetable: 'default_timetable_id',
  driver: 'driver_id',
  equipment: 'equipment_id',
  facility: 'facility_id',
  club: 'club_id',
  attendance: 'attendance_id',
  scheme_of_work_week: 'scheme_of_work_week_id',
};

/** Per table: each record field its shape names another way, with the field whose column it is. */
const FIELDS_NAMED_OTHERWISE: ReadonlyMap<string, ReadonlyMap<string, string>> = new Map(
  [...TABLE_SHAPES].map(([table, shape]) => {
    const named = new Map<string, string>();
    for (const [name, field] of Object.entries(shape.fields)) {
      // A reference may come as the record it names (`ward` for `wardId`).
      if (name.length > 2 && name.endsWith('Id')) named.set(name.slice(0, -2), name);
      for (const other of field.alsoAs ?? []) if (!other.includes('.')) named.set(other, name);
    }
    for (const name of Object.keys(shape.fields)) named.delete(name);
    return [table, named];
  }),
);

/** The local column a record field is written to, where it is not the field in snake_case. */
export function columnOfField(table: string, field: string): string {
  const shape = TABLE_SHAPES.get(table);
  const own = shape?.fields[field];
  if (own?.column) return own.column;
  const named = own ? undefined : FIELDS_NAMED_OTHERWISE.get(table)?.get(field);
  if (named) return columnOfField(table, named);
  const snake = toSnake(field);
  return REFERENCE_COLUMNS[snake] ?? snake;
}

/**
 * Table columns holding JSON text: a declared store's are its shape's JSON fields. A text in
 * any other table column reads back as text. The JSON columns of views are read from the views'
 * own SQL (viewJsonColumns.ts).
 */
export const TABLE_JSON_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  // The per-class roll is no store: only its summary view reads it.
  class_attendance: ['record_ids'],
  ...Object.fromEntries(
    [...TABLE_SHAPES].map(([table, shape]) => [
      table,
      Object.entries(shape.fields)
        .filter(([, field]) => field.type.kind === 'json')
        .map(([name]) => columnOfField(table, name)),
    ]),
  ),
};

/** Each table's fields of one kind, as the names of their columns or as field names. */
function fieldsWhere(
  keep: (field: FieldShape) => boolean,
  as: 'column' | 'field',
): Readonly<Record<string, readonly string[]>> {
  return Object.fromEntries(
    [...TABLE_SHAPES].flatMap(([table, shape]) => {
      const names = Object.entries(shape.fields)
        .filter(([, field]) => keep(field))
        .map(([name]) => (as === 'column' ? columnOfField(table, name) : name));
      return names.length ? [[table, names]] : [];
    }),
  );
}

/** JSON columns written whole: objects inside their arrays are not reduced to ids. */
export const WHOLE_JSON_COLUMNS = fieldsWhere((field) => !!field.whole, 'column');

/** Record fields holding a day, stored as the ISO timestamp of the day's midnight UTC. */
export const DAY_FIELDS = fieldsWhere((field) => !!field.day, 'field');

/** Columns that stay NULL in a row carrying an envelope: their values live only inside it. */
export const SENSITIVE_COLUMNS = fieldsWhere((field) => !!field.sealed, 'column');

/** Server-only and bookkeeping fields removed from every record before it is written. */
export const NEVER_WRITTEN_FIELDS: readonly string[] = [
  'password',
  'resetToken',
  'resetTokenExpiry',
  'reset_token',
  'reset_token_expiry',
  '__v',
  '__typename',
  'deletedAt',
  'deleted_at',
  'deleted_At',
  '_deleted',
  'storeName',
];

/** Views that show columns of a table whose store may be encrypted, with those tables in order. */
export const VIEWS_OVER_ENCRYPTED: Readonly<Record<string, readonly string[]>> = {
  teacher_full_profile: ['teachers'],
  non_teaching_staff_with_details: ['non_teaching_staff'],
  staff: ['teachers', 'non_teaching_staff'],
  students_with_class: ['students'],
  attendance_with_details: ['attendance'],
  assignments_with_details: ['assignments'],
  grade_records_with_details: ['grade_records'],
  terminal_reports_with_details: ['terminal_reports'],
};

/** The only columns `getByField` accepts: keys and indexed fields. */
export const GET_BY_FIELD_COLUMNS: ReadonlySet<string> = new Set([
  'id',
  'school_id',
  'class_id',
  'teacher_id',
  'student_id',
  'term_id',
  'session_id',
  'subject_id',
  'exam_id',
  'staff_id',
  'is_dirty',
  'updated_at',
  'name',
  'email',
  'status',
  'role',
  'staff_type',
  'is_active',
  'employment_type',
  'class_section_id',
]);

/** Tables `replaceTempId` never rewrites: the queue is handled on its own. */
export const TEMP_ID_SKIPPED_TABLES: ReadonlySet<string> = new Set([
  'sync_log',
  'sync_log_refs',
  'kek_store',
  'last_sync',
]);

/** The table or view of a store; fails for a name outside the map. */
export function objectOf(store: string): string {
  const entry = Object.prototype.hasOwnProperty.call(STORE_MAP, store) ? STORE_MAP[store] : null;
  if (!entry) throw new Error(`Unknown store: "${store}". Add it to STORE_MAP.`);
  return entry[0];
}

/** The table or view of a store, or the name itself for an unknown store. */
export function tableNameOf(store: string): string {
  return Object.prototype.hasOwnProperty.call(STORE_MAP, store) ? STORE_MAP[store][0] : store;
}
