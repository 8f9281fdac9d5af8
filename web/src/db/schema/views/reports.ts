import {
  objectOf,
  PERSON_NAME,
  resolvedSchoolOrTeacher,
  SESSION_BRIEF,
  STUDENT_BRIEF,
  TERM_BRIEF,
} from './json';

const SECTION_WITH_CLASS = objectOf('cs', [
  'id',
  'section',
  ['class', objectOf('cl', ['id', 'name', 'class_num'])],
]);

const terminal_reports_with_details = `
SELECT tr.id, tr.school_id, tr.student_id, tr.class_id, tr.class_teacher_id, tr.session_id,
  tr.term_id, tr.class_no, tr.year, tr.position, tr.status, tr.is_auto_generated,
  tr.generated_at, tr.submitted_at, tr.reviewed_at, tr.acknowledged_at, tr.overall_average,
  tr.parent_feedback, tr.academic_progress, tr.stats, tr.affective_areas, tr.psychomotor_skills,
  tr.cognitive_skills, tr.extracurriculars, tr.attendance_summary, tr.remarks, tr.grade_ids,
  tr.acknowledged_by, tr.updated_at, tr.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('ct', PERSON_NAME)} AS class_teacher,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  ${SECTION_WITH_CLASS} AS class,
  (SELECT COUNT(*) FROM disciplinary_records dr
    WHERE dr.student_id = tr.student_id AND dr.term_id = tr.term_id) AS disciplinary_record_count
FROM terminal_reports tr
LEFT JOIN students stu ON stu.id = tr.student_id
LEFT JOIN teachers ct ON ct.id = tr.class_teacher_id
LEFT JOIN sessions se ON se.id = tr.session_id
LEFT JOIN terms te ON te.id = tr.term_id
LEFT JOIN class_sections cs ON cs.id = tr.class_id
LEFT JOIN classes cl ON cl.id = cs.class_id`;

const mid_term_reports_with_details = `
SELECT mtr.id, mtr.school_id, mtr.student_id, mtr.class_id, mtr.teacher_id, mtr.term_id,
  mtr.midterm_period_start, mtr.midterm_period_end, mtr.status, mtr.is_auto_generated,
  mtr.attendance_percentage, mtr.overall_gpa, mtr.overall_performance, mtr.academic_progress,
  mtr.behavioral_notes, mtr.strengths, mtr.areas_for_improvement, mtr.recommendations,
  mtr.academic_goals, mtr.teacher_comments, mtr.parent_comments, mtr.acknowledged_by,
  mtr.generated_at, mtr.submitted_at, mtr.reviewed_at, mtr.acknowledged_at, mtr.updated_at,
  mtr.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('tch', PERSON_NAME)} AS teacher,
  ${objectOf('te', TERM_BRIEF)} AS term,
  ${SECTION_WITH_CLASS} AS class
FROM mid_term_reports mtr
LEFT JOIN students stu ON stu.id = mtr.student_id
LEFT JOIN teachers tch ON tch.id = mtr.teacher_id
LEFT JOIN terms te ON te.id = mtr.term_id
LEFT JOIN class_sections cs ON cs.id = mtr.class_id
LEFT JOIN classes cl ON cl.id = cs.class_id`;

const weekly_reports_with_details = `
SELECT wr.id, wr.school_id, wr.student_id, wr.class_id, wr.teacher_id, wr.term_id,
  wr.week_start, wr.week_end, wr.status, wr.attendance_percentage, wr.behavioral_notes,
  wr.academic_progress, wr.strengths, wr.areas_for_improvement, wr.teacher_comments,
  wr.parent_comments, wr.is_auto_generated, wr.overall_performance, wr.submitted_at,
  wr.reviewed_at, wr.reviewed_by, wr.acknowledged_at, wr.acknowledged_by, wr.is_sent,
  wr.is_sent_at, wr.updated_at, wr.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('tch', PERSON_NAME)} AS teacher,
  ${objectOf('te', TERM_BRIEF)} AS term,
  ${resolvedSchoolOrTeacher('wr.reviewed_by')} AS reviewed_by_resolved,
  ${resolvedSchoolOrTeacher('wr.acknowledged_by')} AS acknowledged_by_resolved
FROM weekly_reports wr
LEFT JOIN students stu ON stu.id = wr.student_id
LEFT JOIN teachers tch ON tch.id = wr.teacher_id
LEFT JOIN terms te ON te.id = wr.term_id`;

export const REPORT_VIEWS = {
  terminal_reports_with_details,
  mid_term_reports_with_details,
  weekly_reports_with_details,
};
