import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { personName } from '../lessons/lessonObservations.js';
import { serverNow } from '../platform/serverClock.js';
import { studentRiskBands } from './studentRisk.js';

// What one school's records say about one calendar month: the figures the monthly health report
// and the cross-school benchmark are made of. Both read them here, so a school's benchmark row
// is the same number its own report shows.

export interface StaffPunctualityRow {
  staff: string;
  name: string;
  lateCount: number;
  totalRecords: number;
  onTimeRate: number | null;
}

export interface MonthFigures {
  students: number;
  attendanceRate: number | null;
  academicAverage: number | null;
  disciplinaryCount: number;
  risk: { high: number; medium: number; low: number; total: number };
  staffLate: number;
  staffRecords: number;
  staffOnTimeRate: number | null;
  byStaff: StaffPunctualityRow[];
  /** How far the month's records reach: who has any register mark, mark or sign-in at all. */
  coverage: {
    studentsMarked: number;
    studentsGraded: number;
    staff: number;
    staffSignedIn: number;
  };
}

const ATTENDED = ['PRESENT', 'LATE'];

const round1 = (n: number) => Math.round(n * 10) / 10;
const rate = (part: number, whole: number) => (whole > 0 ? round1((part / whole) * 100) : null);
const mean = (list: number[]) =>
  list.length ? round1(list.reduce((a, b) => a + b, 0) / list.length) : null;

/** First instant of the month and of the month after, in UTC. */
export function monthBounds(year: number, month: number): { from: number; to: number } {
  return { from: Date.UTC(year, month - 1, 1), to: Date.UTC(year, month, 1) };
}

export function previousMonth(year: number, month: number): { year: number; month: number } {
  return month === 1 ? { year: year - 1, month: 12 } : { year, month: month - 1 };
}

function inMonth(
  app: App,
  store: string,
  school: string,
  field: string,
  year: number,
  month: number,
) {
  const { from, to } = monthBounds(year, month);
  return app.records.list(store, { school }).filter((r) => {
    const at = Date.parse(String(r.data[field] ?? ''));
    return Number.isFinite(at) && at >= from && at < to;
  });
}

/**
 * The students by risk band as the month stands at its end (or now, for the month still
 * running), worked out as every computer's local risk view works it out.
 */
function riskCounts(
  app: App,
  school: string,
  students: StoredRecord[],
  year: number,
  month: number,
) {
  const asOf = new Date(Math.min(monthBounds(year, month).to - 1, serverNow(app).getTime()));
  const out = { high: 0, medium: 0, low: 0, total: students.length };
  for (const band of studentRiskBands(app, school, students, asOf).values()) {
    if (band === 'HIGH') out.high += 1;
    else if (band === 'MEDIUM') out.medium += 1;
    else out.low += 1;
  }
  return out;
}

export function monthFigures(app: App, school: string, year: number, month: number): MonthFigures {
  const students = app.records
    .list('students', { school })
    .filter((s) => s.data.status === undefined || s.data.status === 'ACTIVE');
  const attendance = inMonth(app, 'attendance', school, 'date', year, month);
  const grades = inMonth(app, 'grade_records', school, 'createdAt', year, month);
  const incidents = inMonth(app, 'disciplinary_records', school, 'date', year, month);
  const staffDays = inMonth(app, 'staff_attendance', school, 'date', year, month);

  const byStaffId = new Map<string, StoredRecord[]>();
  for (const d of staffDays) {
    const id = idOf(d.data.staff);
    if (id) byStaffId.set(id, [...(byStaffId.get(id) ?? []), d]);
  }
  const isLate = (d: StoredRecord) => d.data.late === true || d.data.status === 'LATE';
  const byStaff = [...byStaffId].map(([staff, days]) => {
    const lateCount = days.filter(isLate).length;
    return {
      staff,
      name: personName(app, staff) || 'Staff member',
      lateCount,
      totalRecords: days.length,
      onTimeRate: rate(days.length - lateCount, days.length),
    };
  });
  const staffLate = staffDays.filter(isLate).length;
  const percentages = grades.map((g) => Number(g.data.percentage)).filter(Number.isFinite);
  const studentIds = new Set(students.map((st) => st.id));
  const reached = (list: StoredRecord[]) =>
    new Set(list.map((r) => idOf(r.data.student)).filter((id) => id && studentIds.has(id))).size;
  const staff = ['teachers', 'non_teaching_staff']
    .flatMap((store) => app.records.list(store, { school }))
    .filter((r) => String(r.data.status ?? 'ACTIVE').toUpperCase() !== 'INACTIVE');

  return {
    students: students.length,
    attendanceRate: rate(
      attendance.filter((d) => ATTENDED.includes(String(d.data.status))).length,
      attendance.length,
    ),
    academicAverage: mean(percentages),
    disciplinaryCount: incidents.length,
    risk: riskCounts(app, school, students, year, month),
    staffLate,
    staffRecords: staffDays.length,
    staffOnTimeRate: rate(staffDays.length - staffLate, staffDays.length),
    byStaff: byStaff.sort((a, b) => a.name.localeCompare(b.name)),
    coverage: {
      studentsMarked: reached(attendance),
      studentsGraded: reached(grades),
      staff: staff.length,
      staffSignedIn: staff.filter((r) => byStaffId.has(r.id)).length,
    },
  };
}

/** The five figures schools are compared on. */
export function benchmarkMetrics(f: MonthFigures) {
  return {
    attendanceRate: f.attendanceRate,
    academicAverage: f.academicAverage,
    disciplinaryRatePer100Students: rate(f.disciplinaryCount, f.students),
    riskHighPercentage: rate(f.risk.high, f.risk.total),
    staffOnTimeRate: f.staffOnTimeRate,
  };
}
