// The class dashboard's figures, from the rows the dashboard reads.

import { dayCounts, daySlices } from '@tvh/common/attendance/dayBreakdown';

type Row = Record<string, unknown>;

const DAY_MS = 86_400_000;

/** The local calendar day as YYYY-MM-DD. */
export function localDay(now: Date): string {
  const mm = String(now.getMonth() + 1).padStart(2, '0');
  const dd = String(now.getDate()).padStart(2, '0');
  return `${now.getFullYear()}-${mm}-${dd}`;
}

export interface Slice {
  name: string;
  value: number;
}

/** Today's marks of the class, counted as the register counts them. */
export function attendanceBreakdown(marks: readonly Row[], studentCount: number): Slice[] {
  return daySlices(dayCounts(marks, studentCount));
}

/**
 * The class by sex. Students whose sex is not on their record are counted apart, so the ring
 * still adds up to the class.
 */
export function sexBreakdown(students: readonly Row[]): Slice[] {
  const male = students.filter((s) => s.sex === 'MALE').length;
  const female = students.filter((s) => s.sex === 'FEMALE').length;
  const unrecorded = students.length - male - female;
  return [
    { name: 'Male', value: male },
    { name: 'Female', value: female },
    ...(unrecorded > 0 ? [{ name: 'Not recorded', value: unrecorded }] : []),
  ];
}

/** Monday 00:00 (local) of the week holding `now`. */
export function mondayOf(now: Date): Date {
  const back = (now.getDay() + 6) % 7;
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - back);
}

const SUBMITTED = new Set(['SUBMITTED', 'REVIEWED', 'ACKNOWLEDGED']);

/**
 * This week's reports of the class. A week kept as its Monday in another time zone may start
 * up to half a day before the local Monday.
 */
export function weeklyReportSummary(studentCount: number, reports: readonly Row[], now: Date) {
  const monday = mondayOf(now).getTime();
  const from = monday - 12 * 3_600_000;
  const to = monday + 7 * DAY_MS;
  const thisWeek = reports.filter((r) => {
    if (r._deleted === true || r._deleted === 1 || r.deleted === true) return false;
    const start = Date.parse(String(r.weekStart ?? ''));
    return Number.isFinite(start) && start >= from && start < to;
  });
  const studentOf = (r: Row) => String(r.studentId ?? (r.student as Row | null)?.id ?? '');
  const withReport = new Set(thisWeek.map(studentOf).filter(Boolean));
  const submitted = new Set(
    thisWeek
      .filter((r) => SUBMITTED.has(String(r.status ?? '')))
      .map(studentOf)
      .filter(Boolean),
  );
  const m = withReport.size;
  const k = submitted.size;
  let line: string;
  if (studentCount === 0) line = 'No students in this class yet.';
  else if (m === 0) line = 'No reports for this week yet.';
  else line = `${m} of ${studentCount} students have a report this week · ${k} submitted.`;
  return {
    line,
    withReport: m,
    submitted: k,
    button: m === 0 ? "Write this week's reports" : "Open this week's reports",
    week: `Week of ${new Date(monday).toLocaleDateString('en-GB', { day: 'numeric', month: 'long' })}`,
  };
}

/** A due date as milliseconds: a number already is; text is parsed. */
export function dueTime(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || !value) return null;
  if (/^\d+$/.test(value)) return Number(value);
  const t = Date.parse(value);
  return Number.isFinite(t) ? t : null;
}

export function dueLabel(due: number, now: Date): string {
  const dayOf = (t: number) => {
    const d = new Date(t);
    return Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  };
  const days = Math.round((dayOf(due) - dayOf(now.getTime())) / DAY_MS);
  const when = new Date(due);
  if (days === 0)
    return `Today ${when.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit' })}`;
  if (days === 1) return 'Tomorrow';
  if (days < 7) return `In ${days} days`;
  return when.toLocaleDateString('en-GB', { day: 'numeric', month: 'short' });
}

export interface UpcomingAssignment {
  id: string;
  title: string;
  subject: string;
  due: number;
  label: string;
  soon: boolean;
}

export function upcomingAssignments(rows: readonly Row[], now: Date): UpcomingAssignment[] {
  const at = now.getTime();
  return rows
    .filter((r) => r.status === 'PUBLISHED')
    .map((r) => ({ r, due: dueTime(r.dueDate) }))
    .filter((x): x is { r: Row; due: number } => x.due !== null && x.due >= at)
    .sort((a, b) => a.due - b.due)
    .map(({ r, due }) => ({
      id: String(r.id),
      title: String(r.title ?? ''),
      subject: String((r.subject as Row | null)?.name ?? ''),
      due,
      label: dueLabel(due, now),
      soon: due - at <= DAY_MS,
    }));
}
