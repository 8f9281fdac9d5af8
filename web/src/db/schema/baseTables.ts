import { declaredTablesScript } from '../tableForms';
import { COMMON_COLUMNS as C } from './common';
import { REMADE_TABLE_INDEXES as REMADE } from './remadeTableIndexes';

// Block 3 of the schema script: every declared store's table as its shape describes it, with
// its keys (a file of any earlier form gains the columns it lacks), then the indexes the tables'
// reads need and the tables no store keeps.
export const BASE_TABLES = `
${declaredTablesScript()}
CREATE INDEX IF NOT EXISTS idx_schools_dirty ON schools(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_schools_email ON schools(email);

CREATE INDEX IF NOT EXISTS idx_teachers_active ON teachers(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_teachers_class ON teachers(class_section_id);
CREATE INDEX IF NOT EXISTS idx_teachers_dirty ON teachers(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_teachers_email ON teachers(email);
CREATE INDEX IF NOT EXISTS idx_teachers_school ON teachers(school_id);

CREATE INDEX IF NOT EXISTS idx_ta_based_on ON teacher_availability(based_on_id);
CREATE INDEX IF NOT EXISTS idx_ta_teacher ON teacher_availability(teacher_id);

CREATE INDEX IF NOT EXISTS idx_students_class ON students(class_id);
CREATE INDEX IF NOT EXISTS idx_students_dirty ON students(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_students_school ON students(school_id);
CREATE INDEX IF NOT EXISTS idx_students_status ON students(school_id, status);
CREATE INDEX IF NOT EXISTS idx_students_student_id ON students(student_id);

CREATE INDEX IF NOT EXISTS idx_classes_school ON classes(school_id);
DROP INDEX IF EXISTS idx_classes_school_name;

CREATE INDEX IF NOT EXISTS idx_cs_school ON class_sections(school_id);
CREATE INDEX IF NOT EXISTS idx_cs_teacher ON class_sections(class_teacher_id);

CREATE INDEX IF NOT EXISTS idx_assets_school ON assets(school_id);
CREATE INDEX IF NOT EXISTS idx_assets_type ON assets(type);

CREATE INDEX IF NOT EXISTS idx_asset_cat_school ON asset_categories(school_id);

CREATE INDEX IF NOT EXISTS idx_att_date ON attendance(date);
CREATE INDEX IF NOT EXISTS idx_att_school ON attendance(school_id);
CREATE INDEX IF NOT EXISTS idx_att_student ON attendance(student_id);
CREATE INDEX IF NOT EXISTS idx_att_term ON attendance(term_id);
-- A student's marks of one term, read from the index alone (student_academic_stats counts
-- them for every student at once; fetching each row of the table costs several times more).
CREATE INDEX IF NOT EXISTS idx_att_student_term_marks ON attendance(student_id, term_id, status, late, _deleted);


CREATE INDEX IF NOT EXISTS idx_aa_award ON award_assignments(award_id);
CREATE INDEX IF NOT EXISTS idx_aa_school ON award_assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_aa_term ON award_assignments(term_id);

CREATE INDEX IF NOT EXISTS idx_sessions_active ON sessions(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_sessions_school ON sessions(school_id);

CREATE INDEX IF NOT EXISTS idx_terms_school ON terms(school_id);
CREATE INDEX IF NOT EXISTS idx_terms_session ON terms(session_id);

CREATE INDEX IF NOT EXISTS idx_cass_term ON cass(term_id);

CREATE INDEX IF NOT EXISTS idx_subjects_school ON subjects(school_id);

CREATE INDEX IF NOT EXISTS idx_sa_school ON subject_assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_sa_subject ON subject_assignments(subject_id);
CREATE INDEX IF NOT EXISTS idx_sa_teacher ON subject_assignments(teacher_id);

CREATE INDEX IF NOT EXISTS idx_sml_date ON staff_movement_logs(staff_id, date);
CREATE INDEX IF NOT EXISTS idx_sml_staff ON staff_movement_logs(staff_id);
CREATE INDEX IF NOT EXISTS idx_sml_sync ON staff_movement_logs(sync_status);
CREATE INDEX IF NOT EXISTS idx_sml_type_date ON staff_movement_logs(staff_type, date);

CREATE INDEX IF NOT EXISTS idx_events_category ON events(category);
CREATE INDEX IF NOT EXISTS idx_events_dates ON events(start_date, end_date);
CREATE INDEX IF NOT EXISTS idx_events_school ON events(school_id);
CREATE INDEX IF NOT EXISTS idx_events_term ON events(term_id);
CREATE INDEX IF NOT EXISTS idx_events_type ON events(type);

CREATE INDEX IF NOT EXISTS idx_exams_school ON exams(school_id);
CREATE INDEX IF NOT EXISTS idx_exams_session ON exams(session_id);
CREATE INDEX IF NOT EXISTS idx_exams_term ON exams(term_id);

CREATE INDEX IF NOT EXISTS idx_questions_exam ON questions(exam_id);
CREATE INDEX IF NOT EXISTS idx_questions_school ON questions(school_id);
CREATE INDEX IF NOT EXISTS idx_questions_status ON questions(status);
CREATE INDEX IF NOT EXISTS idx_questions_subject ON questions(subject_id);
CREATE INDEX IF NOT EXISTS idx_questions_teacher ON questions(teacher_id);

CREATE INDEX IF NOT EXISTS idx_assignments_class ON assignments(class_id);
CREATE INDEX IF NOT EXISTS idx_assignments_deleted ON assignments(_deleted, status, due_date);
CREATE INDEX IF NOT EXISTS idx_assignments_due ON assignments(due_date);
CREATE INDEX IF NOT EXISTS idx_assignments_school ON assignments(school_id);
CREATE INDEX IF NOT EXISTS idx_assignments_status ON assignments(status);
CREATE INDEX IF NOT EXISTS idx_assignments_subject ON assignments(subject_id);
CREATE INDEX IF NOT EXISTS idx_assignments_teacher ON assignments(teacher_id);
CREATE INDEX IF NOT EXISTS idx_assignments_term ON assignments(term_id);

CREATE INDEX IF NOT EXISTS idx_grades_session ON grades(session_id);
CREATE INDEX IF NOT EXISTS idx_grades_student ON grades(student_id);
CREATE INDEX IF NOT EXISTS idx_grades_subject ON grades(subject_id);
CREATE INDEX IF NOT EXISTS idx_grades_term ON grades(term_id);
${REMADE.terminal_reports}
CREATE INDEX IF NOT EXISTS idx_tc_school ON timetable_constraints(school_id);

CREATE INDEX IF NOT EXISTS idx_tt_class ON timetables(class_id);
CREATE INDEX IF NOT EXISTS idx_tt_school ON timetables(school_id);
CREATE INDEX IF NOT EXISTS idx_tt_session ON timetables(session_id);

CREATE INDEX IF NOT EXISTS idx_sa_date ON staff_attendance(date);
CREATE INDEX IF NOT EXISTS idx_sa_staff ON staff_attendance(staff_id);

CREATE INDEX IF NOT EXISTS idx_pay_school ON payments(school_id);
CREATE INDEX IF NOT EXISTS idx_pay_session ON payments(session_id);
CREATE INDEX IF NOT EXISTS idx_pay_status ON payments(status);
CREATE INDEX IF NOT EXISTS idx_pay_student ON payments(student_id);
CREATE INDEX IF NOT EXISTS idx_pay_term ON payments(term_id);

CREATE INDEX IF NOT EXISTS idx_facilities_school ON facilities(school_id);

CREATE INDEX IF NOT EXISTS idx_equipment_school ON equipment(school_id);

CREATE INDEX IF NOT EXISTS idx_eu_parent ON equipment_units(parent_id);
CREATE INDEX IF NOT EXISTS idx_eu_school ON equipment_units(school_id);

CREATE INDEX IF NOT EXISTS idx_clubs_school ON clubs(school_id);

CREATE INDEX IF NOT EXISTS idx_scholarships_school ON scholarships(school_id);
CREATE INDEX IF NOT EXISTS idx_scholarships_student ON scholarships(student_id);

CREATE INDEX IF NOT EXISTS idx_dr_date ON disciplinary_records(date);
CREATE INDEX IF NOT EXISTS idx_dr_school ON disciplinary_records(school_id);
CREATE INDEX IF NOT EXISTS idx_dr_student ON disciplinary_records(student_id);

CREATE INDEX IF NOT EXISTS idx_ta_school ON teaching_aids(school_id);
CREATE INDEX IF NOT EXISTS idx_ta_subject ON teaching_aids(subject_id);

CREATE INDEX IF NOT EXISTS idx_wr_status ON weekly_reports(status);
CREATE INDEX IF NOT EXISTS idx_wr_student ON weekly_reports(student_id);
CREATE INDEX IF NOT EXISTS idx_wr_term ON weekly_reports(term_id);
CREATE INDEX IF NOT EXISTS idx_wr_week ON weekly_reports(week_start);
${REMADE.mid_term_reports}
CREATE TABLE IF NOT EXISTS class_attendance (
  id TEXT PRIMARY KEY, school_id TEXT, class_id TEXT NOT NULL, term_id TEXT, date TEXT NOT NULL,
  record_ids TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_ca_class ON class_attendance(class_id);
CREATE INDEX IF NOT EXISTS idx_ca_date ON class_attendance(class_id, date);
CREATE INDEX IF NOT EXISTS idx_ca_term ON class_attendance(term_id);

CREATE INDEX IF NOT EXISTS idx_ct_school ON class_timetables(school_id);

CREATE INDEX IF NOT EXISTS idx_dr2_date ON daily_reports(date);
CREATE INDEX IF NOT EXISTS idx_dr2_school ON daily_reports(school_id);

CREATE INDEX IF NOT EXISTS idx_eqa_equipment ON equipment_assignments(equipment_id);
CREATE INDEX IF NOT EXISTS idx_eqa_school ON equipment_assignments(school_id);

CREATE INDEX IF NOT EXISTS idx_et_exam ON exam_types(exam_id);
CREATE INDEX IF NOT EXISTS idx_et_school ON exam_types(school_id);

CREATE INDEX IF NOT EXISTS idx_nts_active ON non_teaching_staff(is_active);
CREATE INDEX IF NOT EXISTS idx_nts_dirty ON non_teaching_staff(is_dirty, updated_at);
CREATE INDEX IF NOT EXISTS idx_nts_email ON non_teaching_staff(email);
CREATE INDEX IF NOT EXISTS idx_nts_school ON non_teaching_staff(school_id);

CREATE INDEX IF NOT EXISTS idx_qs_exam ON question_sets(exam_id);
CREATE INDEX IF NOT EXISTS idx_qs_school ON question_sets(school_id);
CREATE INDEX IF NOT EXISTS idx_qs_subject ON question_sets(subject_id);
CREATE INDEX IF NOT EXISTS idx_qs_teacher ON question_sets(teacher_id);

CREATE INDEX IF NOT EXISTS idx_qc_exam ON question_categories(exam_id);
CREATE INDEX IF NOT EXISTS idx_qc_school ON question_categories(school_id);
CREATE INDEX IF NOT EXISTS idx_qc_subject ON question_categories(subject_id);

CREATE INDEX IF NOT EXISTS idx_ses_exam ON student_exam_sessions(exam_id);
CREATE INDEX IF NOT EXISTS idx_ses_school ON student_exam_sessions(school_id);
CREATE INDEX IF NOT EXISTS idx_ses_status ON student_exam_sessions(status);

CREATE INDEX IF NOT EXISTS idx_gr_student ON grade_records(student_id);
CREATE INDEX IF NOT EXISTS idx_gr_subject ON grade_records(subject_id);
CREATE INDEX IF NOT EXISTS idx_gr_term ON grade_records(term_id);

CREATE INDEX IF NOT EXISTS idx_library_school ON library(school_id);

CREATE INDEX IF NOT EXISTS idx_ml_item ON maintenance_logs(item_id);
CREATE INDEX IF NOT EXISTS idx_ml_school ON maintenance_logs(school_id);
CREATE INDEX IF NOT EXISTS idx_ml_status ON maintenance_logs(status);

CREATE INDEX IF NOT EXISTS idx_notif_read ON notifications(is_read);
CREATE INDEX IF NOT EXISTS idx_notif_school ON notifications(school_id);

CREATE TABLE IF NOT EXISTS terminal_report_grades (
  id TEXT PRIMARY KEY, school_id TEXT, terminal_report_id TEXT, grade_record_id TEXT, ${C}
);

CREATE INDEX IF NOT EXISTS idx_tcg_school ON timetable_constraint_grids(school_id);

CREATE INDEX IF NOT EXISTS idx_tcm_school ON timetable_constraint_meta(school_id);

CREATE INDEX IF NOT EXISTS idx_transport_school ON transportation(school_id);

CREATE INDEX IF NOT EXISTS idx_vm_timestamp ON vehicle_movements(vehicle_id, timestamp_val);
CREATE INDEX IF NOT EXISTS idx_vm_vehicle ON vehicle_movements(vehicle_id);

CREATE INDEX IF NOT EXISTS idx_vs_school ON vote_sessions(school_id);
CREATE INDEX IF NOT EXISTS idx_vs_session ON vote_sessions(session_id);
CREATE INDEX IF NOT EXISTS idx_vs_status ON vote_sessions(status);

CREATE INDEX IF NOT EXISTS idx_announcements_school_active ON announcements(school_id, is_active);
CREATE INDEX IF NOT EXISTS idx_announcements_school_created ON announcements(school_id, updated_at DESC);

CREATE INDEX IF NOT EXISTS idx_va_staff ON vehicle_assignments(staff_id, status);
CREATE INDEX IF NOT EXISTS idx_va_vehicle ON vehicle_assignments(vehicle_id, status);

${REMADE.trip_sessions}`;
