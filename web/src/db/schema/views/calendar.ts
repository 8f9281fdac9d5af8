import { arrayLength, jsonEach, listOf, live, objectOf, refId, SESSION_BRIEF } from './json';

const EVENT_BRIEF = ['id', 'title', 'start_date', 'end_date', 'type'] as const;

const sessions_with_terms = `
SELECT s.id, s.school_id, s.year, s.no_of_terms, s.current_term, s.description, s.is_active,
  s.attachments, s.updated_at, s.is_dirty,
  ${listOf(
    't',
    ['id', 'name', 'start', ['end', 't."end"'], 'holiday_ids', 'cass_ids'],
    'FROM terms t WHERE t.session_id = s.id',
  )} AS terms,
  ${listOf('ev', EVENT_BRIEF, `FROM events ev WHERE ${refId('ev.ref')} = s.id`)} AS events,
  (SELECT group_concat(t.id, ',') FROM terms t WHERE t.session_id = s.id) AS term_ids_flat,
  (SELECT COUNT(*) FROM terms t WHERE t.session_id = s.id) AS total_terms
FROM sessions s`;

const terms_with_cass = `
SELECT t.id, t.session_id, t.school_id, t.name, t.start, t."end", t.holiday_ids, t.updated_at,
  t.is_dirty,
  ${listOf('c', ['id', 'name', 'percentage'], 'FROM cass c WHERE c.term_id = t.id')} AS cass_entries,
  ${listOf('ev', EVENT_BRIEF, `FROM events ev WHERE ${refId('ev.ref')} = t.id`)} AS holidays,
  (SELECT group_concat(c.id, ',') FROM cass c WHERE c.term_id = t.id) AS cass_ids_flat,
  (SELECT group_concat(ev.id, ',') FROM events ev WHERE ${refId('ev.ref')} = t.id) AS holiday_ids_flat,
  (SELECT COUNT(*) FROM cass c WHERE c.term_id = t.id) AS total_cass,
  (SELECT COUNT(*) FROM events ev WHERE ${refId('ev.ref')} = t.id) AS total_holidays
FROM terms t`;

// Terms in the order the session lists them (an element is a term id or an object with one),
// then the unlisted ones by start and name. This is the view that gives terms in real order.
const sessions_with_terms_and_cass = `
SELECT s.id, s.school_id, s.year, s.no_of_terms, s.current_term, s.description, s.is_active,
  s.updated_at,
  (SELECT json_group_array(json(ordered.term)) FROM (
    SELECT json_object('id', t.id, 'name', t.name, 'start', t.start, 'end', t."end",
        'cass', ${listOf(
          'c',
          ['id', 'name', 'percentage', 'due_date'],
          'FROM cass c WHERE c.term_id = t.id',
        )}) AS term
      FROM terms t
      LEFT JOIN (
        SELECT iif(je.type = 'object', json_extract(je.value, '$.id'), je.value) AS term_id,
          MIN(je.key) AS position
        FROM ${jsonEach('s.term_ids')} je GROUP BY 1
      ) listed ON listed.term_id = t.id
      WHERE t.session_id = s.id AND ${live('t')}
      ORDER BY listed.position IS NULL, listed.position, t.start, t.name
  ) ordered) AS terms,
  (SELECT COUNT(*) FROM terms t WHERE t.session_id = s.id AND ${live('t')}) AS total_terms
FROM sessions s`;

const timetables_with_details = `
SELECT tt.id, tt.school_id, tt.class_id, tt.session_id, tt.term_id, tt.constraint_id,
  tt.is_active, tt.generated_at, tt.generated_by, tt.schedule, tt.updated_at, tt.is_dirty,
  ${objectOf('cl', ['id', 'name', 'class_num', 'year'])} AS class,
  ${objectOf('sess', SESSION_BRIEF)} AS session,
  ${objectOf('tc', ['id', 'category', 'version', 'constraints'])} AS timetable_constraint
FROM timetables tt
LEFT JOIN classes cl ON cl.id = tt.class_id
LEFT JOIN sessions sess ON sess.id = tt.session_id
LEFT JOIN timetable_constraints tc ON tc.id = tt.constraint_id`;

const timetable_constraints_with_details = `
SELECT tc.id, tc.school_id, tc.category, tc.version, tc.constraints, tc.updated_at, tc.is_dirty,
  ${objectOf('sc', ['id', 'name'])} AS school,
  ${arrayLength('tc.constraints')} AS total_days,
  COALESCE((SELECT SUM(COALESCE(json_array_length(iif(d.type = 'object', d.value, NULL), '$.periods'), 0))
    FROM ${jsonEach('tc.constraints')} d), 0) AS total_periods
FROM timetable_constraints tc
LEFT JOIN schools sc ON sc.id = tc.school_id`;

export const CALENDAR_VIEWS = {
  sessions_with_terms,
  terms_with_cass,
  sessions_with_terms_and_cass,
  timetables_with_details,
  timetable_constraints_with_details,
};
