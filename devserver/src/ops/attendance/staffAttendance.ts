import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { clockMinutes, dayKeyOf, serverNow, utcMidnightIso } from '../platform/serverClock.js';
import { schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { refId, staffRecord, type Input } from '../staff/staffRecords.js';
import {
  enforce,
  type WriteAttempt,
  type WriteRule,
  refusalOf,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Staff sign-in and sign-out, marking a day, the staff member's own history and the
// administrator's day figures. One record per staff member and UTC day.

const STORE = 'staff_attendance';
export const STAFF_STATUSES = ['PRESENT', 'ABSENT', 'LATE', 'EXCUSED', 'ON_LEAVE', 'NOT_MARKED'];
/** What a staff member may say of their own day without signing in. */
const SELF_STATUSES = ['ON_LEAVE', 'EXCUSED'];

interface Place {
  latitude: number;
  longitude: number;
}

function placeOf(v: unknown): Place | null {
  const o = objectInput(v);
  const latitude = Number(o.latitude);
  const longitude = Number(o.longitude);
  if (o.latitude === undefined || o.longitude === undefined) return null;
  if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) return null;
  if (Math.abs(latitude) > 90 || Math.abs(longitude) > 180) return null;
  return { latitude, longitude };
}

/** Great-circle distance in metres. */
export function metresBetween(a: Place, b: Place): number {
  const rad = (d: number) => (d * Math.PI) / 180;
  const dLat = rad(b.latitude - a.latitude);
  const dLon = rad(b.longitude - a.longitude);
  const h =
    Math.sin(dLat / 2) ** 2 +
    Math.cos(rad(a.latitude)) * Math.cos(rad(b.latitude)) * Math.sin(dLon / 2) ** 2;
  return 2 * 6_371_000 * Math.asin(Math.min(1, Math.sqrt(h)));
}

function schoolOf(app: App, school: string): RecordData {
  return app.records.get('schools', school)?.data ?? {};
}

function settingsOf(app: App, school: string): Input {
  return objectInput(schoolOf(app, school).staffAttendanceSettings);
}

const STAFF_TYPE: Record<string, string> = {
  teachers: 'Teacher',
  non_teaching_staff: 'NonTeachingStaff',
};

function staffTypeOf(rec: StoredRecord): string {
  return STAFF_TYPE[rec.store] ?? 'NonTeachingStaff';
}

/** The term whose dates hold the day, so history can be read by term and session. */
function termOfDay(app: App, school: string, dayKey: string): string | null {
  for (const term of app.records.list('terms', { school })) {
    const start = dayKeyOf(term.data.start);
    const end = dayKeyOf(term.data.end);
    if (start && end && start <= dayKey && dayKey <= end) return term.id;
  }
  return null;
}

function recordOfDay(app: App, school: string, staffId: string, dayIso: string) {
  return app.records
    .list(STORE, { school })
    .find((r) => refId(r.data.staff) === staffId && dayKeyOf(r.data.date) === dayIso.slice(0, 10));
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** "08:05 AM" of a timestamp on the school's clock; null without one. */
function clockText(value: unknown, zone: string | undefined): string | null {
  if (typeof value !== 'string') return null;
  const at = new Date(value);
  if (Number.isNaN(at.getTime())) return null;
  const minutes = wallClockOf(at, zone).minutes;
  const h = Math.floor(minutes / 60);
  return `${twoDigits(h % 12 || 12)}:${twoDigits(minutes % 60)} ${h < 12 ? 'AM' : 'PM'}`;
}

function hoursBetween(from: unknown, to: unknown): number | null {
  if (typeof from !== 'string' || typeof to !== 'string') return null;
  const ms = new Date(to).getTime() - new Date(from).getTime();
  if (!Number.isFinite(ms) || ms < 0) return null;
  return Math.round((ms / 3_600_000) * 100) / 100;
}

/** The record as the operations answer it: worked hours and the clock texts added. */
function answerOf(app: App, rec: StoredRecord): RecordData {
  const d = rec.data;
  const zone = rec.school ? schoolZoneOf(app, rec.school) : undefined;
  return {
    ...d,
    hoursWorked: (d.hoursWorked as Json) ?? hoursBetween(d.signInTime, d.signOutTime),
    formattedSignIn: clockText(d.signInTime, zone),
    formattedSignOut: clockText(d.signOutTime, zone),
  };
}

function ownStaffRecord(app: App, claims: TokenClaims): StoredRecord {
  const store = claims.role === 'teacher' ? 'teachers' : 'non_teaching_staff';
  const rec = app.records.get(store, claims.sub);
  if (!rec || rec.deleted || rec.school !== claims.school)
    throw notFound('Your staff record was not found.');
  return rec;
}

/** Geofencing: a location within the school's radius when the school asks for it. */
function checkGeofence(app: App, school: string, location: Place | null): void {
  const settings = settingsOf(app, school);
  if (settings.geofencingEnabled !== true) return;
  if (!location) throw badInput('Location is required');
  const centre = placeOf(schoolOf(app, school).location);
  if (!centre) return;
  const radius = Number(settings.radiusMeters) > 0 ? Number(settings.radiusMeters) : 100;
  if (metresBetween(centre, location) > radius)
    throw badInput(`You must be within ${radius} meters of the school`);
}

function signIn(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  if (trimmedText(input.staffId) && trimmedText(input.staffId) !== claims.sub)
    throw forbidden('You can only sign yourself in.');
  requireOwnSchool(claims, input.schoolId);
  const app = ctx.app;
  const me = ownStaffRecord(app, claims);
  const location = placeOf(input.location);
  checkGeofence(app, claims.school, location);
  const now = serverNow(app);
  const day = utcMidnightIso(now);
  const known = recordOfDay(app, claims.school, me.id, day);
  if (known?.data.signInTime) throw badInput('You have already signed in today.');
  if (known) throw badInput(`Today is already marked as ${String(known.data.status)}.`);
  const lateAfter = clockMinutes(settingsOf(app, claims.school).markLateAfter);
  // Late and early are read on the school's clock, in its time zone.
  const late =
    lateAfter !== null && wallClockOf(now, schoolZoneOf(app, claims.school)).minutes > lateAfter;
  const saved = app.writer.create(STORE, claims.school, {
    staff: me.id,
    staffType: staffTypeOf(me),
    date: day,
    status: 'PRESENT',
    late,
    earlyDeparture: false,
    signInTime: now.toISOString(),
    signOutTime: null,
    markedBy: 'SELF',
    reason: null,
    notes: null,
    term: termOfDay(app, claims.school, day.slice(0, 10)),
    location: location as Json,
  });
  app.writer.notify(claims.school, [STORE]);
  return answerOf(app, saved);
}

function signOut(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  const app = ctx.app;
  const rec = app.records.get(STORE, trimmedText(input.attendanceId));
  if (!rec || rec.deleted || rec.school !== claims.school || refId(rec.data.staff) !== claims.sub)
    throw notFound('This attendance record could not be found.');
  if (!rec.data.signInTime) throw badInput('You have not signed in on this day.');
  if (rec.data.signOutTime) throw badInput('You have already signed out today.');
  const now = serverNow(app);
  const closeAt = clockMinutes(settingsOf(app, claims.school).closeTime);
  const saved = app.writer.update(rec, {
    signOutTime: now.toISOString(),
    hoursWorked: hoursBetween(rec.data.signInTime, now.toISOString()),
    earlyDeparture:
      closeAt !== null && wallClockOf(now, schoolZoneOf(app, claims.school)).minutes < closeAt,
  });
  app.writer.notify(claims.school, [STORE]);
  return answerOf(app, saved);
}

function statusOf(v: unknown): string {
  const status = trimmedText(v).toUpperCase();
  if (!STAFF_STATUSES.includes(status)) throw badInput('Choose a valid attendance status.');
  return status;
}

/** The day a mark is for, as that day's midnight UTC; today when none is given. */
function markedDay(app: App, v: unknown): string {
  if (v === undefined || v === null || v === '') return utcMidnightIso(serverNow(app));
  const key = dayKeyOf(v);
  if (!key) throw badInput('The date is not a valid date.');
  return `${key}T00:00:00.000Z`;
}

/**
 * A staff attendance day's write rule: a known status and a real date; one record per person and
 * day; and a staff member marks only their own day, and only as on leave or excused.
 */
export const staffAttendanceWriteRule: WriteRule = (attempt) => {
  const { app, claims, change, action } = attempt;
  if (!change) return null;
  return refusalOf(() => {
    const staff = refId(change.staff) ?? refId(attempt.before?.staff);
    if (claims.role !== 'admin') {
      if (staff !== claims.sub) throw forbidden('You can only mark your own attendance.');
      if (
        changes(attempt, 'status') &&
        !SELF_STATUSES.includes(trimmedText(change.status).toUpperCase())
      )
        throw forbidden('You can mark yourself only as on leave or excused.');
    }
    if (changes(attempt, 'status')) statusOf(change.status);
    if (changes(attempt, 'date') || action === 'create') {
      const day = markedDay(app, change.date);
      if (staff && isTaken(attempt, staff, day))
        throw badInput('Attendance for this day is already marked.');
    }
  });
};

/** Whether another record already holds the person's day. */
function isTaken(attempt: WriteAttempt, staff: string, day: string): boolean {
  const held = recordOfDay(attempt.app, attempt.claims.school, staff, day);
  return !!held && held.id !== attempt.id;
}

function mark(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.schoolId);
  const app = ctx.app;
  const status = statusOf(input.status);
  const staffId = trimmedText(input.staffId) || (claims.role === 'admin' ? '' : claims.sub);
  if (!staffId) throw badInput('Choose a staff member.');
  const day = markedDay(app, input.date);
  enforce(
    staffAttendanceWriteRule,
    writeAttempt(app, claims, STORE, 'create', null, { staff: staffId, status, date: day }),
  );
  const person = staffRecord(app, claims.school, staffId);
  const reason = trimmedText(input.reason);
  const saved = app.writer.create(STORE, claims.school, {
    staff: person.id,
    staffType: staffTypeOf(person),
    date: day,
    status,
    late: status === 'LATE',
    earlyDeparture: false,
    signInTime: null,
    signOutTime: null,
    markedBy: claims.role === 'admin' ? 'ADMIN' : 'SELF',
    reason: reason || null,
    notes: null,
    term: termOfDay(app, claims.school, day.slice(0, 10)),
  });
  app.writer.notify(claims.school, [STORE]);
  return answerOf(app, saved);
}

function update(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const rec = ctx.app.records.get(STORE, trimmedText(input.id));
  if (!rec || rec.deleted || rec.school !== claims.school)
    throw notFound('This attendance record could not be found.');
  enforce(
    staffAttendanceWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'update', rec, {
      status: (input.status ?? null) as Json,
    }),
  );
  const status = statusOf(input.status);
  const saved = ctx.app.writer.update(rec, {
    status,
    late: status === 'LATE' ? true : rec.data.late === true && status === 'PRESENT',
    markedBy: 'ADMIN',
  });
  ctx.app.writer.notify(claims.school, [STORE]);
  return answerOf(ctx.app, saved);
}

function termsOfSession(app: App, session: string): Set<string> {
  const rec = app.records.get('sessions', session);
  const ids = Array.isArray(rec?.data.terms) ? rec.data.terms.map((t) => refId(t) ?? '') : [];
  return new Set(ids.filter(Boolean));
}

function history(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  const app = ctx.app;
  let items = app.records
    .list(STORE, { school: claims.school })
    .filter((r) => refId(r.data.staff) === claims.sub);
  const term = trimmedText(input.term);
  const session = trimmedText(input.session);
  if (term) items = items.filter((r) => refId(r.data.term) === term);
  else if (session) {
    const terms = termsOfSession(app, session);
    items = items.filter((r) => terms.has(refId(r.data.term) ?? ''));
  }
  const from = dayKeyOf(input.dateFrom);
  const to = dayKeyOf(input.dateTo);
  if (from) items = items.filter((r) => (dayKeyOf(r.data.date) ?? '') >= from);
  if (to) items = items.filter((r) => (dayKeyOf(r.data.date) ?? '') <= to);
  const asc = trimmedText(input.sortOrder).toUpperCase() === 'ASC';
  items.sort((a, b) => String(a.data.date).localeCompare(String(b.data.date)) * (asc ? 1 : -1));
  const page = pageOf(
    items.map((r) => answerOf(app, r)),
    input,
  );
  return { ...page, items: page.items };
}

function liveStaffCount(app: App, school: string): number {
  let n = 0;
  for (const store of ['teachers', 'non_teaching_staff'])
    n += app.records
      .list(store, { school })
      .filter((r) => r.data.isActive !== false && r.data.status !== 'DISAPPROVED').length;
  return n;
}

function stats(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  const app = ctx.app;
  const today = utcMidnightIso(serverNow(app)).slice(0, 10);
  const from = dayKeyOf(args.startDate) ?? today;
  const to = dayKeyOf(args.endDate) ?? from;
  if (to < from) throw badInput('The end date is before the start date.');
  const records = app.records.list(STORE, { school: claims.school }).filter((r) => {
    const key = dayKeyOf(r.data.date) ?? '';
    return key >= from && key <= to;
  });
  const days = Math.round((Date.parse(to) - Date.parse(from)) / 86_400_000) + 1;
  const count = (status: string) => records.filter((r) => r.data.status === status).length;
  const totalStaff = liveStaffCount(app, claims.school);
  const present = count('PRESENT') + count('LATE');
  const expected = totalStaff * days;
  return {
    totalStaff,
    present,
    absent: count('ABSENT'),
    excused: count('EXCUSED'),
    onLeave: count('ON_LEAVE'),
    notMarked: Math.max(expected - records.length, 0) + count('NOT_MARKED'),
    presentPercentage: expected > 0 ? Math.round((present / expected) * 1000) / 10 : 0,
    lateCount: records.filter((r) => r.data.late === true || r.data.status === 'LATE').length,
    earlyDepartureCount: records.filter((r) => r.data.earlyDeparture === true).length,
  };
}

export const staffAttendanceFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myAttendanceHistory: { type: 'StaffAttendancePage', resolve: history },
    adminStaffAttendanceStats: { type: 'StaffAttendanceStats', resolve: stats },
  },
  mutation: {
    staffSignIn: { type: 'StaffAttendance', resolve: signIn },
    staffSignOut: { type: 'StaffAttendance', resolve: signOut },
    markStaffAttendance: { type: 'StaffAttendance', resolve: mark },
    updateStaffAttendance: { type: 'StaffAttendance', resolve: update },
  },
};
