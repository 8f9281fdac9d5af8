import { COMMON_COLUMNS as C } from './common';
import { MID_TERM_REPORTS_TABLE, TERMINAL_REPORTS_TABLE } from './reportTables';
import { TRIP_SESSIONS_TABLE } from './tripSessionsTable';

// Block 3 of the schema script: every base table in its first form, each followed by its
// indexes. Columns a table gained later are added by the upgrade blocks, never here, so a file
// created by any earlier release is brought forward by the same text.
export const BASE_TABLES = `
CREATE TABLE IF NOT EXISTS schools (
  id TEXT PRIMARY KEY, name TEXT, email TEXT UNIQUE NOT NULL, phone TEXT, role TEXT DEFAULT 'Admin',
  is_active INTEGER DEFAULT 1, has_sign_in_system INTEGER DEFAULT 0, last_login TEXT,
  date_created TEXT, session_id TEXT, address TEXT, location TEXT, branding TEXT,
  account_setup TEXT, education_system TEXT, fees_structure TEXT, mark_attendance_settings TEXT,
  award_categories TEXT, staff_attendance_settings TEXT, system_configuration TEXT,
  report_preferences TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_schools_dirty ON schools(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_schools_email ON schools(email);

CREATE TABLE IF NOT EXISTS teachers (
  id TEXT PRIMARY KEY, school_id TEXT, staff_type TEXT NOT NULL DEFAULT 'Teacher',
  first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT UNIQUE NOT NULL, phone TEXT,
  dob TEXT, sex TEXT, image TEXT, role TEXT DEFAULT 'teacher', status TEXT DEFAULT 'PENDING',
  is_active INTEGER DEFAULT 1, employment_type TEXT DEFAULT 'FULL_TIME', employment_date TEXT,
  salary REAL, experience_years INTEGER, qualification TEXT, last_login TEXT,
  specialization TEXT, department TEXT, class_teacher INTEGER DEFAULT 0,
  department_head INTEGER DEFAULT 0, teaching_load INTEGER DEFAULT 0,
  teaching_load_breakdown TEXT, student_ratings REAL DEFAULT 0,
  lesson_plans_submitted INTEGER DEFAULT 0, no_of_questions INTEGER DEFAULT 0,
  no_of_subjects INTEGER DEFAULT 0, no_of_students INTEGER DEFAULT 0,
  attendance_rate REAL DEFAULT 0, class_section_id TEXT, availability_id TEXT,
  teaching_license TEXT, address TEXT, documents TEXT, address_coordinates TEXT,
  performance_reviews TEXT, emergency_contact TEXT, bank_details TEXT, valid_id TEXT,
  certifications TEXT, assigned_duties TEXT, permissions TEXT, push_subscriptions TEXT,
  qualifications TEXT, subject_ids TEXT, question_ids TEXT, teaching_aid_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_teachers_active ON teachers(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_teachers_class ON teachers(class_section_id);
CREATE INDEX IF NOT EXISTS idx_teachers_dirty ON teachers(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_teachers_email ON teachers(email);
CREATE INDEX IF NOT EXISTS idx_teachers_school ON teachers(school_id);

CREATE TABLE IF NOT EXISTS teacher_availability (
  id TEXT PRIMARY KEY, teacher_id TEXT NOT NULL, based_on_id TEXT, availability TEXT,
  fixed_schedules TEXT, temporary_schedules TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ta_based_on ON teacher_availability(based_on_id);
CREATE INDEX IF NOT EXISTS idx_ta_teacher ON teacher_availability(teacher_id);

CREATE TABLE IF NOT EXISTS students (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT, student_id TEXT UNIQUE NOT NULL,
  first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT, phone TEXT, dob TEXT, sex TEXT,
  image TEXT, role TEXT DEFAULT 'Student', status TEXT DEFAULT 'ACTIVE',
  is_active INTEGER DEFAULT 1, average_percentage REAL, attendance_rate REAL, department TEXT,
  nationality TEXT, religion TEXT, house TEXT, soo TEXT, preferred_language TEXT DEFAULT 'English',
  gpa REAL DEFAULT 0, behavioral_points INTEGER DEFAULT 100, last_login TEXT, year_admitted TEXT,
  transportation_system INTEGER DEFAULT 0, no_of_subjects INTEGER DEFAULT 0,
  average_percentage_difference INTEGER DEFAULT 0, address TEXT, grade_trends TEXT,
  attendance_stats TEXT, subject_grade_trends TEXT, recent_grades TEXT, guardians TEXT,
  health_info TEXT, documents TEXT, transportation TEXT, hobbies TEXT, notes TEXT,
  infractions TEXT, awards TEXT, assignment_ids TEXT, attendance_ids TEXT,
  extracurricular_ids TEXT, grade_ids TEXT, mid_term_report_ids TEXT, payment_ids TEXT,
  scholarship_ids TEXT, subject_ids TEXT, teacher_ids TEXT, terminal_report_ids TEXT,
  weekly_report_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_students_class ON students(class_id);
CREATE INDEX IF NOT EXISTS idx_students_dirty ON students(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_students_school ON students(school_id);
CREATE INDEX IF NOT EXISTS idx_students_status ON students(school_id, status);
CREATE INDEX IF NOT EXISTS idx_students_student_id ON students(student_id);

CREATE TABLE IF NOT EXISTS classes (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, category TEXT, class_num INTEGER,
  year INTEGER, section_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_classes_school ON classes(school_id);
DROP INDEX IF EXISTS idx_classes_school_name;

CREATE TABLE IF NOT EXISTS class_sections (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT NOT NULL, class_teacher_id TEXT,
  room_facility_id TEXT, section TEXT, department TEXT, teacher_ids TEXT, student_ids TEXT,
  assignment_ids TEXT, attendance_ids TEXT, daily_report_ids TEXT, timetable_ids TEXT, ${C}
);
CREATE UNIQUE INDEX IF NOT EXISTS idx_cs_class_section ON class_sections(class_id, section);
CREATE INDEX IF NOT EXISTS idx_cs_school ON class_sections(school_id);
CREATE INDEX IF NOT EXISTS idx_cs_teacher ON class_sections(class_teacher_id);

CREATE TABLE IF NOT EXISTS assets (
  id TEXT PRIMARY KEY, type TEXT NOT NULL, school_id TEXT, name TEXT NOT NULL, description TEXT,
  ${C}
);
CREATE INDEX IF NOT EXISTS idx_assets_school ON assets(school_id);
CREATE INDEX IF NOT EXISTS idx_assets_type ON assets(type);

CREATE TABLE IF NOT EXISTS asset_categories (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, description TEXT, group_name TEXT,
  type TEXT NOT NULL, ${C}
);
CREATE INDEX IF NOT EXISTS idx_asset_cat_school ON asset_categories(school_id);

CREATE TABLE IF NOT EXISTS attendance (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT NOT NULL, class_id TEXT, term_id TEXT,
  date TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'NOT_MARKED', late INTEGER DEFAULT 0,
  marked_by TEXT DEFAULT 'SYSTEM', reason TEXT, timein TEXT, timeout TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_att_date ON attendance(date);
CREATE INDEX IF NOT EXISTS idx_att_school ON attendance(school_id);
CREATE INDEX IF NOT EXISTS idx_att_student ON attendance(student_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_att_student_date ON attendance(student_id, school_id, date);
CREATE INDEX IF NOT EXISTS idx_att_term ON attendance(term_id);
-- A student's marks of one term, read from the index alone (student_academic_stats counts
-- them for every student at once; fetching each row of the table costs several times more).
CREATE INDEX IF NOT EXISTS idx_att_student_term_marks ON attendance(student_id, term_id, status, late, _deleted);

CREATE TABLE IF NOT EXISTS awards (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT NOT NULL, description TEXT NOT NULL,
  category TEXT NOT NULL, is_active INTEGER DEFAULT 1, is_custom INTEGER DEFAULT 0,
  auto INTEGER DEFAULT 0, applicable_to TEXT, criteria TEXT, ${C}
);
CREATE UNIQUE INDEX IF NOT EXISTS idx_awards_school_title ON awards(school_id, title);

CREATE TABLE IF NOT EXISTS award_assignments (
  id TEXT PRIMARY KEY, school_id TEXT, award_id TEXT, session_id TEXT, term_id TEXT,
  awardee TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_aa_award ON award_assignments(award_id);
CREATE INDEX IF NOT EXISTS idx_aa_school ON award_assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_aa_term ON award_assignments(term_id);

CREATE TABLE IF NOT EXISTS sessions (
  id TEXT PRIMARY KEY, school_id TEXT, year INTEGER, no_of_terms INTEGER,
  current_term INTEGER DEFAULT 0, description TEXT, is_active INTEGER DEFAULT 1, term_ids TEXT,
  attachments TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_sessions_active ON sessions(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_sessions_school ON sessions(school_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_sessions_school_year ON sessions(school_id, year);

CREATE TABLE IF NOT EXISTS terms (
  id TEXT PRIMARY KEY, school_id TEXT, session_id TEXT, name TEXT, start TEXT, "end" TEXT,
  holiday_ids TEXT, cass_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_terms_school ON terms(school_id);
CREATE INDEX IF NOT EXISTS idx_terms_session ON terms(session_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_terms_session_name ON terms(session_id, name);

CREATE TABLE IF NOT EXISTS cass (
  id TEXT PRIMARY KEY, term_id TEXT, name TEXT, percentage REAL NOT NULL, ${C}
);
CREATE INDEX IF NOT EXISTS idx_cass_term ON cass(term_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_cass_term_name ON cass(term_id, name);

CREATE TABLE IF NOT EXISTS subjects (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, category TEXT DEFAULT 'ALL',
  type TEXT NOT NULL DEFAULT 'GENERAL', subject_assignment_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_subjects_school ON subjects(school_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_subjects_school_name ON subjects(school_id, name);

CREATE TABLE IF NOT EXISTS subject_assignments (
  id TEXT PRIMARY KEY, school_id TEXT, subject_id TEXT, teacher_id TEXT, classes TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_sa_school ON subject_assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_sa_subject ON subject_assignments(subject_id);
CREATE INDEX IF NOT EXISTS idx_sa_teacher ON subject_assignments(teacher_id);

CREATE TABLE IF NOT EXISTS staff_movement_logs (
  id TEXT PRIMARY KEY, school_id TEXT, staff_id TEXT NOT NULL, attendance_id TEXT,
  staff_type TEXT, date TEXT NOT NULL, timestamp_val TEXT NOT NULL, event_type TEXT NOT NULL,
  action TEXT DEFAULT 'NONE', during_school_hours INTEGER DEFAULT 0, distance REAL,
  excuse_reason TEXT, sync_status TEXT DEFAULT 'SYNCED', device_id TEXT, notes TEXT,
  location TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_sml_date ON staff_movement_logs(staff_id, date);
CREATE INDEX IF NOT EXISTS idx_sml_staff ON staff_movement_logs(staff_id);
CREATE INDEX IF NOT EXISTS idx_sml_sync ON staff_movement_logs(sync_status);
CREATE INDEX IF NOT EXISTS idx_sml_type_date ON staff_movement_logs(staff_type, date);

CREATE TABLE IF NOT EXISTS events (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT NOT NULL, description TEXT NOT NULL,
  type TEXT NOT NULL, category TEXT NOT NULL, start_date TEXT NOT NULL, end_date TEXT,
  start_time TEXT, end_time TEXT, is_all_day INTEGER DEFAULT 0, is_recurring INTEGER DEFAULT 0,
  recurrence_rule TEXT, location TEXT, color TEXT DEFAULT '#007bff', image TEXT, term_id TEXT,
  facility_id TEXT, audience TEXT, attendees TEXT, created_by TEXT, updated_by TEXT, ref TEXT,
  metadata TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_events_category ON events(category);
CREATE INDEX IF NOT EXISTS idx_events_dates ON events(start_date, end_date);
CREATE INDEX IF NOT EXISTS idx_events_school ON events(school_id);
CREATE INDEX IF NOT EXISTS idx_events_term ON events(term_id);
CREATE INDEX IF NOT EXISTS idx_events_type ON events(type);

CREATE TABLE IF NOT EXISTS exams (
  id TEXT PRIMARY KEY, school_id TEXT, session_id TEXT NOT NULL, term_id TEXT NOT NULL,
  cass_id TEXT, event_id TEXT, name TEXT NOT NULL, instructions TEXT,
  accept_responses INTEGER DEFAULT 1, is_finalized INTEGER DEFAULT 0, type_ids TEXT,
  settings TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_exams_school ON exams(school_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_exams_school_term_name ON exams(school_id, term_id, name);
CREATE INDEX IF NOT EXISTS idx_exams_session ON exams(session_id);
CREATE INDEX IF NOT EXISTS idx_exams_term ON exams(term_id);

CREATE TABLE IF NOT EXISTS questions (
  id TEXT PRIMARY KEY, school_id TEXT, exam_id TEXT, exam_type_id TEXT, subject_id TEXT,
  teacher_id TEXT, name TEXT, class_num INTEGER, paper TEXT DEFAULT 'GENERAL_PAPER',
  status TEXT DEFAULT 'PENDING', instructions TEXT, total_points REAL, total_questions INTEGER,
  sections TEXT, stats TEXT, comments TEXT, tags TEXT, options TEXT, grade_ids TEXT,
  no_of_grades INTEGER, ${C}
);
CREATE INDEX IF NOT EXISTS idx_questions_exam ON questions(exam_id);
CREATE INDEX IF NOT EXISTS idx_questions_school ON questions(school_id);
CREATE INDEX IF NOT EXISTS idx_questions_status ON questions(status);
CREATE INDEX IF NOT EXISTS idx_questions_subject ON questions(subject_id);
CREATE INDEX IF NOT EXISTS idx_questions_teacher ON questions(teacher_id);

CREATE TABLE IF NOT EXISTS assignments (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT, subject_id TEXT, teacher_id TEXT,
  term_id TEXT, course_id TEXT, title TEXT NOT NULL, description TEXT,
  assignment_type TEXT DEFAULT 'HOMEWORK', status TEXT DEFAULT 'DRAFT', due_date TEXT,
  allow_late_submissions INTEGER DEFAULT 0, allow_responses INTEGER DEFAULT 1,
  total_points REAL DEFAULT 100, is_graded INTEGER DEFAULT 0, is_overdue INTEGER DEFAULT 0,
  submission_count INTEGER DEFAULT 0, submission_rate REAL DEFAULT 0,
  graded_count INTEGER DEFAULT 0, average_score REAL, instructions TEXT, questions TEXT,
  resources TEXT, grade_entries TEXT, submissions TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_assignments_class ON assignments(class_id);
CREATE INDEX IF NOT EXISTS idx_assignments_deleted ON assignments(_deleted, status, due_date);
CREATE INDEX IF NOT EXISTS idx_assignments_due ON assignments(due_date);
CREATE INDEX IF NOT EXISTS idx_assignments_school ON assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_assignments_status ON assignments(status);
CREATE INDEX IF NOT EXISTS idx_assignments_subject ON assignments(subject_id);
CREATE INDEX IF NOT EXISTS idx_assignments_teacher ON assignments(teacher_id);
CREATE INDEX IF NOT EXISTS idx_assignments_term ON assignments(term_id);

CREATE TABLE IF NOT EXISTS grades (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, subject_id TEXT, class_id TEXT,
  teacher_id TEXT, term_id TEXT, session_id TEXT, exam_id TEXT, score REAL,
  max_score REAL DEFAULT 100, grade TEXT, remark TEXT, is_published INTEGER DEFAULT 0,
  cass_scores TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_grades_session ON grades(session_id);
CREATE INDEX IF NOT EXISTS idx_grades_student ON grades(student_id);
CREATE INDEX IF NOT EXISTS idx_grades_subject ON grades(subject_id);
CREATE INDEX IF NOT EXISTS idx_grades_term ON grades(term_id);
${TERMINAL_REPORTS_TABLE}
CREATE TABLE IF NOT EXISTS timetable_constraints (
  id TEXT PRIMARY KEY, school_id TEXT, category TEXT, version INTEGER DEFAULT 1,
  constraints TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_tc_school ON timetable_constraints(school_id);

CREATE TABLE IF NOT EXISTS timetables (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT, session_id TEXT, term_id TEXT,
  constraint_id TEXT, is_active INTEGER DEFAULT 1, generated_at TEXT, generated_by TEXT,
  schedule TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_tt_class ON timetables(class_id);
CREATE INDEX IF NOT EXISTS idx_tt_school ON timetables(school_id);
CREATE INDEX IF NOT EXISTS idx_tt_session ON timetables(session_id);

CREATE TABLE IF NOT EXISTS staff_attendance (
  id TEXT PRIMARY KEY, school_id TEXT, staff_id TEXT NOT NULL, staff_type TEXT,
  date TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'NOT_MARKED', late INTEGER DEFAULT 0,
  early_departure INTEGER DEFAULT 0, sign_in_time TEXT, sign_out_time TEXT, reason TEXT,
  notes TEXT, marked_by TEXT DEFAULT 'SELF', term_id TEXT, location TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_sa_date ON staff_attendance(date);
CREATE INDEX IF NOT EXISTS idx_sa_staff ON staff_attendance(staff_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_sa_staff_date ON staff_attendance(staff_id, school_id, date);

CREATE TABLE IF NOT EXISTS payments (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT NOT NULL, session_id TEXT, term_id TEXT,
  amount REAL NOT NULL, balance REAL DEFAULT 0, payment_type TEXT DEFAULT 'TUITION',
  payment_method TEXT DEFAULT 'ONLINE', receipt_number TEXT UNIQUE,
  status TEXT DEFAULT 'SUCCESSFUL', description TEXT, date TEXT, fee_breakdown TEXT,
  recorded_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_pay_school ON payments(school_id);
CREATE INDEX IF NOT EXISTS idx_pay_session ON payments(session_id);
CREATE INDEX IF NOT EXISTS idx_pay_status ON payments(status);
CREATE INDEX IF NOT EXISTS idx_pay_student ON payments(student_id);
CREATE INDEX IF NOT EXISTS idx_pay_term ON payments(term_id);

CREATE TABLE IF NOT EXISTS facilities (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, description TEXT, type TEXT,
  category TEXT, capacity INTEGER, location TEXT, is_available INTEGER DEFAULT 1,
  status TEXT DEFAULT 'AVAILABLE', shared INTEGER DEFAULT 0, group_name TEXT,
  facility_availability TEXT, images TEXT, features TEXT, fixed_bookings TEXT, booking_ids TEXT,
  ${C}
);
CREATE INDEX IF NOT EXISTS idx_facilities_school ON facilities(school_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_facilities_school_name ON facilities(school_id, name);

CREATE TABLE IF NOT EXISTS equipment (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, description TEXT, type TEXT,
  is_grouped INTEGER DEFAULT 0, quantity INTEGER DEFAULT 1, unit_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_equipment_school ON equipment(school_id);

CREATE TABLE IF NOT EXISTS equipment_units (
  id TEXT PRIMARY KEY, school_id TEXT, parent_id TEXT NOT NULL, label TEXT,
  condition TEXT DEFAULT 'GOOD', status TEXT DEFAULT 'AVAILABLE', is_available INTEGER DEFAULT 1,
  serial_number TEXT, manufacturer TEXT, model TEXT, location TEXT, image TEXT,
  purchase_date TEXT, purchase_price REAL, warranty_expiry TEXT, last_used TEXT,
  assigned_to TEXT, maintenance_log_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_eu_parent ON equipment_units(parent_id);
CREATE INDEX IF NOT EXISTS idx_eu_school ON equipment_units(school_id);

CREATE TABLE IF NOT EXISTS clubs (
  id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, description TEXT, category TEXT,
  patron_id TEXT, meeting_day TEXT, meeting_time TEXT, is_active INTEGER DEFAULT 1,
  max_members INTEGER, member_ids TEXT, achievements TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_clubs_school ON clubs(school_id);

CREATE TABLE IF NOT EXISTS scholarships (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT NOT NULL, name TEXT NOT NULL,
  description TEXT, amount REAL NOT NULL, eligibility_criteria TEXT, sponsor TEXT,
  awarded_date TEXT, expiration_date TEXT, recipients TEXT, conditions TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_scholarships_school ON scholarships(school_id);
CREATE INDEX IF NOT EXISTS idx_scholarships_student ON scholarships(student_id);

CREATE TABLE IF NOT EXISTS disciplinary_records (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, reported_by_id TEXT, term_id TEXT,
  session_id TEXT, date TEXT NOT NULL DEFAULT (date('now')), type TEXT NOT NULL,
  severity TEXT DEFAULT 'minor', title TEXT NOT NULL, description TEXT, action_taken TEXT,
  resolution TEXT, is_resolved INTEGER DEFAULT 0, resolved_date TEXT,
  parent_notified INTEGER DEFAULT 0, witnesses TEXT, attachments TEXT,
  category TEXT DEFAULT 'CONDUCT', status TEXT DEFAULT 'OPEN', reported_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_dr_date ON disciplinary_records(date);
CREATE INDEX IF NOT EXISTS idx_dr_school ON disciplinary_records(school_id);
CREATE INDEX IF NOT EXISTS idx_dr_student ON disciplinary_records(student_id);

CREATE TABLE IF NOT EXISTS teaching_aids (
  id TEXT PRIMARY KEY, school_id TEXT, teacher_id TEXT, subject_id TEXT, title TEXT NOT NULL,
  description TEXT, type TEXT DEFAULT 'OTHER', url TEXT NOT NULL, file_size INTEGER,
  is_public INTEGER DEFAULT 1, class_level TEXT, date_uploaded TEXT, tags TEXT, class_ids TEXT,
  ${C}
);
CREATE INDEX IF NOT EXISTS idx_ta_school ON teaching_aids(school_id);
CREATE INDEX IF NOT EXISTS idx_ta_subject ON teaching_aids(subject_id);

CREATE TABLE IF NOT EXISTS weekly_reports (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, class_id TEXT, teacher_id TEXT,
  term_id TEXT, week_start TEXT NOT NULL, week_end TEXT NOT NULL,
  attendance_percentage INTEGER, teacher_comments TEXT, parent_comments TEXT,
  status TEXT DEFAULT 'AUTO_GENERATED', is_auto_generated INTEGER DEFAULT 1, generated_at TEXT,
  submitted_at TEXT, reviewed_at TEXT, acknowledged_at TEXT, is_sent INTEGER DEFAULT 0,
  is_sent_at TEXT, overall_performance TEXT, academic_progress TEXT, behavioral_notes TEXT,
  strengths TEXT, areas_for_improvement TEXT, reviewed_by TEXT, acknowledged_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_wr_status ON weekly_reports(status);
CREATE INDEX IF NOT EXISTS idx_wr_student ON weekly_reports(student_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_wr_student_term_week ON weekly_reports(student_id, term_id, week_end);
CREATE INDEX IF NOT EXISTS idx_wr_term ON weekly_reports(term_id);
CREATE INDEX IF NOT EXISTS idx_wr_week ON weekly_reports(week_start);
${MID_TERM_REPORTS_TABLE}
CREATE TABLE IF NOT EXISTS class_attendance (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT NOT NULL, term_id TEXT, date TEXT NOT NULL,
  record_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ca_class ON class_attendance(class_id);
CREATE INDEX IF NOT EXISTS idx_ca_date ON class_attendance(class_id, date);
CREATE INDEX IF NOT EXISTS idx_ca_term ON class_attendance(term_id);

CREATE TABLE IF NOT EXISTS class_timetables (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT UNIQUE, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ct_school ON class_timetables(school_id);

CREATE TABLE IF NOT EXISTS daily_reports (
  id TEXT PRIMARY KEY, school_id TEXT, date TEXT NOT NULL, class_ids TEXT, teacher_ids TEXT,
  academic_progress TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_dr2_date ON daily_reports(date);
CREATE INDEX IF NOT EXISTS idx_dr2_school ON daily_reports(school_id);

CREATE TABLE IF NOT EXISTS equipment_assignments (
  id TEXT PRIMARY KEY, school_id TEXT, equipment_id TEXT NOT NULL,
  assigned_to_model TEXT NOT NULL, quantity INTEGER NOT NULL, date_assigned TEXT, notes TEXT,
  assigned_to TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_eqa_equipment ON equipment_assignments(equipment_id);
CREATE INDEX IF NOT EXISTS idx_eqa_school ON equipment_assignments(school_id);

CREATE TABLE IF NOT EXISTS exam_types (
  id TEXT PRIMARY KEY, school_id TEXT, exam_id TEXT NOT NULL, event_id TEXT, type TEXT NOT NULL,
  is_active INTEGER DEFAULT 0, time_allowed INTEGER, question_ids TEXT, invigilator_ids TEXT,
  settings TEXT, student_overrides TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_et_exam ON exam_types(exam_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_et_exam_type ON exam_types(exam_id, type);
CREATE INDEX IF NOT EXISTS idx_et_school ON exam_types(school_id);

CREATE TABLE IF NOT EXISTS non_teaching_staff (
  id TEXT PRIMARY KEY, school_id TEXT, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
  email TEXT UNIQUE NOT NULL, phone TEXT, dob TEXT, sex TEXT, image TEXT, role TEXT NOT NULL,
  role_category TEXT NOT NULL, status TEXT DEFAULT 'PENDING', is_active INTEGER DEFAULT 1,
  employment_type TEXT DEFAULT 'FULL_TIME', employment_date TEXT, salary REAL,
  experience_years INTEGER, qualification TEXT, last_login TEXT, department TEXT, shift TEXT,
  supervisor_id TEXT, address TEXT, documents TEXT, emergency_contact TEXT, bank_details TEXT,
  valid_id TEXT, certifications TEXT, assigned_duties TEXT, permissions TEXT,
  push_subscriptions TEXT, subordinate_ids TEXT, assigned_equipment TEXT, license TEXT,
  attendance_record_ids TEXT, performance_review_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_nts_active ON non_teaching_staff(is_active);
CREATE INDEX IF NOT EXISTS idx_nts_dirty ON non_teaching_staff(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_nts_email ON non_teaching_staff(email);
CREATE INDEX IF NOT EXISTS idx_nts_school ON non_teaching_staff(school_id);

CREATE TABLE IF NOT EXISTS question_sets (
  id TEXT PRIMARY KEY, school_id TEXT, exam_id TEXT, exam_type_id TEXT, subject_id TEXT,
  teacher_id TEXT, class_num INTEGER, paper TEXT DEFAULT 'GENERAL_PAPER',
  status TEXT DEFAULT 'PENDING', instructions TEXT, total_points INTEGER,
  total_questions INTEGER, sections TEXT, comments TEXT, grade_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_qs_exam ON question_sets(exam_id);
CREATE INDEX IF NOT EXISTS idx_qs_school ON question_sets(school_id);
CREATE INDEX IF NOT EXISTS idx_qs_subject ON question_sets(subject_id);
CREATE INDEX IF NOT EXISTS idx_qs_teacher ON question_sets(teacher_id);

CREATE TABLE IF NOT EXISTS question_categories (
  id TEXT PRIMARY KEY, school_id TEXT, exam_id TEXT, exam_type_id TEXT, subject_id TEXT,
  teacher_id TEXT, class_num INTEGER, paper TEXT DEFAULT 'GENERAL_PAPER',
  status TEXT DEFAULT 'PENDING', instructions TEXT, total_points INTEGER,
  total_questions INTEGER, sections TEXT, reasons TEXT, grade_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_qc_exam ON question_categories(exam_id);
CREATE INDEX IF NOT EXISTS idx_qc_school ON question_categories(school_id);
CREATE INDEX IF NOT EXISTS idx_qc_subject ON question_categories(subject_id);

CREATE TABLE IF NOT EXISTS student_exam_sessions (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT NOT NULL, exam_id TEXT NOT NULL,
  exam_type_id TEXT NOT NULL, status TEXT DEFAULT 'not_started', started_at TEXT,
  submitted_at TEXT, paused_at TEXT, time_allowed_secs INTEGER DEFAULT 0,
  time_used_secs INTEGER DEFAULT 0, time_taken INTEGER DEFAULT 0,
  extra_time_secs INTEGER DEFAULT 0, questions_answered INTEGER DEFAULT 0,
  total_questions INTEGER DEFAULT 0, violations INTEGER DEFAULT 0,
  attempt_number INTEGER DEFAULT 1, responses TEXT, last_target TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ses_exam ON student_exam_sessions(exam_id);
CREATE INDEX IF NOT EXISTS idx_ses_school ON student_exam_sessions(school_id);
CREATE INDEX IF NOT EXISTS idx_ses_status ON student_exam_sessions(status);
CREATE UNIQUE INDEX IF NOT EXISTS idx_ses_student_examtype_attempt ON student_exam_sessions(student_id, exam_type_id, attempt_number);

CREATE TABLE IF NOT EXISTS grade_records (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, subject_id TEXT, question_id TEXT,
  cass_id TEXT, term_id TEXT, type TEXT, attempts INTEGER DEFAULT 0, percentage REAL,
  total_points REAL, total_questions INTEGER, comment TEXT, ai_used INTEGER DEFAULT 0,
  ai_overall_feedback TEXT, ai_total_score REAL, ai_max_possible_score REAL,
  review_status TEXT DEFAULT 'APPROVED', reviewed_by TEXT, reviewed_at TEXT,
  teacher_total_score REAL, teacher_overall_feedback TEXT, submitted_answers TEXT,
  ai_answers TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_gr_student ON grade_records(student_id);
CREATE INDEX IF NOT EXISTS idx_gr_subject ON grade_records(subject_id);
CREATE INDEX IF NOT EXISTS idx_gr_term ON grade_records(term_id);

CREATE TABLE IF NOT EXISTS library (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT NOT NULL, author TEXT, isbn TEXT,
  copies_available INTEGER DEFAULT 1, ${C}
);
CREATE INDEX IF NOT EXISTS idx_library_school ON library(school_id);

CREATE TABLE IF NOT EXISTS maintenance_logs (
  id TEXT PRIMARY KEY, school_id TEXT, item_type TEXT NOT NULL, item_type_ref TEXT NOT NULL,
  item_id TEXT NOT NULL, issue TEXT NOT NULL, status TEXT DEFAULT 'PENDING',
  date_reported TEXT, resolution_note TEXT, reported_by TEXT, ref TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ml_item ON maintenance_logs(item_id);
CREATE INDEX IF NOT EXISTS idx_ml_school ON maintenance_logs(school_id);
CREATE INDEX IF NOT EXISTS idx_ml_status ON maintenance_logs(status);

CREATE TABLE IF NOT EXISTS notifications (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT, message TEXT, type TEXT DEFAULT 'INFO',
  is_read INTEGER DEFAULT 0, channel TEXT, recipient TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_notif_read ON notifications(is_read);
CREATE INDEX IF NOT EXISTS idx_notif_school ON notifications(school_id);

CREATE TABLE IF NOT EXISTS terminal_report_grades (
  id TEXT PRIMARY KEY, school_id TEXT, terminal_report_id TEXT, grade_record_id TEXT, ${C}
);

CREATE TABLE IF NOT EXISTS timetable_constraint_grids (
  id TEXT PRIMARY KEY, school_id TEXT, category TEXT, version INTEGER DEFAULT 1,
  constraints TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_tcg_school ON timetable_constraint_grids(school_id);

CREATE TABLE IF NOT EXISTS timetable_constraint_meta (
  id TEXT PRIMARY KEY, school_id TEXT, default_timetable_id TEXT,
  teacher_availability_ids TEXT, shared_facilities TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_tcm_school ON timetable_constraint_meta(school_id);

CREATE TABLE IF NOT EXISTS transportation (
  id TEXT PRIMARY KEY, school_id TEXT, registration_number TEXT NOT NULL,
  seating_capacity INTEGER NOT NULL, driver_id TEXT, route TEXT, status TEXT DEFAULT 'AVAILABLE',
  last_inspection_date TEXT, odometer_reading REAL, ${C}
);
CREATE INDEX IF NOT EXISTS idx_transport_school ON transportation(school_id);

CREATE TABLE IF NOT EXISTS vehicle_movements (
  id TEXT PRIMARY KEY, school_id TEXT, vehicle_id TEXT NOT NULL, event TEXT NOT NULL,
  timestamp_val TEXT NOT NULL, driver_id TEXT, source TEXT DEFAULT 'mobile_app', location TEXT,
  ${C}
);
CREATE INDEX IF NOT EXISTS idx_vm_timestamp ON vehicle_movements(vehicle_id, timestamp_val);
CREATE INDEX IF NOT EXISTS idx_vm_vehicle ON vehicle_movements(vehicle_id);

CREATE TABLE IF NOT EXISTS vote_sessions (
  id TEXT PRIMARY KEY, school_id TEXT, session_id TEXT, term_id TEXT, title TEXT,
  description TEXT, status TEXT DEFAULT 'pending', decided_by TEXT NOT NULL,
  initiated_by TEXT NOT NULL, remarks TEXT, applicable_to TEXT, duration TEXT,
  vote_session_model TEXT, nominees TEXT, result TEXT, vote_records TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_vs_school ON vote_sessions(school_id);
CREATE INDEX IF NOT EXISTS idx_vs_session ON vote_sessions(session_id);
CREATE INDEX IF NOT EXISTS idx_vs_status ON vote_sessions(status);

CREATE TABLE IF NOT EXISTS announcements (
  id TEXT PRIMARY KEY, school_id TEXT, title TEXT, message TEXT NOT NULL,
  priority TEXT NOT NULL DEFAULT 'MEDIUM', is_active INTEGER NOT NULL DEFAULT 1,
  expires_at TEXT, created_by TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_announcements_school_active ON announcements(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_announcements_school_created ON announcements(school_id, updated_at DESC);

CREATE TABLE IF NOT EXISTS vehicle_assignments (
  id TEXT PRIMARY KEY, school_id TEXT, vehicle_id TEXT NOT NULL, staff_id TEXT NOT NULL,
  role TEXT NOT NULL DEFAULT 'DRIVER', start_date TEXT, end_date TEXT,
  status TEXT NOT NULL DEFAULT 'ACTIVE', notes TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_va_staff ON vehicle_assignments(staff_id, status);
CREATE INDEX IF NOT EXISTS idx_va_vehicle ON vehicle_assignments(vehicle_id, status);

${TRIP_SESSIONS_TABLE}`;
