import { live, objectOf, PERSON_NAME, TERM_BRIEF } from './json';

// subject_id and term_id are carried too: the assignment screens filter by them.
const assignments_with_details = `
SELECT a.id, a.school_id, a.course_id, a.created_at, a.title, a.description, a.assignment_type,
  a.status, a.instructions, a.questions, a.resources, a.due_date, a.allow_late_submissions,
  a.allow_responses, a.total_points, a.is_graded, a.is_overdue, a.grade_entries, a.submissions,
  a.submission_count, a.submission_rate, a.graded_count, a.average_score, a.updated_at,
  a.is_dirty, a.class_id, a.teacher_id, a.week_number, a.scheme_of_work_week_id, a.opens_at,
  a.subject_id, a.term_id,
  ${objectOf('sub', ['id', 'name'])} AS subject,
  ${objectOf('te', [...PERSON_NAME, 'image'])} AS teacher,
  ${objectOf('cs', ['id', 'section', ['class', objectOf('cl', ['id', 'name', 'class_num'])]])} AS class,
  ${objectOf('t', TERM_BRIEF)} AS term
FROM assignments a
LEFT JOIN subjects sub ON sub.id = a.subject_id
LEFT JOIN teachers te ON te.id = a.teacher_id
LEFT JOIN class_sections cs ON cs.id = a.class_id
LEFT JOIN classes cl ON cl.id = cs.class_id
LEFT JOIN terms t ON t.id = a.term_id
WHERE ${live('a')}`;

const teaching_aids_with_details = `
SELECT ta.id, ta.school_id, ta.teacher_id, ta.subject_id, ta.title, ta.description, ta.type,
  ta.url, ta.file_size, ta.is_public, ta.class_level, ta.tags, ta.class_ids, ta.updated_at,
  ta.is_dirty,
  ${objectOf('te', PERSON_NAME)} AS teacher,
  ${objectOf('sub', ['id', 'name', 'type'])} AS subject
FROM teaching_aids ta
LEFT JOIN teachers te ON te.id = ta.teacher_id
LEFT JOIN subjects sub ON sub.id = ta.subject_id`;

export const TEACHING_VIEWS = { assignments_with_details, teaching_aids_with_details };
