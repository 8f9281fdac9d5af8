import { arrayLength, listOf, objectOf, PERSON_NAME } from './json';

// Display names need the honorific and sex besides the name.
const TEACHER_DISPLAY = ['id', 'title', 'first_name', 'last_name', 'sex'] as const;

const classes_with_sections = `
SELECT cl.id, cl.school_id, cl.name, cl.category, cl.class_num, cl.status, cl.year,
  cl.updated_at, cl.is_dirty,
  ${listOf(
    'cs',
    [
      'id',
      'section',
      'department',
      ['classTeacherId', 'cs.class_teacher_id'],
      ['classTeacher', objectOf('te', ['id', 'first_name', 'last_name', 'email'])],
      ['roomFacilityId', 'cs.room_facility_id'],
      ['studentIds', 'cs.student_ids'],
      ['teacherIds', 'cs.teacher_ids'],
    ],
    'FROM class_sections cs LEFT JOIN teachers te ON te.id = cs.class_teacher_id WHERE cs.class_id = cl.id',
  )} AS sections,
  (SELECT COUNT(*) FROM class_sections cs WHERE cs.class_id = cl.id) AS total_sections
FROM classes cl`;

const class_sections_with_details = `
SELECT cs.id, cs.school_id, cs.class_id, cs.class_teacher_id, cs.room_facility_id, cs.section,
  cs.department, cs.teacher_ids, cs.student_ids, cs.assignment_ids, cs.attendance_ids,
  cs.timetable_ids, cs.updated_at, cs.is_dirty,
  COALESCE(cl.status, 'ACTIVE') AS class_status,
  ${objectOf('cl', ['id', 'name', 'class_num', ['status', "COALESCE(cl.status, 'ACTIVE')"]])} AS class,
  ${objectOf('te', [...TEACHER_DISPLAY, 'email'])} AS class_teacher,
  ${objectOf('f', ['id', 'name', 'type', 'capacity', 'location'])} AS room_facility,
  ${arrayLength('cs.student_ids')} AS student_count
FROM class_sections cs
LEFT JOIN classes cl ON cl.id = cs.class_id
LEFT JOIN teachers te ON te.id = cs.class_teacher_id
LEFT JOIN facilities f ON f.id = cs.room_facility_id`;

const subjects_with_assignments = `
SELECT sub.id, sub.school_id, sub.name, sub.category, sub.type, sub.updated_at, sub.is_dirty,
  ${listOf(
    'sa',
    ['id', ['teacher', objectOf('te', TEACHER_DISPLAY)], 'classes', 'created_at'],
    'FROM subject_assignments sa LEFT JOIN teachers te ON te.id = sa.teacher_id WHERE sa.subject_id = sub.id',
  )} AS assignments,
  (SELECT COUNT(*) FROM subject_assignments sa WHERE sa.subject_id = sub.id) AS total_assignments
FROM subjects sub`;

const subjects_with_teachers = `
SELECT sub.id, sub.school_id, sub.name, sub.category, sub.type, sub.updated_at,
  ${listOf(
    'sa',
    [
      ['id', 'te.id'],
      ['firstName', 'te.first_name'],
      ['lastName', 'te.last_name'],
      ['assignmentId', 'sa.id'],
      ['classes', 'sa.classes'],
    ],
    'FROM subject_assignments sa LEFT JOIN teachers te ON te.id = sa.teacher_id WHERE sa.subject_id = sub.id',
  )} AS teachers,
  (SELECT COUNT(*) FROM subject_assignments sa WHERE sa.subject_id = sub.id) AS total_assignments
FROM subjects sub`;

const subject_assignments_with_details = `
SELECT sa.id, sa.school_id, sa.subject_id, sa.teacher_id, sa.classes, sa.created_at,
  sa.updated_at, sa.is_dirty,
  ${objectOf('sub', ['id', 'name', 'category', 'type'])} AS subject,
  ${objectOf('te', PERSON_NAME)} AS teacher
FROM subject_assignments sa
LEFT JOIN subjects sub ON sub.id = sa.subject_id
LEFT JOIN teachers te ON te.id = sa.teacher_id`;

export const CLASS_VIEWS = {
  classes_with_sections,
  class_sections_with_details,
  subjects_with_assignments,
  subjects_with_teachers,
  subject_assignments_with_details,
};
