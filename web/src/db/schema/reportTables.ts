import { COMMON_COLUMNS } from './common';

// The current forms of the two report-card tables. The base-table block creates them when
// missing, and two one-time migrations drop whatever earlier form a file holds and create
// these again, so both must read the same text.
export const TERMINAL_REPORTS_TABLE = `
CREATE TABLE IF NOT EXISTS terminal_reports (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, class_id TEXT, class_teacher_id TEXT,
  session_id TEXT, term_id TEXT, class_no INTEGER, year INTEGER, position INTEGER,
  status TEXT DEFAULT 'AUTO_GENERATED', is_auto_generated INTEGER DEFAULT 1, generated_at TEXT,
  submitted_at TEXT, reviewed_at TEXT, acknowledged_at TEXT, overall_average REAL,
  parent_feedback TEXT, academic_progress TEXT, stats TEXT, affective_areas TEXT,
  psychomotor_skills TEXT, cognitive_skills TEXT, extracurriculars TEXT, attendance_summary TEXT,
  remarks TEXT, grade_ids TEXT, acknowledged_by TEXT, ${COMMON_COLUMNS}
);
CREATE INDEX IF NOT EXISTS idx_tr_class ON terminal_reports(class_id);
CREATE INDEX IF NOT EXISTS idx_tr_session ON terminal_reports(session_id);
CREATE INDEX IF NOT EXISTS idx_tr_status ON terminal_reports(status);
CREATE INDEX IF NOT EXISTS idx_tr_student ON terminal_reports(student_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_tr_student_term ON terminal_reports(student_id, term_id);
CREATE INDEX IF NOT EXISTS idx_tr_term ON terminal_reports(term_id);
`;

export const MID_TERM_REPORTS_TABLE = `
CREATE TABLE IF NOT EXISTS mid_term_reports (
  id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT, class_id TEXT, teacher_id TEXT,
  term_id TEXT, midterm_period_start TEXT, midterm_period_end TEXT, teacher_comments TEXT,
  parent_comments TEXT, status TEXT DEFAULT 'AUTO_GENERATED', is_auto_generated INTEGER DEFAULT 1,
  generated_at TEXT, submitted_at TEXT, reviewed_at TEXT, acknowledged_at TEXT, overall_gpa REAL,
  overall_performance TEXT, attendance_percentage INTEGER, academic_progress TEXT,
  behavioral_notes TEXT, strengths TEXT, areas_for_improvement TEXT, recommendations TEXT,
  academic_goals TEXT, acknowledged_by TEXT, ${COMMON_COLUMNS}
);
CREATE INDEX IF NOT EXISTS idx_mtr_status ON mid_term_reports(status);
CREATE INDEX IF NOT EXISTS idx_mtr_student ON mid_term_reports(student_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_mtr_student_term ON mid_term_reports(student_id, term_id);
CREATE INDEX IF NOT EXISTS idx_mtr_term ON mid_term_reports(term_id);
`;
