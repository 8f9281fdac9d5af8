// The store catalogue: which table or view each store name reads and writes, which stores carry
// envelopes per role, and how each table's columns are treated. Every module of the local
// database reads these lists from here; the stores themselves, with their tables and sealing,
// come from their declarations in the shared package.

import { SEALED_STORES_BY_ROLE, STORE_TABLES } from '@tvh/common/stores/storeCatalogue';
import { STORE_SHAPES } from '@tvh/common/stores/storeKeys';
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

/** Columns that stay NULL in a row carrying an envelope: their values live only inside it. */
export const SENSITIVE_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  attendance: ['reason'],
  id_card_cache: ['data'],
  lesson_note_files: ['data'],
  schools: ['address', 'location', 'api_access', 'feedback'],
  teachers: [
    'address',
    'documents',
    'address_coordinates',
    'performance_reviews',
    'emergency_contact',
    'bank_details',
    'valid_id',
    'certifications',
    'assigned_duties',
    'permissions',
    'effective_permissions',
    'push_subscriptions',
    'qualifications',
  ],
  non_teaching_staff: [
    'address',
    'address_coordinates',
    'documents',
    'emergency_contact',
    'bank_details',
    'valid_id',
    'certifications',
    'assigned_duties',
    'permissions',
    'effective_permissions',
    'push_subscriptions',
    'assigned_equipment',
    'license',
  ],
  students: [
    'address',
    'guardians',
    'health_info',
    'documents',
    'transportation',
    'hobbies',
    'notes',
    'infractions',
    'awards',
  ],
  terminal_reports: [
    'stats',
    'affective_areas',
    'psychomotor_skills',
    'cognitive_skills',
    'extracurriculars',
    'attendance_summary',
    'remarks',
  ],
  grade_records: ['submitted_answers', 'ai_answers'],
  assignments: ['instructions', 'questions', 'resources'],
  payments: ['fee_breakdown'],
};

/**
 * Record fields whose column has another name but still holds JSON: the mapping treats the
 * field itself as a JSON field.
 */
export const JSON_FIELD_ALIASES: Readonly<Record<string, readonly string[]>> = {
  teachers: ['subjects'],
  terms: ['cass'],
};

/** JSON columns written whole: objects inside their arrays are not reduced to ids. */
export const WHOLE_JSON_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  clubs: ['leadership_team', 'membership'],
  sessions: ['term_ids'],
  continuity_incidents: ['checklist', 'log', 'affected'],
  // A set's sections are its questions, not references to other records.
  questions: ['sections'],
  // A report's subject entries are its own content (each names its subject by `id` too).
  weekly_reports: ['academic_progress'],
  // A note's flags are the administrator's comments on it, kept whole.
  lesson_notes: ['flags'],
  // An assignment's questions, grade entries and submissions are its own content, each with
  // its own id: reduced to ids, the copy kept on this computer would lose them.
  assignments: ['questions', 'grade_entries', 'submissions'],
  // A ballot's nominees, result and vote records carry their own ids: reduced to ids, a
  // session kept here would lose who stood, who won and the tallies.
  vote_sessions: ['nominees', 'result', 'vote_records'],
};

/** Per table: record field → column, where the column is not the field in snake_case. */
export const FIELD_RENAMES: Readonly<Record<string, Readonly<Record<string, string>>>> = {
  teachers: {
    subjects: 'subject_ids',
    questions: 'question_ids',
    teachingAids: 'teaching_aid_ids',
  },
  clubs: {
    members: 'member_ids',
    activities: 'achievements',
    staffInCharge: 'patron_id',
    leader: 'leader_id',
  },
  teaching_aids: { fileUrl: 'url', gradeLevel: 'class_level', uploadedBy: 'teacher_id' },
  daily_reports: { class: 'class_ids', teacher: 'teacher_ids' },
  students: {
    subjects: 'subject_ids',
    assignments: 'assignment_ids',
    attendances: 'attendance_ids',
    extracurriculars: 'extracurricular_ids',
    grades: 'grade_ids',
    midTermReports: 'mid_term_report_ids',
    payments: 'payment_ids',
    scholarships: 'scholarship_ids',
    teachers: 'teacher_ids',
    graduatingSession: 'graduating_session_id',
    terminalReports: 'terminal_report_ids',
    weeklyReports: 'weekly_report_ids',
  },
  classes: { sections: 'section_ids' },
  class_sections: {
    assignments: 'assignment_ids',
    attendances: 'attendance_ids',
    dailyReports: 'daily_report_ids',
    timetables: 'timetable_ids',
    classTeacher: 'class_teacher_id',
    teachers: 'teacher_ids',
  },
  questions: { grades: 'grade_ids' },
  terms: { cass: 'cass_ids' },
  assignments: { class: 'class_id' },
  non_teaching_staff: {
    attendanceRecords: 'attendance_record_ids',
    performanceReviews: 'performance_review_ids',
    nonTeachingRole: 'role',
    subordinates: 'subordinate_ids',
  },
  terminal_reports: {
    classTeacher: 'class_teacher_id',
    extracurricularActivities: 'extracurriculars',
    attendance: 'attendance_summary',
  },
  mid_term_reports: { overallGPA: 'overall_gpa' },
  wards: { warden: 'warden_id', assistantWardens: 'assistant_warden_ids' },
  rooms: { ward: 'ward_id' },
  room_allocations: { room: 'room_id', ward: 'ward_id' },
  duty_rosters: { ward: 'ward_id' },
  activity_schedules: { ward: 'ward_id', conductedBy: 'conducted_by_id' },
  book_loans: { book: 'book_id' },
  vehicle_movements: { timestamp: 'timestamp_val' },
  staff_movement_logs: { timestamp: 'timestamp_val' },
  grade_records: { terminalReport: 'terminal_report_id' },
  subjects: { subjectAssignments: 'subject_assignment_ids' },
  sessions: { terms: 'term_ids' },
  timetables: { constraints: 'schedule' },
  teacher_availability: { availability: 'availability' },
  facilities: { group: 'group_name' },
  exams: { event: 'event_id', types: 'type_ids' },
  exam_types: { questions: 'question_ids', event: 'event_id', invigilators: 'invigilator_ids' },
  policies: { order: 'sort_order' },
};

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

/** The local column a record field is written to, where it is not the field in snake_case. */
export function columnOfField(table: string, field: string): string {
  const snake = toSnake(field);
  return FIELD_RENAMES[table]?.[field] || (REFERENCE_COLUMNS[snake] ?? snake);
}

/** JSON columns of the tables only this computer keeps, which no store's shape describes. */
const LOCAL_TABLE_JSON_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  class_attendance: ['record_ids'],
  grades: ['cass_scores'],
  id_card_cache: ['data'],
  question_categories: ['sections', 'reasons', 'grade_ids'],
  question_sets: ['sections', 'comments', 'grade_ids'],
  school_health_reports: ['data'],
  timetable_constraint_grids: ['constraints'],
  timetable_constraint_meta: ['teacher_availability_ids', 'shared_facilities'],
};

/**
 * Table columns holding JSON text: a declared store's are its shape's JSON fields. A text in
 * any other table column reads back as text. The JSON columns of views are read from the views'
 * own SQL (viewJsonColumns.ts).
 */
export const TABLE_JSON_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  ...LOCAL_TABLE_JSON_COLUMNS,
  ...Object.fromEntries(
    [...STORE_SHAPES].map(([table, shape]) => [
      table,
      Object.entries(shape.fields)
        .filter(([, field]) => field.type.kind === 'json')
        .map(([name]) => columnOfField(table, name)),
    ]),
  ),
};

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

export const REQUIRED_FIELDS: Readonly<Record<string, readonly string[]>> = {
  students: ['id', 'firstName', 'lastName'],
  staff: ['id', 'email', 'role'],
  teachers: ['id', 'email', 'role'],
  payments: ['id', 'studentId', 'amount'],
  invoices: ['id', 'studentId', 'totalAmount'],
  expenses: ['id', 'amount'],
  scholarships: ['id', 'studentId'],
  classes: ['id'],
  subjects: ['id'],
  sessions: ['id'],
  exams: ['id'],
  class_sections: ['id', 'classId'],
  terms: ['id', 'sessionId'],
  attendance: ['id', 'studentId'],
  grades: ['id', 'studentId'],
  assignments: ['id', 'classId'],
};

export const NUMERIC_FIELDS: Readonly<Record<string, readonly string[]>> = {
  payments: ['amount'],
  invoices: ['totalAmount'],
  expenses: ['amount'],
  grades: ['score', 'total'],
  students: ['age'],
  staff: ['salary'],
  teachers: ['experienceYears', 'salary'],
};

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

/** Record fields holding a day, stored as the ISO timestamp of the day's midnight UTC. */
export const DAY_FIELDS: Readonly<Record<string, readonly string[]>> = {
  attendance: ['date'],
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
