import { COMMON_COLUMNS as C } from './common';
import { replaceView } from './viewStatements';

// Block 4 of the schema script: the upgrade steps of earlier releases, in the order they were
// introduced. On a file that already has a column, its ALTER fails with "duplicate column name",
// which the runner tolerates; that is what makes the whole script safe to run at every open.
export const UPGRADES = `
ALTER TABLE transportation ADD COLUMN name TEXT;
ALTER TABLE transportation ADD COLUMN description TEXT;
ALTER TABLE transportation ADD COLUMN type TEXT DEFAULT 'Transportation';

CREATE TABLE IF NOT EXISTS library_books (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT NOT NULL, author TEXT, isbn TEXT,
  category TEXT DEFAULT 'OTHER', publisher TEXT, publication_year INTEGER,
  total_copies INTEGER NOT NULL DEFAULT 1, image TEXT, status TEXT NOT NULL DEFAULT 'ACTIVE', ${C}
);
CREATE INDEX IF NOT EXISTS idx_library_books_school ON library_books(school_id);
CREATE INDEX IF NOT EXISTS idx_library_books_title ON library_books(title);

CREATE TABLE IF NOT EXISTS book_loans (
  id TEXT PRIMARY KEY, school_id TEXT, book_id TEXT NOT NULL, borrower TEXT NOT NULL,
  issued_by TEXT, date_borrowed TEXT NOT NULL, due_date TEXT NOT NULL, date_returned TEXT,
  status TEXT NOT NULL DEFAULT 'BORROWED', condition_on_return TEXT, notes TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_book_loans_book ON book_loans(book_id, status);
CREATE INDEX IF NOT EXISTS idx_book_loans_due ON book_loans(status, due_date);

CREATE TABLE IF NOT EXISTS wards (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, sex TEXT DEFAULT 'MIXED',
  warden_id TEXT, assistant_warden_ids TEXT, description TEXT,
  status TEXT NOT NULL DEFAULT 'ACTIVE', ${C}
);
CREATE INDEX IF NOT EXISTS idx_wards_school ON wards(school_id);

CREATE TABLE IF NOT EXISTS rooms (
  id TEXT PRIMARY KEY, school_id TEXT, ward_id TEXT NOT NULL, room_number TEXT NOT NULL,
  floor TEXT, capacity INTEGER NOT NULL DEFAULT 4, sex TEXT DEFAULT 'MIXED',
  status TEXT NOT NULL DEFAULT 'AVAILABLE', notes TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_rooms_school ON rooms(school_id);
CREATE INDEX IF NOT EXISTS idx_rooms_ward ON rooms(ward_id, status);

CREATE TABLE IF NOT EXISTS room_allocations (
  id TEXT PRIMARY KEY, school_id TEXT, room_id TEXT NOT NULL, ward_id TEXT NOT NULL,
  student_id TEXT NOT NULL, session_id TEXT, date_allocated TEXT NOT NULL, date_vacated TEXT,
  status TEXT NOT NULL DEFAULT 'ACTIVE', notes TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ra_room ON room_allocations(room_id, status);
CREATE INDEX IF NOT EXISTS idx_ra_student ON room_allocations(student_id, status);
CREATE INDEX IF NOT EXISTS idx_ra_ward ON room_allocations(ward_id, status);

CREATE TABLE IF NOT EXISTS duty_rosters (
  id TEXT PRIMARY KEY, school_id TEXT, ward_id TEXT NOT NULL, staff_id TEXT NOT NULL,
  duty_type TEXT DEFAULT 'GENERAL', date TEXT NOT NULL, start_time TEXT, end_time TEXT,
  status TEXT NOT NULL DEFAULT 'SCHEDULED', report TEXT, submitted_at TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_duty_staff ON duty_rosters(staff_id, date);
CREATE INDEX IF NOT EXISTS idx_duty_ward ON duty_rosters(ward_id, date);

CREATE TABLE IF NOT EXISTS activity_schedules (
  id TEXT PRIMARY KEY, school_id TEXT, ward_id TEXT, title TEXT NOT NULL,
  type TEXT DEFAULT 'OTHER', description TEXT, date TEXT NOT NULL, start_time TEXT,
  end_time TEXT, conducted_by_id TEXT, status TEXT NOT NULL DEFAULT 'SCHEDULED', report TEXT,
  submitted_at TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_activity_school ON activity_schedules(school_id, date);
CREATE INDEX IF NOT EXISTS idx_activity_ward ON activity_schedules(ward_id, date);

ALTER TABLE disciplinary_records ADD COLUMN category TEXT DEFAULT 'CONDUCT';
ALTER TABLE disciplinary_records ADD COLUMN status TEXT DEFAULT 'OPEN';
ALTER TABLE disciplinary_records ADD COLUMN reported_by TEXT;

ALTER TABLE grade_records ADD COLUMN terminal_report_id TEXT;
ALTER TABLE grade_records ADD COLUMN created_by TEXT;
-- An earlier form of this index lacked subject_id; rebuilding it at every open replaces it.
DROP INDEX IF EXISTS idx_gr_unique;
CREATE UNIQUE INDEX IF NOT EXISTS idx_gr_unique
  ON grade_records(student_id, subject_id, question_id, cass_id, term_id, type);

DROP VIEW IF EXISTS terminal_report_grades_with_details;
DROP TABLE IF EXISTS terminal_report_grades;
DELETE FROM _meta WHERE key = 'lastSync_terminal_report_grades';

${replaceView('exam_types_with_questions')}
ALTER TABLE schools ADD COLUMN policies TEXT;
ALTER TABLE schools ADD COLUMN security_settings TEXT;
ALTER TABLE schools ADD COLUMN api_access TEXT;
ALTER TABLE schools ADD COLUMN data_management_settings TEXT;
ALTER TABLE schools ADD COLUMN mobile_app_settings TEXT;
ALTER TABLE schools ADD COLUMN feedback TEXT;

CREATE INDEX IF NOT EXISTS idx_gr_student_subject_term ON grade_records(student_id, subject_id, term_id);

ALTER TABLE grade_records ADD COLUMN deletion_status TEXT DEFAULT 'NONE';
ALTER TABLE grade_records ADD COLUMN deletion_requested_by TEXT;
ALTER TABLE grade_records ADD COLUMN deletion_requested_at TEXT;
ALTER TABLE grade_records ADD COLUMN deletion_reason TEXT;
ALTER TABLE grade_records ADD COLUMN deletion_reviewed_by TEXT;
ALTER TABLE grade_records ADD COLUMN deletion_reviewed_at TEXT;
ALTER TABLE grade_records ADD COLUMN deletion_rejection_reason TEXT;

ALTER TABLE classes ADD COLUMN status TEXT DEFAULT 'ACTIVE';
ALTER TABLE students ADD COLUMN graduated_at TEXT;
ALTER TABLE students ADD COLUMN graduating_session_id TEXT;
ALTER TABLE schools ADD COLUMN session_settings TEXT;
${replaceView('classes_with_sections')}
ALTER TABLE students ADD COLUMN is_external_candidate INTEGER DEFAULT 0;
ALTER TABLE students ADD COLUMN external_exam_type_id TEXT;
ALTER TABLE students ADD COLUMN has_seen_exam_guide INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS idx_students_external_exam_type ON students(external_exam_type_id);

CREATE TABLE IF NOT EXISTS exam_access_codes (
  id TEXT PRIMARY KEY, code TEXT UNIQUE NOT NULL, exam_id TEXT, exam_type_id TEXT NOT NULL,
  school_id TEXT NOT NULL, max_uses INTEGER DEFAULT 1, uses_count INTEGER DEFAULT 0,
  is_active INTEGER DEFAULT 1, expires_at TEXT, created_by TEXT, redemptions TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_eac_code ON exam_access_codes(code);
CREATE INDEX IF NOT EXISTS idx_eac_exam_type ON exam_access_codes(exam_type_id);
CREATE INDEX IF NOT EXISTS idx_eac_school ON exam_access_codes(school_id);

${replaceView('students_with_class')}
ALTER TABLE exams ADD COLUMN exam_category TEXT DEFAULT 'INTERNAL';
ALTER TABLE exams ADD COLUMN target_class INTEGER;
ALTER TABLE questions ADD COLUMN created_by TEXT;
${replaceView('grade_records_internal')}
${replaceView('student_academic_stats')}
${replaceView('student_grade_trends')}
${replaceView('exams_with_event')}
ALTER TABLE grade_records ADD COLUMN regraded_at TEXT;
ALTER TABLE grade_records ADD COLUMN modification_lock TEXT DEFAULT 'OPEN';
ALTER TABLE grade_records ADD COLUMN modification_history TEXT;
ALTER TABLE grade_records ADD COLUMN modification_request_status TEXT DEFAULT 'NONE';
ALTER TABLE grade_records ADD COLUMN modification_requested_by TEXT;
ALTER TABLE grade_records ADD COLUMN modification_requested_at TEXT;
ALTER TABLE grade_records ADD COLUMN modification_request_reason TEXT;
ALTER TABLE grade_records ADD COLUMN modification_reviewed_by TEXT;
ALTER TABLE grade_records ADD COLUMN modification_reviewed_at TEXT;
ALTER TABLE grade_records ADD COLUMN modification_rejection_reason TEXT;
${replaceView('grade_records_with_details')}
ALTER TABLE questions ADD COLUMN has_open_flags INTEGER DEFAULT 0;
CREATE INDEX IF NOT EXISTS idx_questions_has_open_flags ON questions(has_open_flags);
${replaceView('questions_with_details')}
CREATE TABLE IF NOT EXISTS risk_weights (
  id TEXT PRIMARY KEY, school_id TEXT UNIQUE NOT NULL,
  attendance_weight REAL NOT NULL DEFAULT 40, grade_weight REAL NOT NULL DEFAULT 40,
  disciplinary_weight REAL NOT NULL DEFAULT 20, updated_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_risk_weights_school ON risk_weights(school_id);

ALTER TABLE assignments ADD COLUMN week_number INTEGER;
ALTER TABLE assignments ADD COLUMN scheme_of_work_week_id TEXT;
CREATE INDEX IF NOT EXISTS idx_assignments_week ON assignments(week_number);

ALTER TABLE payments ADD COLUMN invoice_id TEXT;
ALTER TABLE payments ADD COLUMN paystack_reference TEXT;
ALTER TABLE payments ADD COLUMN paystack_subaccount_code TEXT;
CREATE INDEX IF NOT EXISTS idx_pay_invoice ON payments(invoice_id);
ALTER TABLE schools ADD COLUMN paystack_subaccount TEXT;

CREATE TABLE IF NOT EXISTS invoices (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT NOT NULL, session_id TEXT, term_id TEXT,
  items TEXT, total_amount REAL NOT NULL, due_date TEXT, created_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_inv_school ON invoices(school_id);
CREATE INDEX IF NOT EXISTS idx_inv_student ON invoices(student_id);
CREATE INDEX IF NOT EXISTS idx_inv_term ON invoices(term_id);

CREATE TABLE IF NOT EXISTS expenses (
  id TEXT PRIMARY KEY, school_id TEXT, category TEXT DEFAULT 'OTHER', amount REAL NOT NULL,
  date TEXT, description TEXT, payee TEXT, session_id TEXT, term_id TEXT, recorded_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_exp_category ON expenses(category);
CREATE INDEX IF NOT EXISTS idx_exp_school ON expenses(school_id);

-- Created again by the read-view block.
DROP VIEW IF EXISTS payments_with_details;
DROP VIEW IF EXISTS student_payments;

ALTER TABLE clubs ADD COLUMN leader_id TEXT;
ALTER TABLE clubs ADD COLUMN dues_amount REAL;
ALTER TABLE clubs ADD COLUMN dues_frequency TEXT;
ALTER TABLE clubs ADD COLUMN leadership_team TEXT;
ALTER TABLE clubs ADD COLUMN membership TEXT;
DROP VIEW IF EXISTS clubs_with_patron;
ALTER TABLE events ADD COLUMN club_id TEXT;
CREATE INDEX IF NOT EXISTS idx_events_club ON events(club_id);

CREATE TABLE IF NOT EXISTS policies (
  id TEXT PRIMARY KEY, school_id TEXT, category TEXT NOT NULL, title TEXT NOT NULL,
  content_type TEXT NOT NULL, body_html TEXT, pdf_url TEXT, pdf_file_name TEXT,
  is_published INTEGER NOT NULL DEFAULT 1, sort_order INTEGER NOT NULL DEFAULT 0,
  created_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_policies_school_category ON policies(school_id, category, sort_order);
CREATE INDEX IF NOT EXISTS idx_policies_school_published ON policies(school_id, is_published);

ALTER TABLE scholarships ADD COLUMN type TEXT NOT NULL DEFAULT 'FULL';
ALTER TABLE scholarships ADD COLUMN status TEXT NOT NULL DEFAULT 'ACTIVE';
ALTER TABLE scholarships ADD COLUMN awarded_by TEXT;
ALTER TABLE scholarships ADD COLUMN revoked_at TEXT;
ALTER TABLE scholarships ADD COLUMN revoked_reason TEXT;

ALTER TABLE schools ADD COLUMN fee_types TEXT;
ALTER TABLE schools ADD COLUMN email_verification TEXT;
ALTER TABLE schools ADD COLUMN join_code TEXT;
ALTER TABLE schools ADD COLUMN profile TEXT;

ALTER TABLE non_teaching_staff ADD COLUMN staff_type TEXT DEFAULT 'NonTeachingStaff';

ALTER TABLE timetables ADD COLUMN status TEXT;
ALTER TABLE timetables ADD COLUMN sync_status TEXT DEFAULT 'SYNCED';
ALTER TABLE timetables ADD COLUMN version REAL;

CREATE TABLE IF NOT EXISTS school_health_reports (
  id TEXT PRIMARY KEY, year INTEGER NOT NULL, month INTEGER NOT NULL, data TEXT NOT NULL, ${C}
);
CREATE INDEX IF NOT EXISTS idx_school_health_reports_year_month ON school_health_reports(year, month);

CREATE TABLE IF NOT EXISTS lesson_notes (
  id TEXT PRIMARY KEY, school_id TEXT, teacher_id TEXT, class_section_id TEXT, subject_id TEXT,
  term_id TEXT, scheme_of_work_week_id TEXT, week_number INTEGER, content TEXT, flags TEXT,
  has_open_flag INTEGER DEFAULT 0, ${C}
);
CREATE INDEX IF NOT EXISTS idx_lesson_notes_school ON lesson_notes(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_notes_section ON lesson_notes(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_notes_teacher ON lesson_notes(teacher_id);

CREATE TABLE IF NOT EXISTS lesson_summaries (
  id TEXT PRIMARY KEY, school_id TEXT, teacher_id TEXT, class_section_id TEXT, subject_id TEXT,
  term_id TEXT, scheme_of_work_week_id TEXT, week_number INTEGER, content TEXT,
  source TEXT DEFAULT 'MANUAL', ${C}
);
CREATE INDEX IF NOT EXISTS idx_lesson_summaries_school ON lesson_summaries(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_summaries_section ON lesson_summaries(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_summaries_teacher ON lesson_summaries(teacher_id);

CREATE TABLE IF NOT EXISTS lesson_key_points (
  id TEXT PRIMARY KEY, school_id TEXT, teacher_id TEXT, class_section_id TEXT, subject_id TEXT,
  term_id TEXT, scheme_of_work_week_id TEXT, week_number INTEGER, key_points TEXT,
  source TEXT DEFAULT 'MANUAL', ${C}
);
CREATE INDEX IF NOT EXISTS idx_lesson_key_points_school ON lesson_key_points(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_key_points_section ON lesson_key_points(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_key_points_teacher ON lesson_key_points(teacher_id);

CREATE TABLE IF NOT EXISTS scheme_of_work_weeks (
  id TEXT PRIMARY KEY, school_id TEXT, scheme_of_work_id TEXT NOT NULL, week_number INTEGER,
  topics TEXT, objective TEXT, activities TEXT, resources TEXT, status TEXT DEFAULT 'EMPTY',
  sync_status TEXT DEFAULT 'SYNCED', locked_by TEXT, locked_at TEXT, last_edited_by TEXT,
  last_edited_at TEXT, version INTEGER DEFAULT 1, ${C}
);
CREATE INDEX IF NOT EXISTS idx_sow_weeks_scheme ON scheme_of_work_weeks(scheme_of_work_id, week_number);
`;
