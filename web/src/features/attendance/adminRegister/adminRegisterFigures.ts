// The administrator's student register: whose record a row is, repeated absences over the last
// 30 days, and the staged marks of students without a record of the day.
import { counted } from '@tvh/common/naming/counted';
import { localDayKey } from '@tvh/common/dates/utcDays';

export interface StudentDayRecord {
  id: string;
  studentId?: string | null;
  student?: { id?: string | null } | null;
  date?: string | null;
  status?: string | null;
  late?: boolean | number | null;
}

/** The marks an administrator stages or sends, in button order. */
export const ADMIN_MARKS = ['PRESENT', 'ABSENT', 'EXCUSED'] as const;
export type AdminMark = (typeof ADMIN_MARKS)[number];

/** Absences counted from this many in 30 days. */
export const REPEATED_ABSENCES = 3;

export const recordStudentId = (r: StudentDayRecord): string => r.studentId || r.student?.id || '';

/** The student's record of the day by student id (the first one when a day holds two). */
export function recordsByStudent<R extends StudentDayRecord>(
  records: readonly R[],
): Map<string, R> {
  const map = new Map<string, R>();
  for (const r of records) {
    const id = recordStudentId(r);
    if (id && !map.has(id)) map.set(id, r);
  }
  return map;
}

/** Absences per student on or after the local calendar date 30 days before `now`. */
export function absencesIn30Days(
  records: readonly StudentDayRecord[],
  now: Date,
): Map<string, number> {
  const since = localDayKey(new Date(now.getFullYear(), now.getMonth(), now.getDate() - 30));
  const counts = new Map<string, number>();
  for (const r of records) {
    if (r.status !== 'ABSENT' || (r.date ?? '').slice(0, 10) < since) continue;
    const id = recordStudentId(r);
    if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

/** " · 4 absences in 30 days" from three on; nothing below. */
export const absenceNote = (count: number | undefined) =>
  count !== undefined && count >= REPEATED_ABSENCES ? ` · ${count} absences in 30 days` : '';

/** "Mark rest present": PRESENT for everyone with neither a record nor a staged mark. */
export function stageRestPresent(
  studentIds: readonly string[],
  recorded: ReadonlySet<string> | ReadonlyMap<string, unknown>,
  staged: ReadonlyMap<string, AdminMark>,
): Map<string, AdminMark> {
  const next = new Map(staged);
  for (const id of studentIds) if (!recorded.has(id) && !next.has(id)) next.set(id, 'PRESENT');
  return next;
}

/** "Attendance saved for 1 student", "… for 3 students". */
export const savedText = (n: number) => `Attendance saved for ${counted(n, 'student')}`;
