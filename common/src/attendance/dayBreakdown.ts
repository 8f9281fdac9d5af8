// One class's marks of one day, counted the one way every screen counts them: the class
// dashboard and the register's figures show the same numbers for the same day.

type Mark = { status?: unknown; late?: unknown; student?: unknown; studentId?: unknown };

/** The late flag as the server sends it (true) or the local store reads it back (1). */
export const isLateFlag = (late: unknown): boolean => late === true || late === 1 || late === '1';

/** A mark's student: `student.id`, `student` itself when it is an id, else `studentId`. */
export function markStudent(mark: Mark): string {
  const student = mark.student;
  if (student && typeof student === 'object') {
    const id = (student as { id?: unknown }).id;
    if (typeof id === 'string' && id) return id;
  }
  if (typeof student === 'string' && student) return student;
  return typeof mark.studentId === 'string' ? mark.studentId : '';
}

export interface DayCounts {
  present: number;
  late: number;
  absent: number;
  excused: number;
  suspended: number;
  /** Students of the class without a mark, and marks that say "not marked". */
  notMarked: number;
}

/**
 * The day's marks by status. Late is `LATE` or a late `PRESENT`. A student of the class with
 * no mark counts as not marked, so the count does not depend on whether anyone has saved an
 * empty row yet.
 */
export function dayCounts(marks: readonly Mark[], studentCount: number): DayCounts {
  const counts: DayCounts = {
    present: 0,
    late: 0,
    absent: 0,
    excused: 0,
    suspended: 0,
    notMarked: 0,
  };
  const marked = new Set<string>();
  let anonymous = 0;
  for (const mark of marks) {
    const status = typeof mark.status === 'string' ? mark.status : '';
    if (!status || status === 'NOT_MARKED') continue;
    const student = markStudent(mark);
    if (student) marked.add(student);
    else anonymous += 1;
    if (status === 'LATE' || (status === 'PRESENT' && isLateFlag(mark.late))) counts.late += 1;
    else if (status === 'PRESENT') counts.present += 1;
    else if (status === 'ABSENT') counts.absent += 1;
    else if (status === 'EXCUSED') counts.excused += 1;
    else if (status === 'SUSPENDED') counts.suspended += 1;
  }
  counts.notMarked = Math.max(0, studentCount - marked.size - anonymous);
  return counts;
}

/** The counts as chart slices, in the order every attendance chart draws them. */
export function daySlices(counts: DayCounts): Array<{ name: string; value: number }> {
  return [
    { name: 'Present', value: counts.present },
    { name: 'Late', value: counts.late },
    { name: 'Absent', value: counts.absent },
    { name: 'Excused', value: counts.excused },
    { name: 'Suspended', value: counts.suspended },
    { name: 'Not marked', value: counts.notMarked },
  ];
}
