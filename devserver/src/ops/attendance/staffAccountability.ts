import { counted } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { utcMidnightOf } from './attendance.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';

// Who took their lessons and duties: read from the lesson check-in records (`period_attendance`,
// made by the day routine and written by the check-ins) and the staff duties. The registered
// check-in phone lives on the staff record.

export const LESSONS = 'period_attendance';
const DUTIES = 'staff_duties';
const STAFF_STORES = ['teachers', 'non_teaching_staff'];
const MONITOR = ['MONITOR_ATTENDANCE'];
const WEEKDAYS = [null, 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', null];
const MAX_NOTE = 1000;

const dayOf = (data: RecordData) => String(data.date ?? '').slice(0, 10);
const methodsOf = (lesson: RecordData): string[] => {
  const methods = objectInput(lesson.evidence).methods;
  return Array.isArray(methods) ? methods.map(String) : [];
};
const refusedAttempts = (lesson: RecordData) =>
  recordList(lesson.checkInAttempts).filter((a) => a.failed === true).length;

const asLesson = (data: RecordData): RecordData => ({ ...data, __typename: 'PeriodAttendance' });

function lessonsOf(app: App, school: string, from: string, to: string): RecordData[] {
  return app.records
    .list(LESSONS, { school })
    .map((r) => asLesson(r.data))
    .filter((l) => dayOf(l) >= from && dayOf(l) <= to)
    .sort(
      (a, b) =>
        dayOf(a).localeCompare(dayOf(b)) || String(a.timeStart).localeCompare(String(b.timeStart)),
    );
}

function dutiesOf(app: App, school: string, from: string, to: string): RecordData[] {
  return app.records
    .list(DUTIES, { school })
    .map((r) => r.data)
    .filter((d) => d.status !== 'CANCELLED' && dayOf(d) >= from && dayOf(d) <= to)
    .sort((a, b) => String(a.startTime ?? '').localeCompare(String(b.startTime ?? '')));
}

const countOf = (rows: RecordData[], status: string) =>
  rows.filter((r) => r.status === status).length;

function today(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  void args;
  // Today and the time now, on the school's clock.
  const wall = wallClockOf(serverNow(ctx.app), schoolZoneOf(ctx.app, claims.school));
  const day = wall.dayKey;
  const lessons = lessonsOf(ctx.app, claims.school, day, day);
  const duties = dutiesOf(ctx.app, claims.school, day, day);
  const present = lessons.filter((l) => l.status === 'PRESENT');
  const pendingExcuses = ctx.app.records
    .list(LESSONS, { school: claims.school })
    .map((r) => asLesson(r.data))
    .filter((l) => objectInput(l.excuse).status === 'PENDING')
    .sort((a, b) => dayOf(b).localeCompare(dayOf(a)));
  return {
    date: `${day}T00:00:00.000Z`,
    day: WEEKDAYS[wall.weekday],
    nowMinutes: wall.minutes,
    summary: {
      lessons: lessons.length,
      present: present.length,
      late: lessons.filter((l) => l.late === true).length,
      missed: countOf(lessons, 'MISSED'),
      disputed: countOf(lessons, 'DISPUTED'),
      excused: countOf(lessons, 'EXCUSED'),
      upcoming: countOf(lessons, 'SCHEDULED'),
      unconfirmed: present.filter((l) => !objectInput(l.repConfirmation).answer).length,
      duties: duties.length,
      dutiesDone: countOf(duties, 'COMPLETED'),
      dutiesMissed: countOf(duties, 'MISSED'),
      dutiesInProgress: countOf(duties, 'IN_PROGRESS'),
    },
    lessons,
    pendingExcuses,
    duties,
  };
}

function staffName(app: App, id: string): { rec: StoredRecord | null; name: string } {
  const rec = app.records.findById(id);
  const name = rec ? `${String(rec.data.firstName ?? '')} ${String(rec.data.lastName ?? '')}` : '';
  return { rec, name: name.trim() };
}

/** The points worth a look for one person over the period; none of them proves anything. */
function flagsOf(row: {
  lessons: number;
  missed: number;
  disputed: number;
  selfReported: number;
  refused: number;
  dutiesMissed: number;
  attendanceRate: number | null;
}) {
  const flags: { code: string; message: string }[] = [];
  if (row.missed >= 2)
    flags.push({ code: 'MISSED_LESSONS', message: `Missed ${row.missed} lessons` });
  if (row.disputed > 0)
    flags.push({
      code: 'DISPUTED',
      message: `${counted(row.disputed, 'lesson')} disputed by a class rep`,
    });
  if (row.selfReported >= 3)
    flags.push({
      code: 'SELF_REPORTED',
      message: `${row.selfReported} check-ins were self-reported`,
    });
  if (row.refused >= 3)
    flags.push({ code: 'REFUSED_ATTEMPTS', message: `${row.refused} refused check-in attempts` });
  if (row.dutiesMissed > 0)
    flags.push({
      code: 'DUTIES_MISSED',
      message: `Missed ${counted(row.dutiesMissed, 'duty', 'duties')}`,
    });
  if (row.attendanceRate !== null && row.attendanceRate < 75)
    flags.push({ code: 'LOW_RATE', message: `Took ${row.attendanceRate}% of lessons` });
  return flags;
}

function report(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const from = utcMidnightOf(args.from)?.slice(0, 10);
  const to = utcMidnightOf(args.to)?.slice(0, 10);
  if (!from || !to) throw badInput('Send the start and end dates of the report.');
  if (from > to) throw badInput('Choose a start date on or before the end date.');
  const people = new Map<string, { lessons: RecordData[]; duties: RecordData[] }>();
  const entry = (id: string) => {
    const found = people.get(id) ?? { lessons: [], duties: [] };
    people.set(id, found);
    return found;
  };
  for (const l of lessonsOf(ctx.app, claims.school, from, to)) {
    const id = idOf(l.teacher);
    if (id) entry(id).lessons.push(l);
  }
  for (const d of dutiesOf(ctx.app, claims.school, from, to)) {
    const id = idOf(d.staff);
    if (id) entry(id).duties.push(d);
  }
  const rows = [...people.entries()].map(([id, { lessons, duties }]) => {
    const held = lessons.filter((l) => l.status !== 'SCHEDULED' && l.status !== 'CANCELLED');
    const present = countOf(held, 'PRESENT');
    const excused = countOf(held, 'EXCUSED');
    const counted = held.length - excused;
    const attendanceRate = counted > 0 ? Math.round((present / counted) * 1000) / 10 : null;
    const figures = {
      lessons: lessons.length,
      present,
      late: held.filter((l) => l.late === true).length,
      missed: countOf(held, 'MISSED') + countOf(held, 'ABSENT'),
      excused,
      disputed: countOf(held, 'DISPUTED'),
      attendanceRate,
      duties: duties.length,
      dutiesDone: countOf(duties, 'COMPLETED'),
      dutiesVerified: duties.filter((d) => objectInput(d.review).verdict === 'VERIFIED').length,
      dutiesMissed: countOf(duties, 'MISSED'),
    };
    const flags = flagsOf({
      ...figures,
      selfReported: held.filter((l) => methodsOf(l).includes('SELF')).length,
      refused: held.reduce((n, l) => n + refusedAttempts(l), 0),
    });
    return { staff: id, name: staffName(ctx.app, id).name, ...figures, flags };
  });
  rows.sort(
    (a, b) =>
      Number(b.flags.length > 0) - Number(a.flags.length > 0) || a.name.localeCompare(b.name),
  );
  return {
    from: `${from}T00:00:00.000Z`,
    to: `${to}T00:00:00.000Z`,
    rows: rows.map(({ name: _name, ...row }) => row),
  };
}

function reviewExcuse(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const rec = ctx.app.records.get(LESSONS, trimmedText(args.periodAttendance));
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Lesson not found.');
  const excuse = objectInput(rec.data.excuse);
  if (excuse.status !== 'PENDING') throw badInput('This excuse has already been answered.');
  if (typeof args.approve !== 'boolean') throw badInput('Say whether the excuse is accepted.');
  const note = trimmedText(args.note);
  if (note.length > MAX_NOTE) throw badInput('Keep the note to 1,000 characters.');
  const at = serverNow(ctx.app).toISOString();
  const patch: RecordData = {
    excuse: {
      ...excuse,
      status: args.approve ? 'APPROVED' : 'DECLINED',
      reviewNote: note || null,
      reviewedAt: at,
      reviewedBy: claims.sub,
    } as Json,
  };
  if (args.approve) patch.status = 'EXCUSED';
  const saved = ctx.app.writer.update(rec, patch);
  ctx.app.writer.notify(claims.school, [LESSONS]);
  return asLesson(saved.data);
}

function staffRecordOf(app: App, school: string, id: unknown): StoredRecord {
  for (const store of STAFF_STORES) {
    const rec = app.records.get(store, trimmedText(id));
    if (rec && !rec.deleted && rec.school === school) return rec;
  }
  throw notFound('Staff member not found.');
}

function deviceRequests(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const out = [];
  for (const store of STAFF_STORES)
    for (const rec of ctx.app.records.list(store, { school: claims.school }))
      if (rec.data.pendingDeviceAt)
        out.push({
          registeredAt: (rec.data.deviceRegisteredAt as Json) ?? null,
          pendingAt: rec.data.pendingDeviceAt as Json,
          staff: rec.id,
        });
  return out.sort((a, b) => String(b.pendingAt).localeCompare(String(a.pendingAt)));
}

function approveDevice(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = staffRecordOf(ctx.app, claims.school, args.staff);
  if (!rec.data.pendingDeviceAt) throw badInput('No new phone is waiting for this person.');
  ctx.app.writer.update(rec, {
    deviceId: (rec.data.pendingDeviceId as Json) ?? null,
    deviceRegisteredAt: serverNow(ctx.app).toISOString(),
    pendingDeviceId: null,
    pendingDeviceAt: null,
  });
  return true;
}

function resetDevice(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = staffRecordOf(ctx.app, claims.school, args.staff);
  ctx.app.writer.update(rec, {
    deviceId: null,
    deviceRegisteredAt: null,
    pendingDeviceId: null,
    pendingDeviceAt: null,
  });
  return true;
}

export const staffAccountabilityFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    staffAccountabilityToday: { type: 'StaffAccountabilityToday', resolve: today },
    staffAccountabilityReport: { type: 'StaffAccountabilityReport', resolve: report },
    staffDeviceRequests: { type: 'StaffDeviceRequest', resolve: deviceRequests },
  },
  mutation: {
    reviewPeriodExcuse: { type: 'PeriodAttendance', resolve: reviewExcuse },
    approveStaffDeviceChange: { type: 'Boolean', resolve: approveDevice },
    resetStaffDevice: { type: 'Boolean', resolve: resetDevice },
  },
};
