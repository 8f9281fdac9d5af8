import { jsonEach, live } from './json';

// Entrance examinations never count toward a student's results; rows without a question set
// or exam count as internal.
const grade_records_internal = `
SELECT gr.* FROM grade_records gr
LEFT JOIN questions q ON q.id = gr.question_id
LEFT JOIN exams ex ON ex.id = q.exam_id
WHERE ${live('gr')} AND COALESCE(ex.exam_category, 'INTERNAL') <> 'ENTRANCE'`;

/** The term id an element of a session's term_ids names: the element itself or its "id". */
const TERM_OF_ELEMENT = `iif(je.type = 'object', json_extract(je.value, '$.id'),
  iif(je.type = 'text', je.value, NULL))`;

/** The current term of the session aliased `se`: the element at its current_term index. */
const CURRENT_TERM = `(SELECT ${TERM_OF_ELEMENT} FROM ${jsonEach('se.term_ids')} je
  WHERE je.key = se.current_term)`;

// The unary + keeps the planner off the term index: one term holds every student's rows,
// while the student's own rows are a few dozen.
function averageOver(student: string, term: string, subject?: string): string {
  const byTerm = subject
    ? `g.term_id = ${term} AND g.subject_id = ${subject}`
    : `+g.term_id = ${term}`;
  return `(SELECT AVG(g.percentage) FROM grade_records_internal g
    WHERE g.student_id = ${student} AND ${byTerm} AND g.percentage IS NOT NULL)`;
}

// The current term is the element at the session's current_term index; the previous term is
// the latest-starting earlier term of the same session, else the last term of the school's
// latest earlier session. Both belong to the school, so they are found once per school.
const SCHOOL_TERMS = `
SELECT t.school_id, t.current_term_id, COALESCE(
    (SELECT pt.id FROM terms pt
      WHERE pt.session_id = t.session_id
        AND pt.start < (SELECT ct.start FROM terms ct WHERE ct.id = t.current_term_id)
      ORDER BY pt.start DESC LIMIT 1),
    (SELECT pt.id FROM terms pt JOIN sessions ps ON ps.id = pt.session_id
      WHERE ps.school_id = t.school_id AND ps.year < t.session_year
      ORDER BY ps.year DESC, pt.start DESC LIMIT 1)) AS previous_term_id
FROM (SELECT sc.id AS school_id, se.id AS session_id, se.year AS session_year,
    ${CURRENT_TERM} AS current_term_id
  FROM schools sc LEFT JOIN sessions se ON se.id = sc.session_id) t`;

const PRESENT = `COALESCE(SUM(a.status = 'PRESENT' AND COALESCE(a.late, 0) = 0), 0)`;
const ABSENT = `COALESCE(SUM(a.status IN ('ABSENT', 'EXCUSED', 'SUSPENDED', 'EXPELLED')), 0)`;
const LATE = `COALESCE(SUM(a.status = 'LATE' OR (a.status = 'PRESENT' AND a.late = 1)), 0)`;
const ATTENDED_SHARE = `CASE WHEN ${PRESENT} + ${ABSENT} + ${LATE} > 0
    THEN ROUND(100.0 * (${PRESENT} + ${LATE}) / (${PRESENT} + ${ABSENT} + ${LATE}), 2) ELSE 0 END`;

// The current term's marks are counted in one pass over each student's rows of the marks index,
// grouped by student; SQLite keeps one running sum per distinct aggregate, however often the
// figures below name it. Nothing is materialised per student: a copy of every student's row
// outgrows the page cache as the school grows, and the read then slows faster than the school.
const student_academic_stats = `
WITH school_terms AS MATERIALIZED (${SCHOOL_TERMS})
SELECT s.id, s.school_id, s.class_id, s.updated_at, s.is_dirty, st.current_term_id,
  ${averageOver('s.id', 'st.current_term_id')} AS average_percentage,
  ${PRESENT} AS attendance_present, ${ABSENT} AS attendance_absent, ${LATE} AS attendance_late,
  ${ATTENDED_SHARE} AS attendance_percentage,
  ${ATTENDED_SHARE} AS attendance_rate,
  ${averageOver('s.id', 'st.current_term_id')} - ${averageOver('s.id', 'st.previous_term_id')}
    AS average_percentage_difference
FROM students s
LEFT JOIN school_terms st ON st.school_id = s.school_id
LEFT JOIN attendance a ON a.student_id = s.id AND a.term_id = st.current_term_id AND ${live('a')}
GROUP BY s.id`;

const SESSION_OF_STUDENT = `LEFT JOIN schools sc ON sc.id = s.school_id
  LEFT JOIN sessions se ON se.id = sc.session_id`;

function trendsOver(subject?: string): string {
  return `(SELECT json_group_array(json_object('termIndex', je.key,
      'average', ${averageOver('s.id', TERM_OF_ELEMENT, subject)}))
    FROM ${jsonEach('se.term_ids')} je)`;
}

// The current term is found exactly as student_academic_stats finds it.
const student_grade_trends = `
SELECT s.id, s.school_id, s.updated_at, s.is_dirty,
  ${trendsOver()} AS grade_trends,
  (SELECT json_group_array(json_object(
      'subject', json_object('id', gs.subject_id, 'name', sub.name),
      'trends', json(${trendsOver('gs.subject_id')})))
    FROM (SELECT DISTINCT g.subject_id FROM grade_records_internal g
      WHERE g.student_id = s.id AND g.subject_id IS NOT NULL) gs
    LEFT JOIN subjects sub ON sub.id = gs.subject_id) AS subject_grade_trends,
  (SELECT json_group_array(json_object('subject', r.subject, 'percentage', r.percentage,
      'name', r.name))
    FROM (SELECT COALESCE(sub.name, 'Unknown Subject') AS subject, g.percentage,
        COALESCE(ex.name, 'Unknown Exam') AS name
      FROM grade_records_internal g
      LEFT JOIN subjects sub ON sub.id = g.subject_id
      LEFT JOIN questions q ON q.id = g.question_id
      LEFT JOIN exams ex ON ex.id = q.exam_id
      WHERE g.student_id = s.id AND g.percentage IS NOT NULL
        AND g.term_id = ${CURRENT_TERM}
      ORDER BY g.updated_at DESC LIMIT 3) r) AS recent_grades
FROM students s
${SESSION_OF_STUDENT}`;

const student_risk_scores = `
SELECT sas.id AS student_id, sas.school_id, sas.class_id,
  ROUND(CASE WHEN sas.attendance_present + sas.attendance_absent + sas.attendance_late = 0 THEN 0
    ELSE w.attendance_weight * (1 - COALESCE(sas.attendance_percentage, 100) / 100.0) END, 2)
    AS attendance_risk,
  ROUND(CASE WHEN sas.average_percentage_difference < 0
    THEN w.grade_weight * MIN(1, -sas.average_percentage_difference / 100.0) ELSE 0 END, 2)
    AS grade_risk,
  ROUND(MIN(w.disciplinary_weight, 5 * (SELECT COUNT(*) FROM disciplinary_records d
    WHERE d.student_id = sas.id AND ${live('d')}
      AND substr(d.date, 1, 10) >= date('now', '-90 days'))), 2) AS disciplinary_risk,
  ROUND(CASE
    WHEN COALESCE(w.engagement_weight, 0) = 0 OR eng.id IS NULL THEN 0
    WHEN julianday(substr(eng.last_active_day, 1, 10)) IS NULL THEN w.engagement_weight
    ELSE w.engagement_weight * MIN(1, MAX(0,
      julianday(date('now')) - julianday(substr(eng.last_active_day, 1, 10))) / 14.0)
  END, 2) AS engagement_risk
FROM student_academic_stats sas
JOIN risk_weights w ON w.school_id = sas.school_id
LEFT JOIN student_engagement eng ON eng.id = sas.id`;

// The four risks are already rounded to two decimals, so the band is taken on their sum
// rounded to two decimals as well: that is the exact sum, without the floating-point noise
// that could put a total shown as 60.00 into the MEDIUM band.
const student_risk_summary = `
SELECT r.student_id, r.school_id, r.class_id, s.student_id AS student_external_id, s.first_name,
  s.last_name, cl.name AS class_name, r.attendance_risk, r.grade_risk, r.disciplinary_risk,
  r.engagement_risk, ROUND(r.total, 2) AS total_risk_score,
  CASE WHEN ROUND(r.total, 2) >= 60 THEN 'HIGH' WHEN ROUND(r.total, 2) >= 30 THEN 'MEDIUM'
    ELSE 'LOW' END AS risk_band
FROM (SELECT rs.*, rs.attendance_risk + rs.grade_risk + rs.disciplinary_risk + rs.engagement_risk
    AS total FROM student_risk_scores rs) r
LEFT JOIN students s ON s.id = r.student_id
LEFT JOIN class_sections cs ON cs.id = r.class_id
LEFT JOIN classes cl ON cl.id = cs.class_id`;

export const STATISTICS_VIEWS = {
  grade_records_internal,
  student_academic_stats,
  student_grade_trends,
  student_risk_scores,
  student_risk_summary,
};
