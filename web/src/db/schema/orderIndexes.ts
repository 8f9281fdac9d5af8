// Indexes for the reads the screens repeat most, kept apart from the table definitions and named
// "list_…" / "lookup_…" so they are never mistaken for the tables' own indexes.
//
// Lists read newest first (`updated_at DESC`, the default order of a page). Without an index on
// that order every page sorts the whole table, so a large store answers a page of 50 in the
// time of a full sort. Only the stores that grow with every pupil, day or mark get one, plus
// the school's people lists, which are always read for one school. Each index costs every
// write of its table, so the set stays this small.

export interface OrderIndex {
  readonly name: string;
  readonly table: string;
  readonly columns: string;
}

export const ORDER_INDEXES: readonly OrderIndex[] = [
  { name: 'list_students_updated', table: 'students', columns: 'updated_at' },
  { name: 'list_students_school_updated', table: 'students', columns: 'school_id, updated_at' },
  { name: 'list_teachers_school_updated', table: 'teachers', columns: 'school_id, updated_at' },
  {
    name: 'list_nts_school_updated',
    table: 'non_teaching_staff',
    columns: 'school_id, updated_at',
  },
  { name: 'list_attendance_updated', table: 'attendance', columns: 'updated_at' },
  { name: 'list_staff_attendance_updated', table: 'staff_attendance', columns: 'updated_at' },
  { name: 'list_grades_updated', table: 'grades', columns: 'updated_at' },
  { name: 'list_grade_records_updated', table: 'grade_records', columns: 'updated_at' },
  { name: 'list_notifications_updated', table: 'notifications', columns: 'updated_at' },
  // The day's register of a class section: attendance by section and a window of days.
  { name: 'lookup_attendance_class_date', table: 'attendance', columns: 'class_id, date' },
];

export const CREATE_ORDER_INDEXES = ORDER_INDEXES.map(
  (i) => `CREATE INDEX IF NOT EXISTS ${i.name} ON ${i.table}(${i.columns});`,
).join('\n');
