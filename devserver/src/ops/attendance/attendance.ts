import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { announceAttendance } from './attendanceLive.js';
import { registerWriteRule } from './registerKeepers.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { recordOfPeriod } from '../../sync/periodKeys.js';
import { requireVisible, requireWritable } from '../../sync/scope.js';
import {
  afterWrite,
  enforce,
  type WriteRule,
  refusalOf,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Students' daily attendance. A student has at most one record per day, whoever marks it and
// however often: every write of a day goes through `markDayAttendance`, which updates the
// day's record when there is one.

export const ATTENDANCE_STATUSES = ['PRESENT', 'ABSENT', 'EXCUSED', 'LATE', 'SUSPENDED'];

const DEFAULT_MAX_ABSENT_DAYS = 10;

/** One day's mark of one student, as the marking operations hand it over. */
export interface DayMark {
  student: string;
  /** Any instant or day key of the day; the record keeps that UTC day's midnight. */
  date: string;
  status: string;
  markedBy: 'ADMIN' | 'TEACHER' | 'SYSTEM';
  source: string;
  term?: string | null;
  class?: string | null;
  late?: boolean;
  reason?: string | null;
  timein?: string | null;
  timeout?: string | null;
}

const DAY_KEY = /^\d{4}-\d{2}-\d{2}/;

/** The UTC midnight of the day a date names, as an ISO instant; null for no date. */
export function utcMidnightOf(value: unknown): string | null {
  if (typeof value !== 'string' || !DAY_KEY.test(value.trim())) return null;
  const at = new Date(value.trim());
  if (Number.isNaN(at.getTime())) return null;
  return `${at.toISOString().slice(0, 10)}T00:00:00.000Z`;
}

const dayKeyOf = (rec: StoredRecord) => String(rec.data.date ?? '').slice(0, 10);

function studentDays(app: App, school: string, student: string): StoredRecord[] {
  return app.records.list('attendance', { school }).filter((r) => idOf(r.data.student) === student);
}

/** The student's live record of the day a date names (any instant or day key of it). */
export const dayRecordOf = (app: App, school: string, student: string, date: string) =>
  recordOfPeriod(app, school, 'attendance', { student, date });

/** Writes the student's record of the day: the existing one is updated, else one is made. */
export function markDayAttendance(app: App, school: string, mark: DayMark): StoredRecord {
  const date = utcMidnightOf(mark.date);
  if (!date) throw badInput('Send the date of the day to mark.');
  const fields: RecordData = {
    student: mark.student,
    date,
    status: mark.status,
    late: mark.late === true,
    markedBy: mark.markedBy,
    source: mark.source,
    reason: mark.reason ?? null,
    timein: mark.timein ?? null,
    timeout: mark.timeout ?? null,
  };
  if (mark.term !== undefined) fields.term = mark.term;
  if (mark.class !== undefined) fields.class = mark.class;
  const existing = dayRecordOf(app, school, mark.student, date);
  return existing
    ? app.writer.update(existing, fields)
    : app.writer.create('attendance', school, { term: null, class: null, ...fields });
}

export function instantOrNull(value: unknown, what: string): string | null {
  if (value === undefined || value === null || value === '') return null;
  const at = typeof value === 'string' ? new Date(value) : new Date(NaN);
  if (Number.isNaN(at.getTime())) throw badInput(`Send ${what} as a date and time.`);
  return at.toISOString();
}

export function attendanceStatusOf(value: unknown): string {
  const status = trimmedText(value).toUpperCase();
  if (!ATTENDANCE_STATUSES.includes(status))
    throw badInput(`Status must be one of ${ATTENDANCE_STATUSES.join(', ')}.`);
  return status;
}

/** The time in and out of a mark as instants; out must come after in. */
export function arrivalTimes(input: Record<string, unknown>) {
  const timein = instantOrNull(input.timein, 'the time in');
  const timeout = instantOrNull(input.timeout, 'the time out');
  if (timein && timeout && timeout <= timein)
    throw badInput('Timeout must be greater than time in');
  return { timein, timeout };
}

/**
 * A day's attendance mark's write rule: the register's keepers only (registerKeepers.ts), a
 * known status, the date of a day, and a time out after the time in, each checked where the
 * write changes it.
 */
export const attendanceWriteRule: WriteRule = (attempt) => {
  const { change } = attempt;
  const notTheirs = registerWriteRule(attempt);
  if (notTheirs || !change) return notTheirs;
  return refusalOf(() => {
    if (changes(attempt, 'status')) attendanceStatusOf(change.status);
    if (changes(attempt, 'date') && !utcMidnightOf(change.date))
      throw badInput('Send the date of the day to mark.');
    if (changes(attempt, 'timein') || changes(attempt, 'timeout'))
      arrivalTimes(afterWrite(attempt));
  });
};

/** The signed-in role names the marker; what the input says about it is not taken. */
const markerOf = (claims: TokenClaims): 'ADMIN' | 'TEACHER' =>
  claims.role === 'admin' ? 'ADMIN' : 'TEACHER';

function markAttendance(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student');
  requireWritable(ctx.app, claims, 'attendance', {
    student: student.id,
    class: idOf(student.data.class),
  });
  enforce(
    attendanceWriteRule,
    writeAttempt(ctx.app, claims, 'attendance', 'create', null, {
      student: student.id,
      class: idOf(student.data.class),
      status: (input.status ?? null) as Json,
      timein: (input.timein ?? null) as Json,
      timeout: (input.timeout ?? null) as Json,
    }),
  );
  const status = attendanceStatusOf(input.status);
  const termId = idOf(input.term);
  const term = termId ? ownRecord(ctx, claims.school, 'terms', termId, 'Term').id : undefined;
  const { timein, timeout } = arrivalTimes(input);
  const markedBy = markerOf(claims);
  const saved = markDayAttendance(ctx.app, claims.school, {
    student: student.id,
    date: String(input.date ?? ''),
    status,
    markedBy,
    source: markedBy === 'ADMIN' ? 'ADMIN_OVERRIDE' : 'TEACHER',
    term,
    class: idOf(student.data.class),
    late: input.late === true,
    reason: trimmedText(input.reason) || null,
    timein: status === 'PRESENT' || status === 'LATE' ? timein : null,
    timeout: status === 'PRESENT' || status === 'LATE' ? timeout : null,
  });
  announceAttendance(ctx.app, claims.school, [saved]);
  return saved.data;
}

const STAT_NAMES: Array<[string, string]> = [
  ['PRESENT', 'Present'],
  ['ABSENT', 'Absent'],
  ['EXCUSED', 'Excused'],
  ['SUSPENDED', 'Suspended'],
];

function dayBound(value: unknown, what: string): string {
  const midnight = utcMidnightOf(value);
  if (!midnight) throw badInput(`Send the ${what} date of the report.`);
  return midnight.slice(0, 10);
}

function maxAbsentDaysOf(app: App, school: string): number {
  const settings = objectInput(app.records.get('schools', school)?.data.markAttendanceSettings);
  const max = Number(settings.maxAbsentDays);
  return Number.isFinite(max) && max >= 0 ? max : DEFAULT_MAX_ABSENT_DAYS;
}

/** Absences in a row, counted back from the latest marked day. */
function trailingAbsences(days: StoredRecord[]): number {
  let run = 0;
  for (let i = days.length - 1; i >= 0 && days[i].data.status === 'ABSENT'; i -= 1) run += 1;
  return run;
}

function studentAttendanceReport(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const student = ownRecord(ctx, claims.school, 'students', idOf(args.studentId), 'Student');
  requireVisible(ctx.app, claims, 'students', student.data);
  const from = dayBound(args.start, 'start');
  const to = dayBound(args.end, 'end');
  if (to < from) throw badInput('The end of the report comes before its start.');
  const days = studentDays(ctx.app, claims.school, student.id)
    .filter((r) => dayKeyOf(r) >= from && dayKeyOf(r) <= to)
    .sort((a, b) => dayKeyOf(a).localeCompare(dayKeyOf(b)));
  const count = (status: string) => days.filter((r) => r.data.status === status).length;
  const present = days.filter((r) => r.data.status === 'PRESENT' || r.data.status === 'LATE');
  const late = present.filter((r) => r.data.late === true || r.data.status === 'LATE').length;
  const maxAllowed = maxAbsentDaysOf(ctx.app, claims.school);
  const currentConsecutive = trailingAbsences(days);
  return {
    attendance: days.map((r) => r.data) as Json[],
    stat: STAT_NAMES.map(([status, name]) => ({
      name,
      value: status === 'PRESENT' ? present.length : count(status),
    })),
    lateStat: [
      { name: 'Late', value: late },
      { name: 'On time', value: present.length - late },
    ],
    autoSuspension: {
      currentConsecutive,
      maxAllowed,
      exceeded: currentConsecutive > maxAllowed,
    },
  };
}

export const attendanceFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      studentAttendanceReport: {
        type: 'StudentAttendanceReport',
        resolve: studentAttendanceReport,
      },
    },
    mutation: {
      markAttendance: { type: 'Attendance', resolve: markAttendance },
    },
  };
