import {
  listOf,
  live,
  objectOf,
  PERSON_NAME,
  refId,
  SESSION_BRIEF,
  STUDENT_BRIEF,
  TERM_BRIEF,
} from './json';

// One row per exam. Papers are counted once each even when several events refer to the exam,
// which would otherwise multiply the joined paper rows.
const exams_with_event = `
SELECT e.id, e.school_id, e.session_id, e.term_id, e.cass_id, e.name, e.instructions,
  e.accept_responses, e.is_finalized, e.type_ids, e.updated_at, e.created_at, e.is_dirty,
  e.exam_category, e.target_class,
  ${objectOf('ev', ['id', 'start_date', 'end_date', 'type'])} AS event,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  e.settings,
  COUNT(DISTINCT et.id) AS total_types
FROM exams e
LEFT JOIN exam_types et ON et.exam_id = e.id
LEFT JOIN events ev ON ${refId('ev.ref')} = e.id
LEFT JOIN sessions se ON se.id = e.session_id
LEFT JOIN terms te ON te.id = e.term_id
GROUP BY e.id`;

const exams_with_types = `
SELECT e.id, e.school_id, e.session_id, e.term_id, e.cass_id, e.name, e.instructions,
  e.accept_responses, e.is_finalized, e.settings, e.updated_at, e.is_dirty,
  ${listOf(
    'et',
    ['id', 'type', 'is_active', 'time_allowed', 'event_id', 'settings'],
    'FROM exam_types et WHERE et.exam_id = e.id',
  )} AS types,
  (SELECT COUNT(*) FROM exam_types et WHERE et.exam_id = e.id) AS total_types
FROM exams e`;

const exam_types_with_questions = `
SELECT et.id, et.school_id, et.exam_id, et.event_id, et.type, et.is_active, et.time_allowed,
  et.settings, et.student_overrides, et.invigilator_ids, et.updated_at, et.created_at,
  et.is_dirty,
  ${objectOf('ev', ['id', 'start_date', 'end_date', 'start_time', 'end_time', 'type'])} AS event,
  ${listOf(
    'q',
    ['id', 'paper', 'total_points', 'status'],
    'FROM questions q WHERE q.exam_type_id = et.id',
  )} AS questions,
  (SELECT COUNT(*) FROM questions q WHERE q.exam_type_id = et.id) AS total_questions
FROM exam_types et
LEFT JOIN events ev ON ev.id = et.event_id`;

const student_exam_sessions_with_details = `
SELECT ses.id, ses.school_id, ses.student_id, ses.exam_id, ses.exam_type_id, ses.status,
  ses.started_at, ses.submitted_at, ses.paused_at, ses.time_allowed_secs, ses.time_used_secs,
  ses.violations, ses.attempt_number, ses.questions_answered, ses.total_questions, ses.responses,
  ses.last_target, ses.updated_at, ses.is_dirty,
  ${objectOf('stu', ['id', 'student_id', 'first_name', 'last_name'])} AS student,
  ${objectOf('ex', ['id', 'name', 'session_id', 'term_id', 'is_finalized'])} AS exam,
  ${objectOf('et', ['id', 'type', 'time_allowed', 'is_active'])} AS exam_type
FROM student_exam_sessions ses
LEFT JOIN students stu ON stu.id = ses.student_id
LEFT JOIN exams ex ON ex.id = ses.exam_id
LEFT JOIN exam_types et ON et.id = ses.exam_type_id`;

const questions_with_details = `
SELECT q.id, q.school_id, q.exam_id, q.exam_type_id, q.subject_id, q.teacher_id, q.class_num,
  q.paper, q.status, q.instructions, q.total_points, q.total_questions, q.updated_at,
  q.created_at, q.sections, q.stats, q.comments, q.tags, q.options, q.grade_ids, q.no_of_grades,
  q.has_open_flags,
  ${objectOf('sub', ['id', 'name'])} AS subject,
  ${objectOf('te', [...PERSON_NAME, 'image'])} AS teacher,
  ${objectOf('ex', ['id', 'name', ['session', objectOf('se', SESSION_BRIEF)]])} AS exam,
  ${objectOf('ext', ['id', 'type'])} AS examType
FROM questions q
LEFT JOIN subjects sub ON sub.id = q.subject_id
LEFT JOIN teachers te ON te.id = q.teacher_id
LEFT JOIN exams ex ON ex.id = q.exam_id
LEFT JOIN sessions se ON se.id = ex.session_id
LEFT JOIN exam_types ext ON ext.id = q.exam_type_id
WHERE ${live('q')}`;

const grade_records_with_details = `
SELECT gr.id, gr.school_id, gr.student_id, gr.subject_id, gr.question_id, gr.cass_id,
  gr.term_id, gr.terminal_report_id, gr.type, gr.attempts, gr.percentage, gr.total_points,
  gr.total_questions, gr.comment, gr.ai_used, gr.ai_overall_feedback, gr.ai_total_score,
  gr.ai_max_possible_score, gr.review_status, gr.reviewed_by, gr.reviewed_at,
  gr.teacher_total_score, gr.teacher_overall_feedback, gr.created_by, gr.submitted_answers,
  gr.ai_answers, gr.created_at, gr.updated_at, gr.is_dirty, gr.deletion_status,
  gr.deletion_requested_by, gr.deletion_requested_at, gr.deletion_reason,
  gr.deletion_reviewed_by, gr.deletion_reviewed_at, gr.deletion_rejection_reason,
  gr.regraded_at, gr.modification_lock, gr.modification_history,
  gr.modification_request_status, gr.modification_requested_by, gr.modification_requested_at,
  gr.modification_request_reason, gr.modification_reviewed_by, gr.modification_reviewed_at,
  gr.modification_rejection_reason,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('sub', ['id', 'name', 'type'])} AS subject,
  ${objectOf('q', ['id', 'paper', 'total_points', 'status'])} AS question
FROM grade_records gr
LEFT JOIN students stu ON stu.id = gr.student_id
LEFT JOIN subjects sub ON sub.id = gr.subject_id
LEFT JOIN questions q ON q.id = gr.question_id
WHERE ${live('gr')}`;

export const ASSESSMENT_VIEWS = {
  exams_with_event,
  exams_with_types,
  exam_types_with_questions,
  student_exam_sessions_with_details,
  questions_with_details,
  grade_records_with_details,
};
