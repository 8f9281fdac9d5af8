import { COMMON_COLUMNS as C } from './common';
import { replaceView } from './viewStatements';

// Block 6 of the schema script: upgrade steps that came after the read views existed. Each step
// that changes what a view shows replaces that view right after the columns it needs.
export const LATER_UPGRADES = `
${replaceView('book_loans_with_details')}
ALTER TABLE equipment ADD COLUMN images TEXT;
${replaceView('equipment_with_units')}
${replaceView('mid_term_reports_with_details')}
${replaceView('terminal_reports_with_details')}
ALTER TABLE risk_weights ADD COLUMN engagement_weight REAL NOT NULL DEFAULT 0;
CREATE TABLE IF NOT EXISTS student_engagement (
  id TEXT PRIMARY KEY, school_id TEXT, last_active_day TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_student_engagement_school ON student_engagement(school_id);
${replaceView('student_risk_scores')}
${replaceView('student_risk_summary')}
ALTER TABLE attendance ADD COLUMN source TEXT;
${replaceView('attendance_with_details')}
ALTER TABLE rooms ADD COLUMN images TEXT;
${replaceView('rooms_with_details')}
CREATE TABLE IF NOT EXISTS id_card_cache (
  id TEXT PRIMARY KEY, kind TEXT NOT NULL, url TEXT, data TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_id_card_cache_kind ON id_card_cache(kind);

ALTER TABLE teachers ADD COLUMN title TEXT;
ALTER TABLE non_teaching_staff ADD COLUMN title TEXT;
${replaceView('staff')}
${replaceView('teacher_full_profile')}
${replaceView('non_teaching_staff_with_details')}
${replaceView('class_sections_with_details')}
CREATE TABLE IF NOT EXISTS period_attendance (
  id TEXT PRIMARY KEY, school_id TEXT, teacher_id TEXT, term_id TEXT, class_section_id TEXT,
  subject_id TEXT, date TEXT, day TEXT, period INTEGER, time_start TEXT, time_end TEXT,
  status TEXT, late INTEGER DEFAULT 0, check_in_at TEXT, rep_answer TEXT, excuse_status TEXT,
  ${C}
);
CREATE INDEX IF NOT EXISTS idx_period_attendance_teacher ON period_attendance(teacher_id);
CREATE INDEX IF NOT EXISTS idx_period_attendance_term ON period_attendance(school_id, term_id);

CREATE TABLE IF NOT EXISTS staff_duties (
  id TEXT PRIMARY KEY, school_id TEXT, staff_id TEXT, staff_type TEXT, title TEXT,
  duty_type TEXT, location TEXT, date TEXT, start_time TEXT, end_time TEXT, status TEXT,
  late INTEGER DEFAULT 0, review_verdict TEXT, ${C}
);
CREATE INDEX IF NOT EXISTS idx_staff_duties_date ON staff_duties(school_id, date);
CREATE INDEX IF NOT EXISTS idx_staff_duties_staff ON staff_duties(staff_id);

ALTER TABLE cass ADD COLUMN due_date TEXT;
${replaceView('sessions_with_terms_and_cass')}
ALTER TABLE payments ADD COLUMN reversed_at TEXT;
ALTER TABLE payments ADD COLUMN reversal_reason TEXT;
ALTER TABLE payments ADD COLUMN reconciled_at TEXT;
ALTER TABLE payments ADD COLUMN reconciliation_ref TEXT;
${replaceView('payments_with_details')}
ALTER TABLE lesson_notes ADD COLUMN attachment TEXT;

ALTER TABLE sync_log ADD COLUMN failure_kind TEXT;
ALTER TABLE sync_log ADD COLUMN next_attempt_at TEXT;
ALTER TABLE sync_log ADD COLUMN sent_count INTEGER DEFAULT 0;
ALTER TABLE sync_log ADD COLUMN synced_at TEXT;
ALTER TABLE sync_log ADD COLUMN base_updated_at TEXT;
ALTER TABLE sync_log ADD COLUMN server_copy TEXT;
CREATE INDEX IF NOT EXISTS idx_sync_log_record ON sync_log(store_name, record_id);

CREATE TABLE IF NOT EXISTS continuity_incidents (
  id TEXT PRIMARY KEY, school_id TEXT, kinds TEXT, title TEXT, status TEXT, started_at TEXT,
  started_by_name TEXT, recovering_at TEXT, closed_at TEXT, closed_by_name TEXT, summary TEXT,
  affected TEXT, checklist TEXT, log TEXT, version INTEGER DEFAULT 1, ${C}
);
CREATE INDEX IF NOT EXISTS idx_continuity_incidents_status ON continuity_incidents(school_id, status, started_at);

ALTER TABLE teacher_availability ADD COLUMN times_restricted INTEGER;
ALTER TABLE teacher_availability ADD COLUMN times_windows TEXT;
ALTER TABLE facilities ADD COLUMN lesson_restricted INTEGER;
ALTER TABLE facilities ADD COLUMN lesson_windows TEXT;

ALTER TABLE teachers ADD COLUMN effective_permissions TEXT;
ALTER TABLE non_teaching_staff ADD COLUMN effective_permissions TEXT;
ALTER TABLE non_teaching_staff ADD COLUMN address_coordinates TEXT;

ALTER TABLE events ADD COLUMN importance TEXT;

ALTER TABLE assignments ADD COLUMN opens_at TEXT;
${replaceView('assignments_with_details')}
CREATE TABLE IF NOT EXISTS lesson_note_files (
  id TEXT PRIMARY KEY, url TEXT, file_name TEXT, mime_type TEXT, size INTEGER, data TEXT, ${C}
);

-- The plain read of a day's attendance brings the gate's arrival and departure times too.
ALTER TABLE attendance ADD COLUMN arrival_time TEXT;
ALTER TABLE attendance ADD COLUMN departure_time TEXT;

-- The server's lesson check-ins, duties and lesson records arrive whole: every field it sends
-- needs a column, or the page that brings it cannot be stored.
ALTER TABLE period_attendance ADD COLUMN facility_id TEXT;
ALTER TABLE period_attendance ADD COLUMN event TEXT;
ALTER TABLE period_attendance ADD COLUMN check_in_by TEXT;
ALTER TABLE period_attendance ADD COLUMN note TEXT;
ALTER TABLE period_attendance ADD COLUMN version INTEGER;
ALTER TABLE staff_duties ADD COLUMN description TEXT;
ALTER TABLE staff_duties ADD COLUMN supervisor_id TEXT;
ALTER TABLE staff_duties ADD COLUMN proof TEXT;
ALTER TABLE staff_duties ADD COLUMN report TEXT;
ALTER TABLE staff_duties ADD COLUMN submitted_at TEXT;
ALTER TABLE staff_duties ADD COLUMN start_evidence TEXT;
ALTER TABLE staff_duties ADD COLUMN end_evidence TEXT;
ALTER TABLE staff_duties ADD COLUMN evidence_photos TEXT;
ALTER TABLE staff_duties ADD COLUMN review TEXT;
ALTER TABLE staff_duties ADD COLUMN assignment TEXT;
ALTER TABLE staff_duties ADD COLUMN assigned_by TEXT;
ALTER TABLE staff_duties ADD COLUMN version INTEGER;
ALTER TABLE lesson_notes ADD COLUMN version INTEGER;
ALTER TABLE lesson_summaries ADD COLUMN version INTEGER;
ALTER TABLE lesson_key_points ADD COLUMN version INTEGER;

-- The plain reads of these stores bring fields their pulls leave out: without a column the page
-- those reads bring cannot be stored.
ALTER TABLE cass ADD COLUMN school_id TEXT;
ALTER TABLE teacher_availability ADD COLUMN school_id TEXT;
ALTER TABLE class_sections ADD COLUMN no_of_students INTEGER;
ALTER TABLE exams ADD COLUMN total_questions INTEGER;
ALTER TABLE equipment_units ADD COLUMN maintenance_logs TEXT;
ALTER TABLE disciplinary_records ADD COLUMN parent_notified_at TEXT;

-- The server's id for a record created here, kept with its changes as soon as the server answers,
-- so that an interrupted re-keying can be finished at the next start without the server.
ALTER TABLE sync_log ADD COLUMN server_id TEXT;
-- The temporary ids of other records each queued change mentions, so that giving one of them its
-- server id reads only the changes that mention it.
CREATE TABLE IF NOT EXISTS sync_log_refs (
  ref_id TEXT NOT NULL, change_id TEXT NOT NULL, PRIMARY KEY (ref_id, change_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS idx_sync_log_refs_change ON sync_log_refs(change_id);
`;
