import { listOf, objectOf, STUDENT_BRIEF, TERM_BRIEF } from './json';

// An attendance row's class_id holds its class section's id; the class is found through that
// section (or directly, for rows that name a class).
const attendance_with_details = `
SELECT att.id, att.school_id, att.student_id, att.class_id, att.term_id, att.date, att.status,
  att.late, att.marked_by, att.source, att.reason, att.timein, att.timeout, att.updated_at,
  att.is_dirty,
  ${objectOf('stu', STUDENT_BRIEF)} AS student,
  ${objectOf('cl', ['id', 'name'])} AS class,
  ${objectOf('t', TERM_BRIEF)} AS term
FROM attendance att
LEFT JOIN students stu ON stu.id = att.student_id
LEFT JOIN class_sections cs ON cs.id = att.class_id
LEFT JOIN classes cl ON cl.id = COALESCE(cs.class_id, att.class_id)
LEFT JOIN terms t ON t.id = att.term_id`;

// Days are compared on their first ten characters: a day may be stored as "2026-03-02" or as
// the ISO timestamp of that day's midnight.
const SAME_DAY = 'substr(a.date, 1, 10) = substr(ca.date, 1, 10)';

const class_attendance_summary = `
SELECT ca.id, ca.school_id, ca.class_id, ca.term_id, ca.date, ca.updated_at, ca.is_dirty,
  ${objectOf('cl', ['id', 'name'])} AS class,
  ${listOf(
    'a',
    ['id', 'student_id', 'status', 'late', 'timein', 'timeout'],
    `FROM attendance a WHERE a.class_id = ca.class_id AND ${SAME_DAY}`,
  )} AS records,
  (SELECT COUNT(*) FROM attendance a WHERE a.class_id = ca.class_id AND ${SAME_DAY}) AS total_records,
  (SELECT SUM(a.status = 'PRESENT') FROM attendance a
    WHERE a.class_id = ca.class_id AND ${SAME_DAY}) AS present_count,
  (SELECT SUM(a.status = 'ABSENT') FROM attendance a
    WHERE a.class_id = ca.class_id AND ${SAME_DAY}) AS absent_count,
  (SELECT SUM(COALESCE(a.late, 0) = 1) FROM attendance a
    WHERE a.class_id = ca.class_id AND ${SAME_DAY}) AS late_count
FROM class_attendance ca
LEFT JOIN classes cl ON cl.id = ca.class_id`;

// Rows written by the pages carry no staff_type; for those the person is looked up among the
// teachers first and then the non-teaching staff, so the view does not show them as nobody.
const staff_attendance_with_details = `
SELECT sa.id, sa.school_id, sa.staff_id, sa.staff_type, sa.date, sa.status, sa.late,
  sa.early_departure, sa.sign_in_time, sa.sign_out_time, sa.reason, sa.notes, sa.marked_by,
  sa.term_id, sa.location, sa.updated_at, sa.is_dirty,
  CASE
    WHEN t.id IS NOT NULL THEN json_object('id', t.id, 'firstName', t.first_name,
      'lastName', t.last_name, 'email', t.email, 'staffType', 'Teacher', 'image', t.image)
    WHEN n.id IS NOT NULL THEN json_object('id', n.id, 'firstName', n.first_name,
      'lastName', n.last_name, 'email', n.email, 'staffType', 'NonTeachingStaff', 'image', n.image)
  END AS staff
FROM staff_attendance sa
LEFT JOIN teachers t ON t.id = sa.staff_id
  AND (sa.staff_type = 'Teacher' OR sa.staff_type IS NULL)
LEFT JOIN non_teaching_staff n ON n.id = sa.staff_id
  AND (sa.staff_type = 'NonTeachingStaff' OR sa.staff_type IS NULL)`;

export const ATTENDANCE_VIEWS = {
  attendance_with_details,
  class_attendance_summary,
  staff_attendance_with_details,
};
