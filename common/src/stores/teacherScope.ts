/** Stores a teacher database holds only for the teacher's own classes. */
export const TEACHER_SCOPED_STORES: readonly string[] = Object.freeze([
  'students',
  'attendance',
  'grade_records',
  'terminal_reports',
  'mid_term_reports',
  'weekly_reports',
  'daily_reports',
  'assignments',
  'timetables',
  'disciplinary_records',
]);
