// Which server operations keep each local store in step, per role, in sync order.
//
// Plain data on purpose: the devserver imports this module to know which store every
// operation reads and writes, so it must not pull in GraphQL or any browser code.
// The server's schema fixes every name. Almost all follow from one stem per store
// (`Get<Stem>Changes` answering under `get<Stem>Changes`, `Sync<Stem>` under `sync<Stem>`), so
// the tables below give the stem and spell out only what differs: the plain read a store's
// `fetch` uses, pull-only stores, and the one store whose names follow no pattern.

import type { RoleKey } from '../config/roles';

export interface StoreOperations {
  /** Local store name, also sent as `storeName` in every pull and push. */
  readonly store: string;
  /** Pull query (`$input: SyncInput!`). */
  readonly pull: string;
  /** Result field of the pull query. */
  readonly pullField: string;
  /** Push mutation (`$input: SyncMutationInput!`), or null for a pull-only store. */
  readonly push: string | null;
  /** Result field of the push mutation, or null for a pull-only store. */
  readonly pushField: string | null;
  /** Plain read used by `fetch`, or null when `fetch` sends the pull query. */
  readonly read: string | null;
  /** Field under which `fetch` reads its records: the field of the operation actually sent. */
  readonly readField: string;
}

export interface PlainRead {
  readonly operation: string;
  readonly field: string;
  /** Type of the `$input` variable, exactly as the server declares it. */
  readonly inputType: string;
}

/** Pulls whose `items` is one JSON value rather than a selection of fields. */
export const JSON_ITEM_PULLS: readonly string[] = [
  'GetAdminLessonNoteChanges',
  'GetAdminLessonSummaryChanges',
  'GetAdminLessonKeyPointsChanges',
  'GetAdminSchemeOfWorkWeekChanges',
  'GetAdminPeriodAttendanceChanges',
  'GetAdminStaffDutyChanges',
  'GetContinuityIncidentChanges',
  'GetTeacherSchemeOfWorkWeekChanges',
];

/** The subscription through which the server names stores that changed for a school. */
export const STORE_NOTICE = {
  operation: 'OnStoresChanged',
  field: 'storesChanged',
} as const;

/** Name of the fragment every push mutation spreads, and the type it is declared on. */
export const SYNC_RESULT_FRAGMENT = {
  name: 'SyncResult',
  onType: 'SyncMutationResult',
} as const;

export const PLAIN_READS: readonly PlainRead[] = [
  { operation: 'GetSubjects', field: 'subjects', inputType: 'SubjectQueryInput!' },
  { operation: 'GetSessions', field: 'sessions', inputType: 'SessionQueryInput' },
  { operation: 'GetTerms', field: 'terms', inputType: 'TermQueryInput' },
  { operation: 'GetCasses', field: 'casses', inputType: 'CassQueryInput' },
  { operation: 'GetStudents', field: 'students', inputType: 'StudentQueryInput!' },
  { operation: 'GetTeachers', field: 'teachers', inputType: 'TeacherQueryInput!' },
  {
    operation: 'GetTeacherAvailabilities',
    field: 'teacherAvailabilities',
    inputType: 'TeacherQueryInput!',
  },
  { operation: 'GetClasses', field: 'classes', inputType: 'ClassQueryInput!' },
  { operation: 'GetClassSections', field: 'classSections', inputType: 'ClassSectionQueryInput!' },
  { operation: 'GetExams', field: 'exams', inputType: 'ExamQueryInput!' },
  { operation: 'GetExamTypes', field: 'examTypes', inputType: 'ExamTypeQueryInput' },
  { operation: 'GetQuestions', field: 'questions', inputType: 'QuestionQueryInput!' },
  { operation: 'facilities', field: 'facilities', inputType: 'FacilityQueryInput!' },
  { operation: 'GetAwards', field: 'awards', inputType: 'AwardQueryInput!' },
  {
    operation: 'GetAwardAssignments',
    field: 'awardAssignments',
    inputType: 'AwardAssignmentQueryInput!',
  },
  { operation: 'GetVoteSessions', field: 'voteSessions', inputType: 'VoteSessionQueryInput!' },
  { operation: 'GetWeeklyReports', field: 'weeklyReports', inputType: 'WeeklyReportQueryInput!' },
  { operation: 'GetAttendance', field: 'attendance', inputType: 'AttendanceQueryInput!' },
  {
    operation: 'GetDisciplinaryRecords',
    field: 'disciplinaryRecords',
    inputType: 'DisciplinaryRecordQueryInput!',
  },
  { operation: 'GetClubs', field: 'clubs', inputType: 'ClubQueryInput!' },
  {
    operation: 'GetEquipmentUnits',
    field: 'equipmentUnits',
    inputType: 'EquipmentUnitQueryInput!',
  },
  { operation: 'GetEvents', field: 'events', inputType: 'EventQueryInput!' },
];

/** One store: local name, operation stem, plain read (or null), and whether it only pulls. */
type StoreRow = readonly [
  store: string,
  stem: string,
  read?: string | null,
  pullOnly?: 'pull-only',
];
type StoreEntry = StoreRow | StoreOperations;

const PULL_ONLY = 'pull-only';

const lowerFirst = (name: string) => name[0].toLowerCase() + name.slice(1);

function readFieldOf(read: string): string {
  const plain = PLAIN_READS.find((r) => r.operation === read);
  if (!plain) throw new Error(`No plain read named ${read}.`);
  return plain.field;
}

function expand(entries: readonly StoreEntry[]): readonly StoreOperations[] {
  return entries.map((entry) => {
    if (!Array.isArray(entry)) return entry as StoreOperations;
    const [store, stem, read = null, pullOnly] = entry as StoreRow;
    const pull = `Get${stem}Changes`;
    const push = pullOnly ? null : `Sync${stem}`;
    return {
      store,
      pull,
      pullField: lowerFirst(pull),
      push,
      pushField: push && lowerFirst(push),
      read,
      readField: read ? readFieldOf(read) : lowerFirst(pull),
    };
  });
}

export const ADMIN_STORE_OPERATIONS: readonly StoreOperations[] = expand([
  ['school', 'School'],
  ['subjects', 'Subject', 'GetSubjects'],
  ['subject_assignments', 'SubjectAssignment'],
  ['sessions', 'Session', 'GetSessions'],
  ['terms', 'Term', 'GetTerms'],
  ['cass', 'Cass', 'GetCasses'],
  ['students', 'Student', 'GetStudents'],
  ['teachers', 'Teacher', 'GetTeachers'],
  ['teacher_availability', 'TeacherAvailability', 'GetTeacherAvailabilities'],
  ['classes', 'Class', 'GetClasses'],
  ['class_sections', 'ClassSection', 'GetClassSections'],
  ['events', 'Event'],
  ['exams', 'Exam', 'GetExams'],
  ['exam_types', 'ExamType', 'GetExamTypes'],
  ['questions', 'Question', 'GetQuestions'],
  ['assignments', 'Assignment'],
  ['student_exam_sessions', 'StudentExamSession'],
  ['exam_access_codes', 'ExamAccessCode'],
  ['timetable_constraints', 'TimetableConstraint'],
  ['equipment', 'Equipment'],
  ['equipment_units', 'EquipmentUnit', 'GetEquipmentUnits'],
  ['facilities', 'Facility', 'facilities'],
  ['awards', 'Award', 'GetAwards'],
  ['award_assignments', 'AwardAssignment', 'GetAwardAssignments'],
  ['vote_sessions', 'VoteSession', 'GetVoteSessions'],
  ['weekly_reports', 'WeeklyReport', 'GetWeeklyReports'],
  ['attendance', 'Attendance', 'GetAttendance'],
  ['grade_records', 'GradeRecord'],
  ['transportation', 'Transportation'],
  ['vehicle_movements', 'VehicleMovement'],
  ['disciplinary_records', 'DisciplinaryRecord', 'GetDisciplinaryRecords'],
  ['notifications', 'Notification'],
  ['terminal_reports', 'TerminalReport'],
  ['mid_term_reports', 'MidTermReport'],
  ['library_books', 'Library'],
  ['book_loans', 'BookLoan'],
  ['vehicle_assignments', 'VehicleAssignment'],
  ['trip_sessions', 'TripSession'],
  ['wards', 'Ward'],
  ['rooms', 'Room'],
  ['room_allocations', 'RoomAllocation'],
  ['duty_rosters', 'DutyRoster'],
  ['activity_schedules', 'ActivitySchedule'],
  ['non_teaching_staff', 'NonTeachingStaff'],
  ['staff_attendance', 'StaffAttendance'],
  // The server names this store's operations after "staff movement" but answers under "log".
  {
    store: 'staff_movement_logs',
    pull: 'GetStaffMovementChanges',
    pullField: 'getStaffMovementLogChanges',
    push: 'SyncStaffMovementLog',
    pushField: 'syncStaffMovementLog',
    read: null,
    readField: 'getStaffMovementLogChanges',
  },
  ['payments', 'Payment'],
  ['invoices', 'Invoice'],
  ['expenses', 'Expense'],
  ['equipment_assignments', 'EquipmentAssignment'],
  ['clubs', 'Club', 'GetClubs'],
  ['scholarships', 'Scholarship'],
  ['teaching_aids', 'TeachingAid'],
  ['timetables', 'Timetable'],
  ['maintenance_logs', 'MaintenanceLog'],
  ['daily_reports', 'DailyReport'],
  ['policies', 'Policy'],
  ['announcements', 'Announcement'],
  ['lesson_notes', 'AdminLessonNote', null, PULL_ONLY],
  ['lesson_summaries', 'AdminLessonSummary', null, PULL_ONLY],
  ['lesson_key_points', 'AdminLessonKeyPoints', null, PULL_ONLY],
  ['scheme_of_work_weeks', 'AdminSchemeOfWorkWeek', null, PULL_ONLY],
  ['period_attendance', 'AdminPeriodAttendance', null, PULL_ONLY],
  ['staff_duties', 'AdminStaffDuty', null, PULL_ONLY],
  ['continuity_incidents', 'ContinuityIncident'],
]);

export const TEACHER_STORE_OPERATIONS: readonly StoreOperations[] = expand([
  ['schools', 'TeacherSchool', null, PULL_ONLY],
  ['teachers', 'TeacherProfile', 'GetTeachers'],
  ['sessions', 'TeacherSession', 'GetSessions', PULL_ONLY],
  ['terms', 'TeacherTerm', 'GetTerms', PULL_ONLY],
  ['cass', 'TeacherCass', 'GetCasses', PULL_ONLY],
  ['subjects', 'TeacherSubject', 'GetSubjects', PULL_ONLY],
  ['classes', 'TeacherClass', 'GetClasses', PULL_ONLY],
  ['class_sections', 'TeacherClassSection', 'GetClassSections', PULL_ONLY],
  ['subject_assignments', 'TeacherSubjectAssignment', null, PULL_ONLY],
  ['teacher_availability', 'TeacherTeacherAvailability', 'GetTeacherAvailabilities'],
  ['questions', 'TeacherQuestion', 'GetQuestions'],
  ['assignments', 'TeacherAssignment'],
  ['scheme_of_work_weeks', 'TeacherSchemeOfWorkWeek'],
  ['lesson_notes', 'TeacherLessonNote'],
  ['lesson_summaries', 'TeacherLessonSummary'],
  ['lesson_key_points', 'TeacherLessonKeyPoints'],
  ['students', 'TeacherStudent', 'GetStudents', PULL_ONLY],
  ['events', 'TeacherEvent', 'GetEvents'],
  ['exams', 'TeacherExam', 'GetExams', PULL_ONLY],
  ['exam_types', 'TeacherExamType', 'GetExamTypes', PULL_ONLY],
  ['weekly_reports', 'TeacherWeeklyReport', 'GetWeeklyReports'],
  ['attendance', 'TeacherAttendance', 'GetAttendance'],
  ['terminal_reports', 'TeacherTerminalReport'],
  ['mid_term_reports', 'TeacherMidTermReport'],
  ['notifications', 'TeacherNotification'],
  ['daily_reports', 'TeacherDailyReport'],
  ['grade_records', 'TeacherGradeRecord'],
  ['teaching_aids', 'TeacherTeachingAid'],
  ['staff_attendance', 'TeacherStaffAttendance', null, PULL_ONLY],
  ['timetables', 'TeacherTimetable'],
  ['timetable_constraints', 'TeacherTimetableConstraint', null, PULL_ONLY],
  ['disciplinary_records', 'TeacherDisciplinaryRecord', null, PULL_ONLY],
]);

/** Non-teaching staff keep no synced stores. */
export const STAFF_STORE_OPERATIONS: readonly StoreOperations[] = [];

/** The configuration lists by role key. */
export const STORE_OPERATIONS_BY_ROLE: Readonly<Record<RoleKey, readonly StoreOperations[]>> = {
  admin: ADMIN_STORE_OPERATIONS,
  teacher: TEACHER_STORE_OPERATIONS,
  'non-teaching-staff': STAFF_STORE_OPERATIONS,
};
