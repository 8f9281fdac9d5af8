// The indexes of the tables one-time migrations drop and make again: the base-table block makes
// them, and so does each migration after the table it makes again.
export const REMADE_TABLE_INDEXES = {
  terminal_reports: `
CREATE INDEX IF NOT EXISTS idx_tr_class ON terminal_reports(class_id);
CREATE INDEX IF NOT EXISTS idx_tr_session ON terminal_reports(session_id);
CREATE INDEX IF NOT EXISTS idx_tr_status ON terminal_reports(status);
CREATE INDEX IF NOT EXISTS idx_tr_student ON terminal_reports(student_id);
CREATE INDEX IF NOT EXISTS idx_tr_term ON terminal_reports(term_id);
`,
  mid_term_reports: `
CREATE INDEX IF NOT EXISTS idx_mtr_status ON mid_term_reports(status);
CREATE INDEX IF NOT EXISTS idx_mtr_student ON mid_term_reports(student_id);
CREATE INDEX IF NOT EXISTS idx_mtr_term ON mid_term_reports(term_id);
`,
  trip_sessions: `
CREATE INDEX IF NOT EXISTS idx_trip_driver ON trip_sessions(driver_id, start_time DESC);
CREATE INDEX IF NOT EXISTS idx_trip_vehicle ON trip_sessions(vehicle_id, status);
`,
} as const;
