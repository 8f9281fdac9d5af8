// The current term's figures (from the local statistics view) laid over the student rows.

const STAT_FIELDS = [
  'averagePercentage',
  'averagePercentageDifference',
  'attendanceRate',
  'attendancePercentage',
  'attendancePresent',
  'attendanceAbsent',
  'attendanceLate',
  'currentTermId',
] as const;

type Row = Record<string, unknown> & { id?: unknown };

/** Each student present in the stats takes the stats' values of the term figures. */
export function studentStatsMerge<T extends Row>(
  students: readonly T[],
  stats: readonly Row[],
): T[] {
  const byId = new Map<unknown, Row>();
  for (const stat of stats) if (stat?.id !== undefined) byId.set(stat.id, stat);
  return students.map((student) => {
    const stat = byId.get(student.id);
    if (!stat) return student;
    const merged: Row = { ...student };
    for (const field of STAT_FIELDS) merged[field] = stat[field];
    return merged as T;
  });
}
