import { arrayLength, jsonEach, listOf, objectOf, PERSON_NAME } from './json';

const STAFF_SHARED = `title, first_name, last_name, email, phone, dob, sex, image,
  role, status, is_active, employment_type, employment_date, salary, experience_years,
  qualification, last_login, department`;
const STAFF_PRIVATE = `address, documents, emergency_contact, bank_details, valid_id, certifications,
  assigned_duties, permissions, push_subscriptions, updated_at, is_dirty, _deleted, deleted_at`;

// The union keeps a teacher and a non-teaching staff member that share an id as two rows.
const staff = `
SELECT id, school_id, 'Teacher' AS staff_type, ${STAFF_SHARED},
  attendance_rate, ${STAFF_PRIVATE}
FROM teachers
UNION ALL
SELECT id, school_id, 'NonTeachingStaff' AS staff_type, ${STAFF_SHARED},
  NULL AS attendance_rate, ${STAFF_PRIVATE}
FROM non_teaching_staff`;

const teacher_full_profile = `
SELECT t.id, t.school_id, t.staff_type, t.title, t.first_name, t.last_name, t.email, t.phone,
  t.dob, t.sex, t.image, t.role, t.status, t.is_active, t.employment_type, t.employment_date,
  t.salary, t.experience_years, t.qualification, t.last_login, t.specialization, t.department,
  t.class_teacher, t.department_head, t.teaching_load, t.teaching_load_breakdown,
  t.student_ratings, t.lesson_plans_submitted, t.no_of_questions, t.no_of_subjects,
  t.no_of_students, t.attendance_rate, t.class_section_id, t.availability_id, t.teaching_license,
  t.created_at, t.updated_at, t.is_dirty, t._deleted, t.deleted_at, t.address,
  t.address_coordinates, t.emergency_contact, t.bank_details, t.valid_id, t.certifications,
  t.assigned_duties, t.permissions, t.push_subscriptions, t.qualifications, t.documents,
  t.performance_reviews,
  ${objectOf('sc', ['id', 'name'])} AS school,
  ${objectOf('cs', [
    'id',
    'section',
    'department',
    ['class', objectOf('cl', ['id', 'name', 'class_num'])],
  ])} AS class,
  ${listOf(
    'sa',
    ['id', 'classes', ['subject', objectOf('sub', ['id', 'name'])]],
    'FROM subject_assignments sa LEFT JOIN subjects sub ON sub.id = sa.subject_id WHERE sa.teacher_id = t.id',
  )} AS subjects,
  ${listOf(
    'ta',
    ['id', 'title', 'type', 'url', 'is_public', 'date_uploaded'],
    'FROM teaching_aids ta WHERE ta.teacher_id = t.id',
  )} AS teaching_aids,
  ${listOf(
    'ra',
    ['id', 'date', 'status', 'late', 'early_departure', 'sign_in_time', 'sign_out_time'],
    `FROM (SELECT * FROM staff_attendance WHERE staff_id = t.id ORDER BY date DESC LIMIT 30) ra`,
  )} AS recent_attendance,
  (SELECT COUNT(*) FROM questions q WHERE q.teacher_id = t.id) AS question_count
FROM teachers t
LEFT JOIN schools sc ON sc.id = t.school_id
LEFT JOIN class_sections cs ON cs.id = t.class_section_id
LEFT JOIN classes cl ON cl.id = cs.class_id`;

const teachers_with_availability = `
SELECT t.id, t.school_id, t.first_name, t.last_name, t.email, t.phone, t.specialization,
  t.department, t.class_teacher, t.department_head, t.teaching_load, t.student_ratings, t.status,
  t.is_active, t.class_section_id, t.updated_at, t.is_dirty, t.image,
  (SELECT json_object('id', av.id, 'availability', av.availability,
      'fixedSchedules', av.fixed_schedules, 'temporarySchedules', av.temporary_schedules)
    FROM teacher_availability av WHERE av.teacher_id = t.id ORDER BY av.rowid LIMIT 1) AS availability,
  ${listOf(
    'sa',
    ['id', ['subject', objectOf('sub', ['id', 'name'])]],
    'FROM subject_assignments sa LEFT JOIN subjects sub ON sub.id = sa.subject_id WHERE sa.teacher_id = t.id',
  )} AS subjects
FROM teachers t`;

const STAFF_BRIEF = `SELECT id, title, first_name, last_name, 'Teacher' AS staff_type FROM teachers
  UNION ALL SELECT id, title, first_name, last_name, 'NonTeachingStaff' FROM non_teaching_staff`;

const non_teaching_staff_with_details = `
SELECT n.id, n.school_id, n.title, n.first_name, n.last_name, n.email, n.phone, n.dob, n.sex,
  n.image, n.role, n.role_category, n.status, n.is_active, n.employment_type, n.employment_date,
  n.salary, n.experience_years, n.qualification, n.last_login, n.department, n.shift,
  n.supervisor_id, n.updated_at, n.is_dirty, n._deleted, n.deleted_at, n.address, n.documents,
  n.emergency_contact, n.bank_details, n.valid_id, n.certifications, n.assigned_duties,
  n.permissions, n.push_subscriptions, n.subordinate_ids, n.assigned_equipment, n.license,
  ${objectOf('sc', ['id', 'name'])} AS school,
  COALESCE(
    (SELECT json_object('id', st.id, 'title', st.title, 'firstName', st.first_name,
        'lastName', st.last_name, 'staffType', 'Teacher')
      FROM teachers st WHERE st.id = n.supervisor_id),
    (SELECT json_object('id', sn.id, 'title', sn.title, 'firstName', sn.first_name,
        'lastName', sn.last_name, 'staffType', 'NonTeachingStaff')
      FROM non_teaching_staff sn WHERE sn.id = n.supervisor_id)) AS supervisor,
  ${listOf(
    'p',
    ['id', 'title', 'first_name', 'last_name', 'staff_type'],
    `FROM (${STAFF_BRIEF}) p WHERE p.id IN (SELECT value FROM ${jsonEach('n.subordinate_ids')})`,
  )} AS subordinates
FROM non_teaching_staff n
LEFT JOIN schools sc ON sc.id = n.school_id`;

// The awards list of a student whose row carries an envelope lives only inside the envelope, so
// the view cannot count it: it shows NULL there (unknown), never a false 0.
const students_with_class = `
SELECT s.id, s.school_id, s.student_id, s.first_name, s.last_name, s.subject_ids, s.email,
  s.phone, s.dob, s.sex, s.image, s.role, s.status, s.is_active, s.gpa, s.behavioral_points,
  s.year_admitted, s.class_id, s.address, s.guardians, s.updated_at, s.is_dirty,
  s.average_percentage, s.department, s.nationality, s.religion, s.house, s.soo,
  s.preferred_language, s.transportation_system, s.no_of_subjects, s.hobbies, s.health_info,
  s.transportation, s.infractions, s.awards, s.is_external_candidate, s.external_exam_type_id,
  s.has_seen_exam_guide,
  CASE WHEN s.awards IS NULL AND s.enc_payload IS NOT NULL THEN NULL
    ELSE ${arrayLength('s.awards')} END AS no_of_awards,
  ${listOf(
    'cb',
    ['id', 'name', 'category'],
    `FROM clubs cb WHERE cb.id IN (SELECT value FROM ${jsonEach('s.extracurricular_ids')})`,
  )} AS extracurriculars,
  ${objectOf('cs', [
    'id',
    'section',
    ['classTeacher', objectOf('te', PERSON_NAME)],
    ['class', objectOf('cl', ['id', 'name', 'class_num', 'year'])],
  ])} AS class
FROM students s
LEFT JOIN class_sections cs ON cs.id = s.class_id
LEFT JOIN classes cl ON cl.id = cs.class_id
LEFT JOIN teachers te ON te.id = cs.class_teacher_id`;

export const PEOPLE_VIEWS = {
  staff,
  teacher_full_profile,
  teachers_with_availability,
  non_teaching_staff_with_details,
  students_with_class,
};
