import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { utcMidnightOf } from './attendance.js';
import { idOf } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolToday, schoolZoneOf, shiftDay, wallClockOf } from '../platform/schoolClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { objectInput } from '../platform/input.js';

// What the school reads about its students' days: the day's summary, a register report over a
// range, the absence runs, the gate log and the text messages sent to parents. Marks come from
// the `attendance` store; scans and texts from stores the gate phone and the text gateway write.

export const GATE_SCANS = 'gate_scans';
export const SMS_MESSAGES = 'sms_messages';

const MONITOR = ['MONITOR_ATTENDANCE'];
const GATE = ['MANAGE_SECURITY', 'MONITOR_ATTENDANCE'];
const DEFAULT_RUN_ALERT = 3;
const FLAG_LOOKBACK_DAYS = 90;
const RECENT_TEXTS = 50;

const dayOf = (data: RecordData, key = 'date') => String(data[key] ?? '').slice(0, 10);

/** The day a variable names, or the school's today when none is sent. */
function dayOrToday(app: App, school: string, value: unknown): string {
  if (value === undefined || value === null || value === '') return schoolToday(app, school);
  const midnight = utcMidnightOf(value);
  if (!midnight) throw badInput('Send the day as a date.');
  return midnight.slice(0, 10);
}

function liveStudents(app: App, school: string): StoredRecord[] {
  return app.records.list('students', { school }).filter((s) => s.data.isActive !== false);
}

function classLabel(app: App, sectionId: string | null): string {
  if (!sectionId) return '';
  const section = app.records.get('class_sections', sectionId);
  if (!section || section.deleted) return '';
  const cls = idOf(section.data.class);
  const name = cls ? String(app.records.get('classes', cls)?.data.name ?? '') : '';
  return [name, String(section.data.section ?? '')].filter(Boolean).join(' ');
}

/** The student as the gate pages show them; the class label is worked out once here. */
export function gateStudent(app: App, student: StoredRecord): RecordData {
  const section = idOf(student.data.class);
  return {
    __typename: 'GateStudent',
    id: student.id,
    studentId: (student.data.studentId as Json) ?? null,
    firstName: (student.data.firstName as Json) ?? '',
    lastName: (student.data.lastName as Json) ?? '',
    image: (student.data.image as Json) ?? null,
    classSection: section,
    classLabel: classLabel(app, section),
  };
}

function marksOf(app: App, school: string): StoredRecord[] {
  return app.records.list('attendance', { school });
}

const isArrived = (status: unknown) => status === 'PRESENT' || status === 'LATE';
const isLate = (rec: RecordData) => rec.status === 'LATE' || (isArrived(rec.status) && !!rec.late);

interface Tally {
  students: number;
  present: number;
  late: number;
  absent: number;
  excused: number;
  notMarked: number;
}

function tally(students: StoredRecord[], marks: Map<string, RecordData>): Tally {
  const out: Tally = { students: 0, present: 0, late: 0, absent: 0, excused: 0, notMarked: 0 };
  for (const s of students) {
    out.students += 1;
    const mark = marks.get(s.id);
    if (!mark) out.notMarked += 1;
    else if (isArrived(mark.status)) {
      out.present += 1;
      if (isLate(mark)) out.late += 1;
    } else if (mark.status === 'ABSENT') out.absent += 1;
    else if (mark.status === 'EXCUSED') out.excused += 1;
    else out.notMarked += 1;
  }
  return out;
}

function scansOfDay(app: App, school: string, day: string): StoredRecord[] {
  return app.records
    .list(GATE_SCANS, { school })
    .filter((s) => dayOf(s.data, 'scannedAt') === day)
    .sort((a, b) => String(a.data.scannedAt).localeCompare(String(b.data.scannedAt)));
}

function dailySummary(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const app = ctx.app;
  const day = dayOrToday(app, claims.school, args.date);
  const students = liveStudents(app, claims.school);
  const marks = new Map<string, RecordData>();
  for (const m of marksOf(app, claims.school))
    if (dayOf(m.data) === day) marks.set(String(idOf(m.data.student)), m.data);
  const bySource = new Map<string, number>();
  for (const s of students) {
    const mark = marks.get(s.id);
    if (!mark) continue;
    const source = String(mark.source ?? 'UNKNOWN');
    bySource.set(source, (bySource.get(source) ?? 0) + 1);
  }
  const scans = scansOfDay(app, claims.school, day);
  const lastDirection = new Map<string, string>();
  for (const scan of scans)
    lastDirection.set(String(idOf(scan.data.student)), String(scan.data.direction));
  const inSchoolNow = students.filter((s) => lastDirection.get(s.id) === 'IN').length;

  const bySection = new Map<string, StoredRecord[]>();
  for (const s of students) {
    const section = idOf(s.data.class);
    if (!section) continue;
    bySection.set(section, [...(bySection.get(section) ?? []), s]);
  }
  for (const section of app.records.list('class_sections', { school: claims.school }))
    if (!bySection.has(section.id)) bySection.set(section.id, []);
  const classes = [...bySection.entries()]
    .map(([section, list]) => ({
      classSection: section,
      classLabel: classLabel(app, section),
      ...tally(list, marks),
    }))
    .filter((c) => c.classLabel)
    .sort((a, b) => a.classLabel.localeCompare(b.classLabel, 'en', { numeric: true }));

  return {
    date: `${day}T00:00:00.000Z`,
    ...tally(students, marks),
    inSchoolNow,
    scans: scans.length,
    bySource: [...bySource.entries()].map(([source, count]) => ({ source, count })),
    classes,
  };
}

/** ABSENT marks in a row, counted back from the latest marked day of the list (oldest first). */
export function absenceRun(days: readonly RecordData[]): number {
  let run = 0;
  for (let i = days.length - 1; i >= 0 && days[i].status === 'ABSENT'; i -= 1) run += 1;
  return run;
}

function byStudent(app: App, school: string, from: string, to: string) {
  const out = new Map<string, RecordData[]>();
  for (const m of marksOf(app, school)) {
    const day = dayOf(m.data);
    if (day < from || day > to) continue;
    const student = String(idOf(m.data.student));
    out.set(student, [...(out.get(student) ?? []), m.data]);
  }
  for (const list of out.values()) list.sort((a, b) => dayOf(a).localeCompare(dayOf(b)));
  return out;
}

const displayName = (s: RecordData) =>
  `${String(s.lastName ?? '')} ${String(s.firstName ?? '')}`.trim();

function registerReport(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const app = ctx.app;
  const from = utcMidnightOf(args.from)?.slice(0, 10);
  const to = utcMidnightOf(args.to)?.slice(0, 10);
  if (!from || !to) throw badInput('Send the start and end dates of the report.');
  if (from > to) throw badInput('Choose a start date on or before the end date.');
  const section = idOf(args.classSection);
  const students = liveStudents(app, claims.school).filter(
    (s) => !section || idOf(s.data.class) === section,
  );
  const marks = byStudent(app, claims.school, from, to);
  return students
    .map((s) => {
      const days = marks.get(s.id) ?? [];
      const count = (status: string) => days.filter((d) => d.status === status).length;
      const present = days.filter((d) => isArrived(d.status)).length;
      const late = days.filter(isLate).length;
      const total = days.length;
      const counted = total - count('EXCUSED');
      return {
        student: gateStudent(app, s),
        present,
        late,
        absent: count('ABSENT'),
        excused: count('EXCUSED'),
        total,
        percentage: counted > 0 ? Math.round((present / counted) * 1000) / 10 : null,
        absenceRun: absenceRun(days),
      };
    })
    .sort((a, b) => displayName(a.student).localeCompare(displayName(b.student)));
}

function runAlertDays(app: App, school: string): number {
  const settings = objectInput(app.records.get('schools', school)?.data.markAttendanceSettings);
  const n = Number(settings.consecutiveAbsenceAlertDays);
  return Number.isInteger(n) && n > 0 ? n : DEFAULT_RUN_ALERT;
}

function absenceFlags(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const app = ctx.app;
  const to = schoolToday(app, claims.school);
  const from = shiftDay(to, -FLAG_LOOKBACK_DAYS);
  const marks = byStudent(app, claims.school, from, to);
  const alert = runAlertDays(app, claims.school);
  const out = [];
  for (const s of liveStudents(app, claims.school)) {
    const days = marks.get(s.id) ?? [];
    const run = absenceRun(days);
    if (run < alert) continue;
    const lastPresent = [...days].reverse().find((d) => isArrived(d.status));
    out.push({
      student: gateStudent(app, s),
      absenceRun: run,
      lastPresent: lastPresent ? (lastPresent.date as Json) : null,
      lastAbsent: days[days.length - 1].date as Json,
    });
  }
  return out.sort((a, b) => b.absenceRun - a.absenceRun);
}

function gateScans(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, GATE);
  const app = ctx.app;
  const day = dayOrToday(app, claims.school, args.date);
  const only = idOf(args.studentId);
  return scansOfDay(app, claims.school, day)
    .filter((scan) => !only || idOf(scan.data.student) === only)
    .map((scan) => {
      const id = idOf(scan.data.student);
      const student = id ? app.records.get('students', id) : null;
      return {
        ...scan.data,
        student: student && !student.deleted ? gateStudent(app, student) : null,
      };
    });
}

function smsUsage(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  // This month is the school's, and so is the month of each text.
  const zone = schoolZoneOf(ctx.app, claims.school);
  const month = wallClockOf(serverNow(ctx.app), zone).monthKey;
  const monthOf = (at: unknown) => {
    const t = Date.parse(String(at ?? ''));
    return Number.isFinite(t) ? wallClockOf(new Date(t), zone).monthKey : null;
  };
  const texts = ctx.app.records
    .list(SMS_MESSAGES, { school: claims.school })
    .map((t) => t.data)
    .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)));
  const thisMonth = texts.filter((t) => monthOf(t.createdAt) === month);
  return {
    month,
    used: thisMonth.reduce((sum, t) => sum + (Number(t.units) || 0), 0),
    messages: thisMonth.length,
    recent: texts.slice(0, RECENT_TEXTS),
  };
}

export const attendanceReportFields: { query: RootFields<RequestCtx> } = {
  query: {
    attendanceDailySummary: { type: 'AttendanceDailySummary', resolve: dailySummary },
    attendanceRegisterReport: { type: 'AttendanceRegisterRow', resolve: registerReport },
    absenceFlags: { type: 'AbsenceFlag', resolve: absenceFlags },
    gateScans: { type: 'GateScan', resolve: gateScans },
    smsUsage: { type: 'SmsUsage', resolve: smsUsage },
  },
};
