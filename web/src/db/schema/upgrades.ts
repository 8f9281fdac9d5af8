import { replaceView } from './viewStatements';

// Block 4 of the schema script: the upgrade steps of earlier releases, in the order they were
// introduced. On a file that already has a column, its ALTER fails with "duplicate column name",
// which the runner tolerates; that is what makes the whole script safe to run at every open.
export const UPGRADES = `

CREATE INDEX IF NOT EXISTS idx_library_books_school ON library_books(school_id);
CREATE INDEX IF NOT EXISTS idx_library_books_title ON library_books(title);

CREATE INDEX IF NOT EXISTS idx_book_loans_book ON book_loans(book_id, status);
CREATE INDEX IF NOT EXISTS idx_book_loans_due ON book_loans(status, due_date);

CREATE INDEX IF NOT EXISTS idx_wards_school ON wards(school_id);

CREATE INDEX IF NOT EXISTS idx_rooms_school ON rooms(school_id);
CREATE INDEX IF NOT EXISTS idx_rooms_ward ON rooms(ward_id, status);

CREATE INDEX IF NOT EXISTS idx_ra_room ON room_allocations(room_id, status);
CREATE INDEX IF NOT EXISTS idx_ra_student ON room_allocations(student_id, status);
CREATE INDEX IF NOT EXISTS idx_ra_ward ON room_allocations(ward_id, status);

CREATE INDEX IF NOT EXISTS idx_duty_staff ON duty_rosters(staff_id, date);
CREATE INDEX IF NOT EXISTS idx_duty_ward ON duty_rosters(ward_id, date);

CREATE INDEX IF NOT EXISTS idx_activity_school ON activity_schedules(school_id, date);
CREATE INDEX IF NOT EXISTS idx_activity_ward ON activity_schedules(ward_id, date);

-- The grade key's index of earlier releases: the key's own index, named from it, replaces it.
DROP INDEX IF EXISTS idx_gr_unique;

DROP VIEW IF EXISTS terminal_report_grades_with_details;
DROP TABLE IF EXISTS terminal_report_grades;
DELETE FROM _meta WHERE key = 'lastSync_terminal_report_grades';

${replaceView('exam_types_with_questions')}

CREATE INDEX IF NOT EXISTS idx_gr_student_subject_term ON grade_records(student_id, subject_id, term_id);

${replaceView('classes_with_sections')}
CREATE INDEX IF NOT EXISTS idx_students_external_exam_type ON students(external_exam_type_id);

CREATE INDEX IF NOT EXISTS idx_eac_code ON exam_access_codes(code);
CREATE INDEX IF NOT EXISTS idx_eac_exam_type ON exam_access_codes(exam_type_id);
CREATE INDEX IF NOT EXISTS idx_eac_school ON exam_access_codes(school_id);

${replaceView('students_with_class')}
${replaceView('grade_records_internal')}
${replaceView('student_academic_stats')}
${replaceView('student_grade_trends')}
${replaceView('exams_with_event')}
${replaceView('grade_records_with_details')}
CREATE INDEX IF NOT EXISTS idx_questions_has_open_flags ON questions(has_open_flags);
${replaceView('questions_with_details')}
CREATE INDEX IF NOT EXISTS idx_risk_weights_school ON risk_weights(school_id);

CREATE INDEX IF NOT EXISTS idx_assignments_week ON assignments(week_number);

CREATE INDEX IF NOT EXISTS idx_pay_invoice ON payments(invoice_id);

CREATE INDEX IF NOT EXISTS idx_inv_school ON invoices(school_id);
CREATE INDEX IF NOT EXISTS idx_inv_student ON invoices(student_id);
CREATE INDEX IF NOT EXISTS idx_inv_term ON invoices(term_id);

CREATE INDEX IF NOT EXISTS idx_exp_category ON expenses(category);
CREATE INDEX IF NOT EXISTS idx_exp_school ON expenses(school_id);

-- Created again by the read-view block.
DROP VIEW IF EXISTS payments_with_details;
DROP VIEW IF EXISTS student_payments;

DROP VIEW IF EXISTS clubs_with_patron;
CREATE INDEX IF NOT EXISTS idx_events_club ON events(club_id);

CREATE INDEX IF NOT EXISTS idx_policies_school_category ON policies(school_id, category, sort_order);
CREATE INDEX IF NOT EXISTS idx_policies_school_published ON policies(school_id, is_published);

CREATE INDEX IF NOT EXISTS idx_school_health_reports_year_month ON school_health_reports(year, month);

CREATE INDEX IF NOT EXISTS idx_lesson_notes_school ON lesson_notes(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_notes_section ON lesson_notes(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_notes_teacher ON lesson_notes(teacher_id);

CREATE INDEX IF NOT EXISTS idx_lesson_summaries_school ON lesson_summaries(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_summaries_section ON lesson_summaries(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_summaries_teacher ON lesson_summaries(teacher_id);

CREATE INDEX IF NOT EXISTS idx_lesson_key_points_school ON lesson_key_points(school_id);
CREATE INDEX IF NOT EXISTS idx_lesson_key_points_section ON lesson_key_points(class_section_id);
CREATE INDEX IF NOT EXISTS idx_lesson_key_points_teacher ON lesson_key_points(teacher_id);

CREATE INDEX IF NOT EXISTS idx_sow_weeks_scheme ON scheme_of_work_weeks(scheme_of_work_id, week_number);
`;
