import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { serverNow } from '../platform/serverClock.js';
import {
  availabilityOf,
  clashSlots,
  clashesOf,
  recordClashes,
  refreshHeldLessons,
  sectionOf,
  settleClashes,
  stillClashing,
} from './timetableLessons.js';
import { asJson, storedWeek } from './timetableWeek.js';
import { enforce, refuseForbidden, refuseInput, type WriteRule } from '../../rules/writeRule.js';
import { changes, statusOf as upperStatus } from '../../rules/fieldChanges.js';
import { objectInput } from '../platform/input.js';

// The administrator's side of class timetables: the review list, approving (which lays the
// lessons on each teacher's week and each facility's bookings), and the queue of teachers
// booked by two class timetables in one slot.

type Input = Record<string, unknown>;

export const TIMETABLE_STATUSES = ['PENDING', 'APPROVED', 'DISAPPROVED'];
const SYNC_STATES = ['SYNCED', 'CONFLICT', 'ADMIN_UPDATED'];

const statusOf = (t: RecordData) =>
  typeof t.status === 'string' && TIMETABLE_STATUSES.includes(t.status) ? t.status : 'PENDING';
const syncStatusOf = (t: RecordData) =>
  typeof t.syncStatus === 'string' && SYNC_STATES.includes(t.syncStatus) ? t.syncStatus : 'SYNCED';

/** The section with its class written out, so the review shows the class's level and status. */
function classView(app: App, sectionId: string): RecordData | null {
  const section = app.records.get('class_sections', sectionId);
  if (!section || section.deleted) return null;
  const cls = app.records.get('classes', idOf(section.data.class) ?? '');
  return {
    ...section.data,
    class: cls ? { ...cls.data, class: cls.data.class ?? cls.data.classNum ?? null } : null,
  };
}

/** Which teachers' weeks and facilities' bookings hold this timetable's lessons. */
function heldBy(app: App, school: string, timetable: StoredRecord) {
  const held = (store: string, field: string) =>
    app.records
      .list(store, { school })
      .map((rec) => ({
        rec,
        list: (Array.isArray(rec.data[field]) ? (rec.data[field] as RecordData[]) : []).filter(
          (e) => idOf(e.sourceTimetable) === timetable.id,
        ),
      }))
      .filter((x) => x.list.length > 0);
  return {
    teacherScheduleChanges: held('teacher_availability', 'fixedSchedules').map(({ rec, list }) => ({
      id: rec.id,
      teacher: idOf(rec.data.teacher),
      fixedSchedules: list,
    })),
    facilityBookingChanges: held('facilities', 'fixedBookings').map(({ rec, list }) => ({
      id: rec.id,
      facility: rec.id,
      fixedBookings: list,
    })),
  };
}

function reviewView(app: App, school: string, t: StoredRecord) {
  return {
    ...t.data,
    status: statusOf(t.data),
    syncStatus: syncStatusOf(t.data),
    class: classView(app, sectionOf(t)),
    ...heldBy(app, school, t),
  } as RecordData;
}

function timetables(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const status = typeof input.status === 'string' ? input.status : null;
  const sync = typeof input.syncStatus === 'string' ? input.syncStatus : null;
  const app = ctx.app;
  const desc = String(input.sortOrder ?? 'DESC').toUpperCase() !== 'ASC';
  const key = input.sortBy === 'createdAt' ? 'createdAt' : 'updatedAt';
  const list = app.records
    .list('timetables', { school: claims.school })
    .filter((t) => !status || statusOf(t.data) === status)
    .filter((t) => !sync || syncStatusOf(t.data) === sync)
    .sort((a, b) => {
      // Writes within one millisecond keep the order they were made in.
      const order =
        String(a.data[key] ?? '').localeCompare(String(b.data[key] ?? '')) || a.seq - b.seq;
      return desc ? -order : order;
    });
  const page = pageOf(
    list.map((t) => t.data),
    input,
  );
  return {
    ...page,
    items: page.items.map((d) =>
      reviewView(app, claims.school, app.records.get('timetables', String(d.id))!),
    ),
  };
}

function liveTimetable(app: App, school: string, id: unknown): StoredRecord {
  const rec = typeof id === 'string' && id ? app.records.get('timetables', id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound('Timetable not found.');
  return rec;
}

function settleAll(app: App, school: string) {
  for (const rec of app.records.list('teacher_availability', { school })) {
    const teacher = idOf(rec.data.teacher);
    if (teacher && Array.isArray(rec.data.conflictSlots) && rec.data.conflictSlots.length > 0)
      settleClashes(app, school, teacher);
  }
}

function setTimetableStatus(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const status = String(args.status ?? '');
  const app = ctx.app;
  const timetable = liveTimetable(app, claims.school, args.id);
  enforce(timetableWriteRule, {
    app,
    claims,
    storage: 'timetables',
    action: 'update',
    id: timetable.id,
    // A decision is taken afresh, also on a timetable already in that state.
    before: { ...timetable.data, status: null },
    change: { status },
  });
  if (status === 'APPROVED') {
    const clashes = clashesOf(app, claims.school, timetable);
    if (clashes.length > 0) {
      // Approval waits: the timetable stays as it was, marked, and its clashes join the queue.
      const marked = app.writer.update(timetable, { syncStatus: 'CONFLICT' });
      recordClashes(app, claims.school, marked, clashes, serverNow(app).toISOString());
      app.writer.notify(claims.school, ['timetables', 'teacher_availability']);
      return { timetable: reviewView(app, claims.school, marked), conflicts: clashSlots(clashes) };
    }
  }
  const saved = app.writer.update(timetable, {
    status,
    ...(status === 'APPROVED' && syncStatusOf(timetable.data) === 'CONFLICT'
      ? { syncStatus: 'SYNCED' }
      : {}),
  });
  refreshHeldLessons(app, claims.school, saved);
  settleAll(app, claims.school);
  app.writer.notify(claims.school, ['timetables', 'teacher_availability', 'facilities']);
  return { timetable: reviewView(app, claims.school, saved), conflicts: [] };
}

function availabilityConflicts(_args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const app = ctx.app;
  const out: RecordData[] = [];
  for (const rec of app.records.list('teacher_availability', { school: claims.school })) {
    const teacher = idOf(rec.data.teacher);
    const slots = Array.isArray(rec.data.conflictSlots)
      ? (rec.data.conflictSlots as RecordData[])
      : [];
    // A slot settled some other way (a lesson re-picked, a timetable disapproved) is not shown.
    const open = teacher ? slots.filter((s) => stillClashing(app, teacher, s)) : [];
    if (open.length === 0) continue;
    out.push({ ...rec.data, syncStatus: 'CONFLICT', conflictSlots: open as RecordData[] as never });
  }
  return out;
}

/** The loser's lessons in the slot lose their teacher, and the loser goes back to PENDING. */
function resolveTeacherAvailabilityConflict(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const app = ctx.app;
  const teacher = String(args.teacherId ?? '');
  const day = String(args.day ?? '').toUpperCase();
  const period = Number(args.period);
  const winner = String(args.winningTimetableId ?? '');
  const rec = availabilityOf(app, claims.school, teacher);
  const slots = Array.isArray(rec?.data.conflictSlots)
    ? (rec!.data.conflictSlots as RecordData[])
    : [];
  const slot = slots.find((s) => s.day === day && Number(s.period) === period);
  if (!rec || !slot) throw notFound('This clash is no longer in the queue.');
  const sides = [slot.existing, slot.incoming].map((s) => idOf(objectInput(s).sourceTimetable));
  if (!sides.includes(winner))
    throw badInput('The winning timetable must be one of the two bookings of this slot.');
  const loserId = sides.find((id) => id !== winner) ?? null;
  const loser = loserId ? liveTimetable(app, claims.school, loserId) : null;
  if (loser) {
    const week = storedWeek(loser.data.constraints).map((d) => ({
      ...d,
      periods: d.periods.map((p) =>
        d.day === day && p.number === period
          ? {
              ...p,
              events: p.events.map((e) => {
                if (e.teacher !== teacher) return e;
                const rest = { ...e };
                delete rest.teacher;
                return rest;
              }),
            }
          : p,
      ),
    }));
    const saved = app.writer.update(loser, { constraints: asJson(week), status: 'PENDING' });
    const left = clashesOf(app, claims.school, saved).length > 0;
    const settled = app.writer.update(saved, { syncStatus: left ? 'CONFLICT' : 'SYNCED' });
    refreshHeldLessons(app, claims.school, settled);
  }
  const kept = app.records.get('timetables', winner);
  if (
    kept &&
    !kept.deleted &&
    syncStatusOf(kept.data) === 'CONFLICT' &&
    clashesOf(app, claims.school, kept).length === 0
  )
    app.writer.update(kept, { syncStatus: 'SYNCED' });
  const remaining = slots.filter((s) => s !== slot);
  app.writer.update(app.records.get('teacher_availability', rec.id)!, {
    conflictSlots: asJson(remaining),
    syncStatus: remaining.length > 0 ? 'CONFLICT' : 'SYNCED',
  });
  settleAll(app, claims.school);
  app.writer.notify(claims.school, ['timetables', 'teacher_availability', 'facilities']);
  return { teacher, winningTimetableId: winner, loserTimetableId: loserId };
}

export const timetableReviewFields = {
  query: {
    timetables: { type: 'TimetablePage', resolve: timetables },
    availabilityConflicts: { type: 'TeacherAvailability', resolve: availabilityConflicts },
  } satisfies RootFields<RequestCtx>,
  mutation: {
    setTimetableStatus: { type: 'TimetableStatusResult', resolve: setTimetableStatus },
    resolveTeacherAvailabilityConflict: {
      type: 'AvailabilityConflictResolution',
      resolve: resolveTeacherAvailabilityConflict,
    },
  } satisfies RootFields<RequestCtx>,
};

/**
 * Every write of a class timetable's status: one of the review's states, and the
 * administrator's decision alone: a class teacher's write never approves or disapproves.
 */
export const timetableWriteRule: WriteRule = (attempt) => {
  const { claims, action, before, change } = attempt;
  if (action === 'delete' || !changes(attempt, 'status')) return null;
  const status = String(change?.status ?? '');
  if (upperStatus(status) === upperStatus(before?.status)) return null;
  if (!TIMETABLE_STATUSES.includes(status))
    return refuseInput(`"${status}" is not a timetable status.`);
  // Back to PENDING is what a class teacher's draft save does itself.
  if (claims.role !== 'admin' && status !== 'PENDING')
    return refuseForbidden('Only the admin approves or disapproves a class timetable.');
  return null;
};
