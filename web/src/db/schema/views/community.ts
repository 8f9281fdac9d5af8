import {
  arrayLength,
  jsonEach,
  objectOf,
  PERSON_NAME,
  refId,
  refModel,
  SESSION_BRIEF,
  STUDENT_BRIEF,
  TERM_BRIEF,
} from './json';

function personOf(table: string, model: string, id: string, extra = ''): string {
  return `(SELECT json_object('id', x.id,${extra} 'firstName', x.first_name, 'lastName', x.last_name,
      'image', x.image, 'model', '${model}') FROM ${table} x WHERE x.id = ${id})`;
}

const award_assignments_with_details = `
SELECT aa.id, aa.school_id, aa.award_id, aa.session_id, aa.term_id, aa.awardee, aa.updated_at,
  aa.is_dirty,
  ${objectOf('aw', ['id', 'title', 'description', 'category'])} AS award,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term,
  CASE ${refModel('aa.awardee')}
    WHEN 'Student' THEN ${personOf('students', 'Student', refId('aa.awardee'), " 'studentId', x.student_id,")}
    WHEN 'Teacher' THEN ${personOf('teachers', 'Teacher', refId('aa.awardee'))}
    WHEN 'NonTeachingStaff' THEN ${personOf('non_teaching_staff', 'NonTeachingStaff', refId('aa.awardee'))}
    ELSE aa.awardee
  END AS awardee_resolved
FROM award_assignments aa
LEFT JOIN awards aw ON aw.id = aa.award_id
LEFT JOIN sessions se ON se.id = aa.session_id
LEFT JOIN terms te ON te.id = aa.term_id`;

function membersWithStatus(status: string): string {
  return `(SELECT COUNT(*) FROM ${jsonEach('c.membership')} m
    WHERE m.type = 'object' AND json_extract(m.value, '$.status') = '${status}')`;
}

const clubs_with_patron = `
SELECT c.id, c.school_id, c.name, c.description, c.category, c.patron_id, c.leader_id,
  c.meeting_day, c.meeting_time, c.is_active, c.max_members, c.dues_amount, c.dues_frequency,
  c.member_ids, c.achievements, c.leadership_team, c.membership, c.updated_at, c.is_dirty,
  ${objectOf('pt', [...PERSON_NAME, 'email'])} AS patron,
  ${objectOf('ld', PERSON_NAME)} AS leader,
  ${arrayLength('c.member_ids')} AS total_members,
  ${membersWithStatus('ACTIVE')} AS active_member_count,
  ${membersWithStatus('PENDING')} AS pending_member_count
FROM clubs c
LEFT JOIN teachers pt ON pt.id = c.patron_id
LEFT JOIN students ld ON ld.id = c.leader_id`;

const vote_sessions_with_details = `
SELECT vs.id, vs.school_id, vs.session_id, vs.term_id, vs.title, vs.description, vs.status,
  vs.decided_by, vs.initiated_by, vs.remarks, vs.applicable_to, vs.duration,
  vs.vote_session_model, vs.nominees, vs.result, vs.vote_records, vs.updated_at, vs.is_dirty,
  ${objectOf('se', SESSION_BRIEF)} AS session,
  ${objectOf('te', TERM_BRIEF)} AS term
FROM vote_sessions vs
LEFT JOIN sessions se ON se.id = vs.session_id
LEFT JOIN terms te ON te.id = vs.term_id`;

const disciplinary_records_with_student = `
SELECT dr.id, dr.school_id, dr.student_id, dr.reported_by_id, dr.term_id, dr.session_id, dr.date,
  dr.type, dr.severity, dr.title, dr.description, dr.action_taken, dr.resolution, dr.is_resolved,
  dr.resolved_date, dr.parent_notified, dr.witnesses, dr.attachments, dr.updated_at, dr.is_dirty,
  ${objectOf('stu', [...STUDENT_BRIEF, 'class_id'])} AS student,
  ${objectOf('rb', [...PERSON_NAME, 'role'])} AS reported_by
FROM disciplinary_records dr
LEFT JOIN students stu ON stu.id = dr.student_id
LEFT JOIN teachers rb ON rb.id = dr.reported_by_id`;

const disciplinary_records_with_details = `
SELECT dr.id, dr.school_id, dr.student_id, dr.term_id, dr.session_id, dr.date, dr.title,
  dr.category, dr.severity, dr.description, dr.action_taken, dr.resolution, dr.witnesses,
  dr.attachments, dr.status, dr.parent_notified, dr.updated_at, dr.is_dirty,
  ${objectOf('stu', ['id', 'student_id', 'first_name', 'last_name'])} AS student,
  ${objectOf('te', TERM_BRIEF)} AS term,
  CASE ${refModel('dr.reported_by')}
    WHEN 'Staff' THEN (SELECT json_object('id', st.id, 'model', 'Staff',
        'firstName', st.first_name, 'lastName', st.last_name)
      FROM staff st WHERE st.id = ${refId('dr.reported_by')} LIMIT 1)
    WHEN 'School' THEN json_object('id', ${refId('dr.reported_by')}, 'model', 'School')
  END AS reported_by
FROM disciplinary_records dr
LEFT JOIN students stu ON stu.id = dr.student_id
LEFT JOIN terms te ON te.id = dr.term_id`;

export const COMMUNITY_VIEWS = {
  award_assignments_with_details,
  clubs_with_patron,
  vote_sessions_with_details,
  disciplinary_records_with_student,
  disciplinary_records_with_details,
};
