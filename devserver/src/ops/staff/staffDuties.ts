import { randomBytes } from 'node:crypto';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { DUTY_PERMISSION_OPTIONS } from '@tvh/common/config/dutyPermissions';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { dayKeyOf, serverNow, weekdayOfDay } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { refId, STAFF_STORES, staffRecord, type Input } from './staffRecords.js';
import {
  afterWrite,
  enforce,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writesAny, writes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Duties given to staff once or every week, their reports, sign-off and post codes. The staff
// app's start, evidence and finish are not part of this server: tests play them as record edits.

const DUTIES = 'staff_duties';
// Weekly duties are the school's own store: no computer pulls them (their duties of each day it
// does), and the hostel's duty rosters, which every administrator's computer pulls, hold a ward
// and a day that a weekly duty has not.
export const ROTA = 'weekly_duties';
const DUTY_TYPES = [
  'SUPERVISION',
  'EVENT',
  'INSPECTION',
  'ADMINISTRATIVE',
  'SECURITY',
  'MAINTENANCE',
  'GENERAL',
];
const WEEKDAYS = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'];
const OPEN = ['SCHEDULED', 'IN_PROGRESS'];
/** What a supervisor's review of a finished duty finds. */
export const DUTY_REVIEW_VERDICTS = ['VERIFIED', 'DISPUTED'];
const PROOF_KEYS = ['location', 'postCode', 'photo', 'supervisorSignOff'];
const DUTY_PERMISSIONS = new Set(DUTY_PERMISSION_OPTIONS.map((o) => o.key));

const STAFF_TYPE: Record<string, string> = {
  teachers: 'Teacher',
  non_teaching_staff: 'NonTeachingStaff',
};

function proofOf(v: unknown): RecordData {
  const o = objectInput(v);
  return Object.fromEntries(PROOF_KEYS.map((k) => [k, o[k] === true]));
}

function timeOf(v: unknown, what: string): string | null {
  const t = trimmedText(v);
  if (!t) return null;
  if (!/^([01]\d|2[0-3]):[0-5]\d$/.test(t)) throw badInput(`${what} must be a time such as 07:30.`);
  return t;
}

/** The fields a single duty and a weekly assignment share, checked. */
function commonFields(app: App, school: string, input: Input): RecordData {
  const staff = staffRecord(app, school, trimmedText(input.staff));
  const title = trimmedText(input.title);
  if (!title) throw badInput('Give the duty a title.');
  const dutyType = trimmedText(input.dutyType).toUpperCase() || 'GENERAL';
  if (!DUTY_TYPES.includes(dutyType)) throw badInput('Choose a duty type.');
  const supervisorId = trimmedText(input.supervisor);
  if (supervisorId === staff.id) throw badInput('The supervisor must be someone else.');
  const supervisor = supervisorId ? staffRecord(app, school, supervisorId) : null;
  const proof = proofOf(input.proof);
  if (proof.supervisorSignOff && !supervisor) throw badInput('Choose a supervisor to sign it off.');
  const startTime = timeOf(input.startTime, 'The start');
  const endTime = timeOf(input.endTime, 'The end');
  if (startTime && endTime && endTime <= startTime)
    throw badInput('The end must be after the start.');
  return {
    staff: staff.id,
    staffType: STAFF_TYPE[staff.store] ?? 'NonTeachingStaff',
    title,
    description: trimmedText(input.description) || null,
    dutyType,
    location: trimmedText(input.location) || null,
    startTime,
    endTime,
    supervisor: supervisor?.id ?? null,
    proof,
  };
}

function newDutyFields(): RecordData {
  return {
    status: 'SCHEDULED',
    report: null,
    submittedAt: null,
    late: false,
    startEvidence: null,
    endEvidence: null,
    evidencePhotos: [],
    review: null,
    reviewVerdict: null,
  };
}

function permissionsOf(v: unknown): string[] {
  const list = Array.isArray(v) ? v.map((p) => trimmedText(p).toUpperCase()) : [];
  for (const p of list)
    if (!DUTY_PERMISSIONS.has(p))
      throw badInput(`A duty cannot grant ${p || 'an empty permission'}.`);
  return [...new Set(list)];
}

const weekdaysOf = (rec: RecordData) =>
  Array.isArray(rec.weekdays) ? rec.weekdays.map((d) => String(d)) : [];

/** The assignment runs on the day: active, within its dates, on one of its weekdays. */
export function runsOn(rec: RecordData, dayKey: string): boolean {
  if (rec.isActive === false) return false;
  const start = dayKeyOf(rec.startDate);
  const end = dayKeyOf(rec.endDate);
  if (!start || !end || dayKey < start || dayKey > end) return false;
  return weekdaysOf(rec).includes(weekdayOfDay(dayKey));
}

/** Monday to Friday of the week holding the day. */
function weekOf(dayKey: string): string[] {
  const at = new Date(`${dayKey}T00:00:00.000Z`);
  const monday = at.getTime() - ((at.getUTCDay() + 6) % 7) * 86_400_000;
  return [0, 1, 2, 3, 4].map((i) => new Date(monday + i * 86_400_000).toISOString().slice(0, 10));
}

/** Makes this week's duties of the school's running assignments (once per assignment and day). */
function makeWeekDuties(app: App, school: string): void {
  const week = weekOf(schoolToday(app, school));
  const made = new Set(
    app.records
      .list(DUTIES, { school })
      .filter((d) => refId(d.data.assignment))
      .map((d) => `${refId(d.data.assignment)}|${dayKeyOf(d.data.date)}`),
  );
  let added = false;
  for (const a of app.records.list(ROTA, { school })) {
    for (const day of week) {
      if (!runsOn(a.data, day) || made.has(`${a.id}|${day}`)) continue;
      const {
        weekdays: _w,
        startDate: _s,
        endDate: _e,
        isActive: _a,
        permissions: _p,
        ...rest
      } = a.data;
      app.writer.create(DUTIES, school, {
        ...pick(rest, ['staff', 'staffType', 'title', 'description', 'dutyType', 'location']),
        ...pick(rest, ['startTime', 'endTime', 'supervisor', 'proof', 'assignedBy']),
        ...newDutyFields(),
        date: `${day}T00:00:00.000Z`,
        assignment: a.id,
      });
      added = true;
    }
  }
  if (added) app.writer.notify(school, [DUTIES]);
}

function pick(rec: RecordData, keys: string[]): RecordData {
  return Object.fromEntries(keys.filter((k) => rec[k] !== undefined).map((k) => [k, rec[k]]));
}

function liveOf(app: App, store: string, school: string, id: unknown, what: string) {
  const rec = app.records.get(store, trimmedText(id));
  if (!rec || rec.deleted || rec.school !== school)
    throw notFound(`This ${what} could not be found.`);
  return rec;
}

const byDateDesc = (a: StoredRecord, b: StoredRecord) =>
  String(b.data.date ?? '').localeCompare(String(a.data.date ?? '')) || b.seq - a.seq;

function duties(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  makeWeekDuties(ctx.app, claims.school);
  let list = ctx.app.records.list(DUTIES, { school: claims.school });
  if (claims.role !== 'admin') list = list.filter((d) => refId(d.data.staff) === claims.sub);
  list.sort(byDateDesc);
  if (trimmedText(input.sortOrder).toUpperCase() === 'ASC') list.reverse();
  // The items carry their type, so a client's fragment on StaffDuty matches them.
  const page = pageOf(
    list.map((d) => d.data),
    input,
  );
  return { ...page, items: page.items.map((d) => ({ ...d, __typename: 'StaffDuty' })) };
}

function createDuty(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const fields = commonFields(ctx.app, claims.school, input);
  const day = dayKeyOf(input.date);
  if (!day) throw badInput('Choose the date of the duty.');
  const saved = ctx.app.writer.create(DUTIES, claims.school, {
    ...fields,
    ...newDutyFields(),
    date: `${day}T00:00:00.000Z`,
    assignment: null,
    assignedBy: claims.school,
  });
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

function cancelDuty(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = liveOf(ctx.app, DUTIES, claims.school, args.id, 'duty');
  if (!OPEN.includes(String(rec.data.status)))
    throw badInput('Only an open duty can be cancelled.');
  const saved = ctx.app.writer.update(rec, { status: 'CANCELLED' });
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

function submitReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
  const input = objectInput(args.input);
  const rec = liveOf(ctx.app, DUTIES, claims.school, input.id, 'duty');
  if (refId(rec.data.staff) !== claims.sub) throw forbidden('This duty is not yours.');
  if (!OPEN.includes(String(rec.data.status))) throw badInput('This duty is no longer open.');
  const status = trimmedText(input.status).toUpperCase();
  if (status !== 'COMPLETED' && status !== 'MISSED')
    throw badInput('A report ends a duty as completed or missed.');
  const saved = ctx.app.writer.update(rec, {
    status,
    report: typeof input.report === 'string' ? input.report : '',
    submittedAt: serverNow(ctx.app).toISOString(),
  });
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

const isStaff = (app: App, school: string, id: string) =>
  STAFF_STORES.some((store) => {
    const rec = app.records.get(store, id);
    return !!rec && !rec.deleted && rec.school === school;
  });

const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;
const timeProblem = (v: unknown, what: string): Refusal | null =>
  !trimmedText(v) || TIME.test(trimmedText(v))
    ? null
    : refuseInput(`${what} must be a time such as 07:30.`);

/** The weekly duty as it will stand, checked in the order the form asks for it. */
function weeklyDutyProblem(app: App, school: string, rec: RecordData): Refusal | null {
  const staff = trimmedText(refId(rec.staff));
  if (!staff || !isStaff(app, school, staff)) return refuseMissing('No staff member with that id.');
  if (!trimmedText(rec.title)) return refuseInput('Give the duty a title.');
  if (!DUTY_TYPES.includes(trimmedText(rec.dutyType).toUpperCase() || 'GENERAL'))
    return refuseInput('Choose a duty type.');
  const supervisor = trimmedText(refId(rec.supervisor));
  if (supervisor === staff) return refuseInput('The supervisor must be someone else.');
  if (supervisor && !isStaff(app, school, supervisor))
    return refuseMissing('No staff member with that id.');
  if (proofOf(rec.proof).supervisorSignOff && !supervisor)
    return refuseInput('Choose a supervisor to sign it off.');
  const timing = timeProblem(rec.startTime, 'The start') ?? timeProblem(rec.endTime, 'The end');
  if (timing) return timing;
  const [start, end] = [trimmedText(rec.startTime), trimmedText(rec.endTime)];
  if (start && end && end <= start) return refuseInput('The end must be after the start.');
  const weekdays = Array.isArray(rec.weekdays)
    ? rec.weekdays.map((d) => trimmedText(d).toUpperCase())
    : [];
  if (weekdays.length === 0 || weekdays.some((d) => !WEEKDAYS.includes(d)))
    return refuseInput('Choose the weekdays, Monday to Friday.');
  const startDate = dayKeyOf(rec.startDate);
  const endDate = dayKeyOf(rec.endDate);
  if (!startDate || !endDate) return refuseInput('Choose the first and last day.');
  if (endDate < startDate) return refuseInput('The last day is before the first.');
  if (!start || !end) return refuseInput('A weekly duty needs a start and an end.');
  return null;
}

const PLAN = [
  'staff',
  'title',
  'dutyType',
  'supervisor',
  'proof',
  'startTime',
  'endTime',
  'weekdays',
  'startDate',
  'endDate',
];

/**
 * A weekly duty: given to a member of the school's staff, with a title, type, supervisor other
 * than the person on duty, real times and weekdays, and only the permissions a duty may grant.
 */
export const weeklyDutyWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, change } = attempt;
  if (action === 'delete') return null;
  if (action === 'create' || writesAny(attempt, PLAN)) {
    const problem = weeklyDutyProblem(app, claims.school, afterWrite(attempt));
    if (problem) return problem;
  }
  if (writes(attempt, 'permissions')) {
    const list = Array.isArray(change?.permissions) ? change.permissions : [];
    const wrong = list
      .map((p) => trimmedText(p).toUpperCase())
      .find((p) => !DUTY_PERMISSIONS.has(p));
    if (wrong !== undefined)
      return refuseInput(`A duty cannot grant ${wrong || 'an empty permission'}.`);
  }
  if (writes(attempt, 'isActive') && typeof change?.isActive !== 'boolean')
    return refuseInput('isActive is true or false.');
  return null;
};

function createAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  enforce(
    weeklyDutyWriteRule,
    writeAttempt(ctx.app, claims, ROTA, 'create', null, {
      ...Object.fromEntries(PLAN.map((k) => [k, (input[k] ?? null) as Json])),
      staff: trimmedText(input.staff),
      permissions: (input.permissions ?? []) as Json,
    }),
  );
  const fields = commonFields(ctx.app, claims.school, input);
  const weekdays = Array.isArray(input.weekdays)
    ? input.weekdays.map((d) => trimmedText(d).toUpperCase())
    : [];
  const startDate = dayKeyOf(input.startDate) as string;
  const endDate = dayKeyOf(input.endDate) as string;
  const saved = ctx.app.writer.create(ROTA, claims.school, {
    ...fields,
    weekdays: WEEKDAYS.filter((d) => weekdays.includes(d)),
    startDate: `${startDate}T00:00:00.000Z`,
    endDate: `${endDate}T00:00:00.000Z`,
    permissions: permissionsOf(input.permissions),
    isActive: true,
    assignedBy: claims.school,
  });
  makeWeekDuties(ctx.app, claims.school);
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

function updateAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const rec = liveOf(ctx.app, ROTA, claims.school, input.id, 'weekly duty');
  enforce(
    weeklyDutyWriteRule,
    writeAttempt(ctx.app, claims, ROTA, 'update', rec, {
      ...(input.permissions === undefined ? {} : { permissions: input.permissions as Json }),
      ...(input.isActive === undefined ? {} : { isActive: input.isActive as Json }),
    }),
  );
  const patch: RecordData = {};
  if (input.permissions !== undefined) patch.permissions = permissionsOf(input.permissions);
  if (input.isActive !== undefined) {
    if (typeof input.isActive !== 'boolean') throw badInput('isActive is true or false.');
    patch.isActive = input.isActive;
  }
  if (Object.keys(patch).length === 0) throw badInput('Nothing to change.');
  const saved = ctx.app.writer.update(rec, patch);
  if (saved.data.isActive !== false) makeWeekDuties(ctx.app, claims.school);
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

/** One token per duty or assignment, made on first request and kept. */
function postCode(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const id = trimmedText(args.owner);
  const rec = ctx.app.records.get(DUTIES, id) ?? ctx.app.records.get(ROTA, id);
  if (!rec || rec.deleted || rec.school !== claims.school)
    throw notFound('This duty could not be found.');
  if (rec.store === DUTIES && refId(rec.data.assignment))
    throw badInput("This duty's code belongs to its weekly duty.");
  if (objectInput(rec.data.proof).postCode !== true)
    throw badInput('This duty does not use a post code.');
  let token = trimmedText(rec.data.postCodeToken);
  if (!token) {
    token = `SDP1.${rec.id}.${randomBytes(16).toString('hex')}`;
    ctx.app.writer.update(rec, { postCodeToken: token });
  }
  return {
    ownerId: rec.id,
    title: String(rec.data.title ?? ''),
    location: (rec.data.location as Json) ?? '',
    token,
  };
}

function needsSignOff(rec: RecordData): boolean {
  return (
    rec.status === 'COMPLETED' && objectInput(rec.proof).supervisorSignOff === true && !rec.review
  );
}

function review(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = liveOf(ctx.app, DUTIES, claims.school, args.id, 'duty');
  if (!needsSignOff(rec.data)) throw badInput('This duty is not waiting for sign-off.');
  const verdict = trimmedText(args.verdict).toUpperCase();
  if (!DUTY_REVIEW_VERDICTS.includes(verdict)) throw badInput('Choose a verdict.');
  const note = trimmedText(args.note);
  if (verdict === 'DISPUTED' && !note) throw badInput('Say why the duty is disputed.');
  const saved = ctx.app.writer.update(rec, {
    review: { verdict, at: serverNow(ctx.app).toISOString(), note: note || null },
    reviewVerdict: verdict,
  });
  ctx.app.writer.notify(claims.school, [DUTIES]);
  return saved.data;
}

/** Permissions the staff member holds today through running weekly duties. */
export function dutyPermissionsToday(app: App, claims: TokenClaims): string[] {
  const today = schoolToday(app, claims.school);
  const out = new Set<string>();
  for (const a of app.records.list(ROTA, { school: claims.school })) {
    if (refId(a.data.staff) !== claims.sub || !runsOn(a.data, today)) continue;
    for (const p of Array.isArray(a.data.permissions) ? a.data.permissions : [])
      if (DUTY_PERMISSIONS.has(String(p))) out.add(String(p));
  }
  return [...out];
}

export const staffDutyFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      staffDuties: { type: 'StaffDutyPage', resolve: duties },
      dutyAssignments: {
        type: 'DutyAssignment',
        resolve: (_args, ctx) => {
          const claims = requireRole(ctx, 'admin');
          return ctx.app.records
            .list(ROTA, { school: claims.school })
            .sort((a, b) => b.seq - a.seq)
            .map((r) => r.data);
        },
      },
      dutyPostCode: { type: 'DutyPostCode', resolve: postCode },
      dutiesToReview: {
        type: 'StaffDuty',
        resolve: (_args, ctx) => {
          const claims = requireRole(ctx, 'admin');
          return ctx.app.records
            .list(DUTIES, { school: claims.school })
            .filter((d) => needsSignOff(d.data))
            .sort(byDateDesc)
            .map((d) => d.data);
        },
      },
    },
    mutation: {
      createStaffDuty: { type: 'StaffDuty', resolve: createDuty },
      cancelStaffDuty: { type: 'StaffDuty', resolve: cancelDuty },
      submitStaffDutyReport: { type: 'StaffDuty', resolve: submitReport },
      createDutyAssignment: { type: 'DutyAssignment', resolve: createAssignment },
      updateDutyAssignment: { type: 'DutyAssignment', resolve: updateAssignment },
      reviewStaffDuty: { type: 'StaffDuty', resolve: review },
    },
  };
