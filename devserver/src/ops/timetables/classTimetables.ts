import { counted, nounFor } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { GqlError, badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { constraintFor } from './timetableConstraints.js';
import {
  availabilityOf,
  claimingTimetables,
  clashSlots,
  clashesOf,
  lessonsOf,
  recordClashes,
  refreshHeldLessons,
  sectionOf,
  settleClashes,
} from './timetableLessons.js';
import { asJson, followWeek, readWeek, storedWeek } from './timetableWeek.js';
import { objectInput, trimmedText } from '../platform/input.js';

// A class teacher's timetable for their class section: made from the school's periods of the
// class's category, filled with lessons, saved as a draft (online or from an offline copy),
// submitted for approval, and carried onto changed periods when the teacher accepts them.

type Input = Record<string, unknown>;

function liveSection(app: App, school: string, id: unknown): StoredRecord {
  const rec = typeof id === 'string' && id ? app.records.get('class_sections', id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound('Class section not found.');
  return rec;
}

/** The administrator, or the section's own class teacher. */
function mayWork(app: App, claims: TokenClaims, section: StoredRecord): boolean {
  if (claims.role === 'admin') return true;
  if (claims.role !== 'teacher') return false;
  if (idOf(section.data.classTeacher) === claims.sub) return true;
  const me = app.records.get('teachers', claims.sub)?.data ?? {};
  return [me.classSectionId, me.classSection, me.class].some((v) => idOf(v) === section.id);
}

function sectionFor(ctx: RequestCtx, id: unknown): { claims: TokenClaims; section: StoredRecord } {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const section = liveSection(ctx.app, claims.school, id);
  if (!mayWork(ctx.app, claims, section))
    throw forbidden('Only the class teacher of this class can work on its timetable.');
  return { claims, section };
}

function timetableOfSection(app: App, school: string, section: string): StoredRecord | null {
  return app.records.list('timetables', { school }).find((t) => sectionOf(t) === section) ?? null;
}

/** A timetable the caller may work on, by id. */
export function ownTimetable(ctx: RequestCtx, id: unknown) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const rec = typeof id === 'string' && id ? ctx.app.records.get('timetables', id) : null;
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound('Timetable not found.');
  const section = ctx.app.records.get('class_sections', sectionOf(rec));
  if (claims.role !== 'admin' && (!section || !mayWork(ctx.app, claims, section)))
    throw forbidden('Only the class teacher of this class can work on its timetable.');
  return { claims, timetable: rec };
}

/** The school's periods for the section's class: its category's, else the only ones there are. */
function periodsFor(app: App, school: string, section: StoredRecord): StoredRecord | null {
  const cls = app.records.get('classes', idOf(section.data.class) ?? '');
  const category = typeof cls?.data.category === 'string' ? cls.data.category : '';
  const found = category ? constraintFor(app, school, category) : null;
  if (found && !found.deleted) return found;
  const all = app.records.list('timetable_constraints', { school });
  return all.length === 1 ? all[0] : null;
}

const hasPeriods = (t: StoredRecord | null) =>
  !!t && storedWeek(t.data.constraints).some((d) => d.periods.length > 0);

function classSectionTimetable(args: Input, ctx: RequestCtx) {
  const { claims, section } = sectionFor(ctx, args.classSection);
  return timetableOfSection(ctx.app, claims.school, section.id)?.data ?? null;
}

function getOrCreateClassTimetable(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, section } = sectionFor(ctx, input.classSection);
  const app = ctx.app;
  const existing = timetableOfSection(app, claims.school, section.id);
  if (hasPeriods(existing)) return existing!.data;
  const periods = periodsFor(app, claims.school, section);
  const week = periods ? followWeek([], storedWeek(periods.data.constraints)) : [];
  const fields = {
    class: section.id,
    basedOn: periods?.id ?? null,
    constraints: asJson(week),
    status: 'PENDING',
    syncStatus: 'SYNCED',
    pendingConstraintChanges: null,
  };
  const saved = existing
    ? app.writer.update(existing, fields)
    : app.writer.create('timetables', claims.school, fields);
  app.writer.notify(claims.school, ['timetables']);
  return saved.data;
}

function classOf(app: App, section: StoredRecord): RecordData | null {
  const cls = app.records.get('classes', idOf(section.data.class) ?? '');
  return cls && !cls.deleted ? cls.data : null;
}

function teacherOption(app: App, school: string, teacherId: string) {
  const teacher = app.records.get('teachers', teacherId);
  if (!teacher || teacher.deleted) return null;
  const availability = availabilityOf(app, school, teacherId)?.data ?? {};
  return {
    id: teacher.id,
    firstName: teacher.data.firstName ?? null,
    lastName: teacher.data.lastName ?? null,
    restricted: availability.timesRestricted === true,
    windows: Array.isArray(availability.timesWindows) ? availability.timesWindows : [],
  };
}

function classTimetableSubjectOptions(args: Input, ctx: RequestCtx) {
  const { claims, section } = sectionFor(ctx, args.classSection);
  const app = ctx.app;
  const level = classOf(app, section)?.classNum;
  const bySubject = new Map<string, Set<string>>();
  for (const a of app.records.list('subject_assignments', { school: claims.school })) {
    const classes = Array.isArray(a.data.classes) ? a.data.classes.map(Number) : [];
    if (typeof level !== 'number' || !classes.includes(level)) continue;
    const subject = idOf(a.data.subject);
    const teacher = idOf(a.data.teacher);
    if (!subject) continue;
    const set = bySubject.get(subject) ?? new Set<string>();
    if (teacher) set.add(teacher);
    bySubject.set(subject, set);
  }
  const options = [];
  for (const [id, teachers] of bySubject) {
    const subject = app.records.get('subjects', id);
    if (!subject || subject.deleted) continue;
    options.push({
      id,
      name: subject.data.name ?? null,
      category: subject.data.category ?? null,
      teachers: [...teachers]
        .map((t) => teacherOption(app, claims.school, t))
        .filter((t) => t !== null),
    });
  }
  return options.sort((a, b) => String(a.name).localeCompare(String(b.name)));
}

function teacherCommitments(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const wanted = new Set(
    (Array.isArray(args.teacherIds) ? args.teacherIds : []).map(String).filter(Boolean),
  );
  const exclude = trimmedText(args.excludeTimetableId);
  const out = [];
  for (const t of claimingTimetables(ctx.app, claims.school)) {
    if (t.id === exclude) continue;
    for (const l of lessonsOf(t)) {
      if (!l.teacher || !wanted.has(l.teacher)) continue;
      out.push({
        teacher: l.teacher,
        day: l.day,
        period: l.period,
        classSection: sectionOf(t) || null,
        subject: l.subject,
      });
    }
  }
  return out;
}

/** "JSS 1 A" for a class section id. */
export function sectionLabel(app: App, id: string): string {
  const section = app.records.get('class_sections', id);
  if (!section || section.deleted) return '';
  const cls = classOf(app, section);
  return [cls?.name, section.data.section].filter((x) => typeof x === 'string' && x).join(' ');
}

function classTimetableFacilityOptions(args: Input, ctx: RequestCtx) {
  const { claims } = sectionFor(ctx, args.classSection);
  const app = ctx.app;
  const exclude = trimmedText(args.excludeTimetableId);
  const bookings = new Map<string, RecordData[]>();
  for (const t of claimingTimetables(app, claims.school)) {
    if (t.id === exclude) continue;
    for (const l of lessonsOf(t)) {
      if (!l.facility) continue;
      const list = bookings.get(l.facility) ?? [];
      list.push({
        day: l.day,
        period: l.period,
        start: l.timeStart || null,
        end: l.timeEnd || null,
        classLabel: sectionLabel(app, sectionOf(t)),
      });
      bookings.set(l.facility, list);
    }
  }
  return app.records.list('facilities', { school: claims.school }).map((f) => ({
    id: f.id,
    name: f.data.name ?? null,
    location: f.data.location ?? null,
    capacity: f.data.capacity ?? null,
    restricted: f.data.lessonRestricted === true,
    windows: Array.isArray(f.data.lessonWindows) ? f.data.lessonWindows : [],
    bookings: bookings.get(f.id) ?? [],
  }));
}

/** A week sent by the class teacher, in the stored shape, or a clear refusal. */
export function sentWeek(value: unknown) {
  const week = readWeek(value);
  if (typeof week === 'string') throw badInput(week);
  return week;
}

/** Teachers whose queued clashes may have cleared after this timetable changed. */
function settleTeachersOf(app: App, school: string, timetables: StoredRecord[]) {
  const teachers = new Set<string>();
  for (const t of timetables) for (const l of lessonsOf(t)) if (l.teacher) teachers.add(l.teacher);
  for (const rec of app.records.list('teacher_availability', { school }))
    if (Array.isArray(rec.data.conflictSlots) && rec.data.conflictSlots.length > 0)
      teachers.add(idOf(rec.data.teacher) ?? '');
  for (const teacher of teachers) if (teacher) settleClashes(app, school, teacher);
}

/**
 * A draft save: the week as sent, PENDING again, its held lessons taken back when it had been
 * approved. Shared by the online save and the offline copy's push.
 */
export function draftFields(week: unknown): RecordData {
  return { constraints: asJson(sentWeek(week)), status: 'PENDING' };
}

export function afterDraftSave(
  app: App,
  school: string,
  before: StoredRecord,
  saved: StoredRecord,
) {
  if (before.data.status === 'APPROVED') refreshHeldLessons(app, school, saved);
  settleTeachersOf(app, school, [before]);
}

function saveClassTimetable(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, timetable } = ownTimetable(ctx, input.id);
  const app = ctx.app;
  const saved = app.writer.update(timetable, draftFields(input.constraints));
  afterDraftSave(app, claims.school, timetable, saved);
  app.writer.notify(claims.school, ['timetables', 'teacher_availability', 'facilities']);
  return saved.data;
}

export const CLASH_MESSAGE = (n: number) =>
  `${counted(n, 'slot')} ${nounFor(n, 'clashes', 'clash')} with other class timetables: a teacher is already taking another class at that time.`;

function submitClassTimetable(args: Input, ctx: RequestCtx) {
  const { claims, timetable } = ownTimetable(ctx, args.id);
  const app = ctx.app;
  const clashes = clashesOf(app, claims.school, timetable);
  if (clashes.length > 0) {
    const marked = app.writer.update(timetable, { status: 'PENDING', syncStatus: 'CONFLICT' });
    recordClashes(app, claims.school, marked, clashes, serverNow(app).toISOString());
    app.writer.notify(claims.school, ['timetables', 'teacher_availability']);
    throw new GqlError('CONFLICT', CLASH_MESSAGE(clashes.length), {
      conflicts: clashSlots(clashes),
    });
  }
  const saved = app.writer.update(timetable, {
    status: 'PENDING',
    syncStatus: timetable.data.syncStatus === 'ADMIN_UPDATED' ? 'ADMIN_UPDATED' : 'SYNCED',
    submittedAt: serverNow(app).toISOString(),
  });
  settleTeachersOf(app, claims.school, [timetable]);
  app.writer.notify(claims.school, ['timetables', 'teacher_availability']);
  return saved.data;
}

/** Carries the timetable onto the school's current periods; clashes send it back to pending. */
export function applyConstraintChanges(ctx: RequestCtx, id: unknown) {
  const { claims, timetable } = ownTimetable(ctx, id);
  const app = ctx.app;
  const pending = objectInput(timetable.data.pendingConstraintChanges);
  const constraintId = idOf(pending.constraint) ?? idOf(timetable.data.basedOn);
  const constraint = constraintId ? app.records.get('timetable_constraints', constraintId) : null;
  if (!constraint || constraint.deleted)
    throw badInput('The school has no periods for this class to follow yet.');
  const own = storedWeek(timetable.data.constraints);
  const week = followWeek(own, storedWeek(constraint.data.constraints));
  let saved = app.writer.update(timetable, {
    constraints: asJson(week),
    basedOn: constraint.id,
    pendingConstraintChanges: null,
    syncStatus: 'SYNCED',
  });
  const clashes = clashesOf(app, claims.school, saved);
  if (clashes.length > 0) {
    saved = app.writer.update(saved, { status: 'PENDING', syncStatus: 'CONFLICT' });
    recordClashes(app, claims.school, saved, clashes, serverNow(app).toISOString());
  }
  refreshHeldLessons(app, claims.school, saved);
  settleTeachersOf(app, claims.school, [timetable]);
  app.writer.notify(claims.school, ['timetables', 'teacher_availability', 'facilities']);
  return { timetable: saved.data, conflicts: clashSlots(clashes) };
}

export const classTimetableFields = {
  query: {
    classSectionTimetable: { type: 'Timetable', resolve: classSectionTimetable },
    classTimetableSubjectOptions: {
      type: 'ClassTimetableSubjectOption',
      resolve: classTimetableSubjectOptions,
    },
    teacherCommitments: { type: 'TeacherCommitment', resolve: teacherCommitments },
    classTimetableFacilityOptions: {
      type: 'ClassTimetableFacilityOption',
      resolve: classTimetableFacilityOptions,
    },
  } satisfies RootFields<RequestCtx>,
  mutation: {
    getOrCreateClassTimetable: { type: 'Timetable', resolve: getOrCreateClassTimetable },
    saveClassTimetable: { type: 'Timetable', resolve: saveClassTimetable },
    submitClassTimetable: { type: 'Timetable', resolve: submitClassTimetable },
    applyTimetableConstraintChanges: {
      type: 'TimetableConstraintApplication',
      resolve: (args, ctx) => applyConstraintChanges(ctx, args.id),
    },
  } satisfies RootFields<RequestCtx>,
};
