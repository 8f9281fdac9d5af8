import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import {
  arrivalTimes,
  attendanceStatusOf,
  instantOrNull,
  dayRecordOf,
  markDayAttendance,
  utcMidnightOf,
  type DayMark,
} from './attendance.js';
import { announceAttendance, attendanceTopics, isGateLocked } from './attendanceLive.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { OUT_OF_SCOPE, requireWritable, sectionInScope } from '../../sync/scope.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The class register's writes (the whole roll of a day in one request, one record's status)
// and the live channels that show a section's day as marks arrive from anywhere: the register,
// the administrator's page, the gate phone.

const keepsTimes = (status: string) => status === 'PRESENT' || status === 'LATE';

/** Only an administrator's sign-in may write as the administrator. */
const markerOf = (claims: TokenClaims, asked: unknown): 'ADMIN' | 'TEACHER' =>
  claims.role === 'admin' && asked === 'ADMIN' ? 'ADMIN' : 'TEACHER';

const sourceOf = (markedBy: 'ADMIN' | 'TEACHER') =>
  markedBy === 'ADMIN' ? 'ADMIN_OVERRIDE' : 'TEACHER';

/** The stored record of the student's day, if there is one. */
/** Checks one entry of the roll completely, so a bad entry stops the roll before any write. */
function entryMark(ctx: RequestCtx, claims: TokenClaims, raw: unknown, at: number): DayMark {
  const entry = objectInput(raw);
  const where = `Entry ${at + 1}: `;
  try {
    requireOwnSchool(claims, entry.school);
    const student = ownRecord(ctx, claims.school, 'students', idOf(entry.student), 'Student');
    const status = attendanceStatusOf(entry.status);
    if (!utcMidnightOf(entry.date)) throw badInput('Send the date of the day to mark.');
    const sectionId = idOf(entry.class) ?? idOf(student.data.class);
    const section = sectionId
      ? ownRecord(ctx, claims.school, 'class_sections', sectionId, 'Class').id
      : null;
    requireWritable(ctx.app, claims, 'attendance', { student: student.id, class: section });
    const termId = idOf(entry.term);
    const term = termId ? ownRecord(ctx, claims.school, 'terms', termId, 'Term').id : undefined;
    const { timein, timeout } = arrivalTimes(entry);
    const markedBy = markerOf(claims, entry.markedBy);
    return {
      student: student.id,
      date: String(entry.date),
      status,
      markedBy,
      source: sourceOf(markedBy),
      term,
      class: section,
      late: status === 'LATE' || entry.late === true,
      reason: trimmedText(entry.reason) || null,
      timein: keepsTimes(status) ? timein : null,
      timeout: keepsTimes(status) ? timeout : null,
    };
  } catch (err) {
    if (err instanceof Error) err.message = where + err.message;
    throw err;
  }
}

/**
 * Writes a mark unless the day's stored record is a gate scan and the writer signed in as a
 * teacher: a roll read before the scan would otherwise wipe it. The stored record is answered.
 */
function writeUnlessGateLocked(app: App, claims: TokenClaims, mark: DayMark) {
  const stored = dayRecordOf(app, claims.school, mark.student, mark.date);
  if (stored && claims.role !== 'admin' && isGateLocked(stored.data))
    return { record: stored, written: false };
  return { record: markDayAttendance(app, claims.school, mark), written: true };
}

function bulkMarkAttendance(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const entries = objectInput(args.input).entries;
  if (!Array.isArray(entries) || entries.length === 0)
    throw badInput('Send at least one student to mark.');
  const marks = entries.map((e, i) => entryMark(ctx, claims, e, i));
  const seen = new Set<string>();
  for (const m of marks) {
    const key = `${m.student}:${utcMidnightOf(m.date)}`;
    if (seen.has(key)) throw badInput('A student is marked twice for the same day.');
    seen.add(key);
  }
  const results = marks.map((m) => writeUnlessGateLocked(ctx.app, claims, m));
  announceAttendance(
    ctx.app,
    claims.school,
    results.filter((r) => r.written).map((r) => r.record),
  );
  return results.map((r) => r.record.data);
}

function updateAttendance(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const stored = ownRecord(ctx, claims.school, 'attendance', idOf(input.id), 'Attendance record');
  requireWritable(ctx.app, claims, 'attendance', stored.data);
  const status = attendanceStatusOf(input.status);
  if (claims.role !== 'admin' && isGateLocked(stored.data)) return stored.data;
  const markedBy = claims.role === 'admin' ? 'ADMIN' : 'TEACHER';
  const fields: RecordData = {
    status,
    late: status === 'LATE',
    markedBy,
    source: sourceOf(markedBy),
  };
  if (!keepsTimes(status)) Object.assign(fields, { timein: null, timeout: null });
  const saved = ctx.app.writer.update(stored, fields);
  announceAttendance(ctx.app, claims.school, [saved]);
  return saved.data;
}

/** A section of the caller's school to listen to. */
function sectionTopic(
  ctx: RequestCtx,
  args: Record<string, unknown>,
  topic: (s: string) => string,
) {
  const claims = requireAuth(ctx);
  const section = ctx.app.records.get('class_sections', String(args.id ?? ''));
  if (!section || section.deleted || section.school !== claims.school)
    throw notFound('Class not found.');
  // A section's marks carry its students' reasons: only its own teachers follow them.
  if (!sectionInScope(ctx.app, claims, section.id)) throw forbidden(OUT_OF_SCOPE);
  return topic(section.id);
}

/**
 * A card scan at the gate, as the gate phone reports it: the student is in at that time, late
 * when the school says so. Reached only through the test-control API.
 */
export function recordGateScan(app: App, body: Record<string, unknown>): RecordData {
  const student = app.records.get('students', String(body.student ?? ''));
  if (!student || student.deleted || !student.school) throw new Error('No student with that id.');
  const at = instantOrNull(body.at ?? new Date().toISOString(), 'the scan time');
  const status = body.late === true ? 'LATE' : 'PRESENT';
  const saved = markDayAttendance(app, student.school, {
    student: student.id,
    date: at!,
    status,
    markedBy: 'SYSTEM',
    source: 'GATE_QR',
    class: idOf(student.data.class),
    late: status === 'LATE',
    timein: at,
  });
  announceAttendance(app, student.school, [saved]);
  return saved.data;
}

export const attendanceRegisterFields: {
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  mutation: {
    bulkMarkAttendance: { type: 'Attendance', resolve: bulkMarkAttendance },
    updateAttendance: { type: 'Attendance', resolve: updateAttendance },
  },
  subscription: {
    classAttendanceUpdate: {
      type: 'Attendance',
      resolve: (args, ctx) => sectionTopic(ctx, args, attendanceTopics.records),
    },
    classAttendanceStatsUpdate: {
      type: 'AttendanceStats',
      resolve: (args, ctx) => sectionTopic(ctx, args, attendanceTopics.stats),
    },
  },
};
