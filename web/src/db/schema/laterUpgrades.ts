import { replaceView } from './viewStatements';

// Block 6 of the schema script: upgrade steps that came after the read views existed. Each step
// that changes what a view shows replaces that view right after the columns it needs.
export const LATER_UPGRADES = `
${replaceView('book_loans_with_details')}
${replaceView('equipment_with_units')}
${replaceView('mid_term_reports_with_details')}
${replaceView('terminal_reports_with_details')}
CREATE INDEX IF NOT EXISTS idx_student_engagement_school ON student_engagement(school_id);
${replaceView('student_risk_scores')}
${replaceView('student_risk_summary')}
${replaceView('attendance_with_details')}
${replaceView('rooms_with_details')}
CREATE INDEX IF NOT EXISTS idx_id_card_cache_kind ON id_card_cache(kind);

${replaceView('staff')}
${replaceView('teacher_full_profile')}
${replaceView('non_teaching_staff_with_details')}
${replaceView('class_sections_with_details')}
CREATE INDEX IF NOT EXISTS idx_period_attendance_teacher ON period_attendance(teacher_id);
CREATE INDEX IF NOT EXISTS idx_period_attendance_term ON period_attendance(school_id, term_id);

CREATE INDEX IF NOT EXISTS idx_staff_duties_date ON staff_duties(school_id, date);
CREATE INDEX IF NOT EXISTS idx_staff_duties_staff ON staff_duties(staff_id);

${replaceView('sessions_with_terms_and_cass')}
${replaceView('payments_with_details')}

ALTER TABLE sync_log ADD COLUMN failure_kind TEXT;
ALTER TABLE sync_log ADD COLUMN next_attempt_at TEXT;
ALTER TABLE sync_log ADD COLUMN sent_count INTEGER DEFAULT 0;
ALTER TABLE sync_log ADD COLUMN synced_at TEXT;
ALTER TABLE sync_log ADD COLUMN base_updated_at TEXT;
ALTER TABLE sync_log ADD COLUMN server_copy TEXT;
CREATE INDEX IF NOT EXISTS idx_sync_log_record ON sync_log(store_name, record_id);

CREATE INDEX IF NOT EXISTS idx_continuity_incidents_status ON continuity_incidents(school_id, status, started_at);

${replaceView('assignments_with_details')}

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
