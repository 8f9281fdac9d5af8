import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { createNotification } from '../../notifications.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { holdsPermission, requirePermission } from '../staff/staffPermission.js';
import {
  enforce,
  refuseForbidden,
  refuseInput,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { writesAny, writes } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The staff movement log the phone app records, the reasons staff give for it, and their
// requests to leave (asked beforehand) or to have a recorded movement approved (asked after).

export const MOVEMENTS = 'staff_movement_logs';
export const REQUESTS = 'movement_requests';
const MONITOR = ['MONITOR_ATTENDANCE'];
export const MOVEMENT_REQUEST_STATUSES = ['PENDING', 'APPROVED', 'DECLINED', 'CANCELLED'];
const MAX_TEXT = 1000;
const MAX_LIMIT = 500;

type Args = Record<string, unknown>;

const staffRole = (ctx: RequestCtx) => requireRole(ctx, 'teacher', 'non-teaching-staff');

function fullName(data: RecordData | undefined): string {
  if (!data) return '';
  return `${String(data.firstName ?? '')} ${String(data.lastName ?? '')}`.trim();
}

const canReview = (ctx: RequestCtx, claims: TokenClaims) => holdsPermission(ctx, claims, MONITOR);

function withViewer(ctx: RequestCtx, claims: TokenClaims, request: RecordData): RecordData {
  return { ...request, __typename: 'MovementRequest', canReview: canReview(ctx, claims) };
}

function limitOf(value: unknown, fallback: number): number {
  const n = Number(value ?? fallback);
  if (!Number.isInteger(n) || n < 1) throw badInput('limit must be a whole number above 0.');
  return Math.min(n, MAX_LIMIT);
}

function pageOf(value: unknown): number {
  const n = Number(value ?? 1);
  if (!Number.isInteger(n) || n < 1) throw badInput('page must be a whole number from 1.');
  return n;
}

function statusFilter(value: unknown): string | null {
  if (value === undefined || value === null || value === '') return null;
  const status = String(value).toUpperCase();
  if (!MOVEMENT_REQUEST_STATUSES.includes(status))
    throw badInput(`status is one of ${MOVEMENT_REQUEST_STATUSES.join(', ')}.`);
  return status;
}

const newestFirst = (key: string) => (a: RecordData, b: RecordData) =>
  String(b[key] ?? '').localeCompare(String(a[key] ?? ''));

function logPage(list: RecordData[], input: Args) {
  const limit = limitOf(input.limit, 100);
  const page = pageOf(input.page);
  const sorted = [...list].sort(newestFirst('timestamp'));
  if (String(input.sortOrder ?? 'DESC').toUpperCase() === 'ASC') sorted.reverse();
  return { items: sorted.slice((page - 1) * limit, page * limit), total: sorted.length };
}

function myLogs(args: Args, ctx: RequestCtx) {
  const claims = staffRole(ctx);
  const input = objectInput(args.input);
  const own = ctx.app.records
    .list(MOVEMENTS, { school: claims.school })
    .map((r) => r.data)
    .filter((m) => idOf(m.staff) === claims.sub);
  return logPage(own, input);
}

function schoolLogs(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  return logPage(
    ctx.app.records.list(MOVEMENTS, { school: claims.school }).map((r) => r.data),
    input,
  );
}

function requestsOf(app: App, school: string, status: string | null): RecordData[] {
  return app.records
    .list(REQUESTS, { school })
    .map((r) => r.data)
    .filter((r) => !status || r.status === status)
    .sort(newestFirst('createdAt'));
}

function myRequests(args: Args, ctx: RequestCtx) {
  const claims = staffRole(ctx);
  const status = statusFilter(args.status);
  return requestsOf(ctx.app, claims.school, status)
    .filter((r) => r.staffId === claims.sub)
    .slice(0, limitOf(args.limit, 100))
    .map((r) => withViewer(ctx, claims, r));
}

function schoolRequests(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const all = requestsOf(ctx.app, claims.school, statusFilter(args.status));
  const limit = limitOf(args.limit, 50);
  const page = pageOf(args.page);
  const items = all.slice((page - 1) * limit, page * limit);
  return {
    items: items.map((r) => withViewer(ctx, claims, r)),
    total: all.length,
    hasMore: page * limit < all.length,
  };
}

function reasonOf(value: unknown, what: string): string {
  const reason = trimmedText(value);
  if (!reason) throw badInput(`Give ${what}.`);
  if (reason.length > MAX_TEXT) throw badInput('Keep it to 1,000 characters.');
  return reason;
}

function instant(value: unknown, what: string): string {
  const at = typeof value === 'string' && value ? new Date(value) : new Date(NaN);
  if (Number.isNaN(at.getTime())) throw badInput(`Send ${what} as a date and time.`);
  return at.toISOString();
}

function staffOf(ctx: RequestCtx, claims: TokenClaims) {
  const rec = ctx.app.records.get(
    claims.role === 'teacher' ? 'teachers' : 'non_teaching_staff',
    claims.sub,
  );
  return {
    staffId: claims.sub,
    staffName: fullName(rec?.data),
    staffType: claims.role === 'teacher' ? 'TEACHER' : 'NON_TEACHING_STAFF',
  };
}

function liveIn(app: App, store: string, school: string, id: unknown, what: string): StoredRecord {
  const rec = app.records.get(store, trimmedText(id));
  if (!rec || rec.deleted || rec.school !== school) throw notFound(`${what} not found.`);
  return rec;
}

/** What the phone app saw: the entry or exit itself, never edited afterwards. */
const RECORDED = [
  'staff',
  'staffType',
  'date',
  'timestamp',
  'eventType',
  'location',
  'distance',
  'duringSchoolHours',
];

/**
 * A movement log is the phone app's record of an entry or exit: no computer makes, removes or
 * rewrites one, and its reason is the staff member's own word.
 */
export const movementWriteRule: WriteRule = (attempt) => {
  const { action, before, change, claims } = attempt;
  if (action === 'create')
    return refuseForbidden("Movements are recorded by the staff's phone app.");
  if (action === 'delete') return refuseForbidden('A recorded movement is kept.');
  if (writesAny(attempt, RECORDED))
    return refuseForbidden('A recorded entry or exit cannot be changed.');
  if (!writes(attempt, 'excuseReason')) return null;
  if (idOf(before?.staff) !== claims.sub) return refuseForbidden('This is not your movement.');
  const reason = trimmedText(change?.excuseReason);
  if (!reason) return refuseInput('Give a reason.');
  return reason.length > MAX_TEXT ? refuseInput('Keep it to 1,000 characters.') : null;
};

function setReason(args: Args, ctx: RequestCtx) {
  const claims = staffRole(ctx);
  const log = liveIn(ctx.app, MOVEMENTS, claims.school, args.logId, 'Movement');
  // The same reason sent again is still checked as the reason given.
  enforce(movementWriteRule, {
    ...writeAttempt(ctx.app, claims, MOVEMENTS, 'update', log, {
      excuseReason: (args.reason ?? null) as Json,
    }),
    checkEverySent: true,
  });
  const reason = reasonOf(args.reason, 'a reason');
  const now = serverNow(ctx.app).toISOString();
  const linkedId = idOf(log.data.approvalRequest);
  const linked = linkedId ? ctx.app.records.get(REQUESTS, linkedId) : null;
  let requestId = linkedId;
  if (linked && !linked.deleted && linked.data.status === 'PENDING') {
    // The request the admin is looking at carries the reason they will read.
    ctx.app.writer.update(linked, { reason });
  } else if (args.requestApproval === true && linked?.data.status !== 'APPROVED') {
    const made = ctx.app.writer.create(REQUESTS, claims.school, {
      kind: 'RECORDED',
      status: 'PENDING',
      reason,
      leaveAt: null,
      returnBy: null,
      ...staffOf(ctx, claims),
      movementLogId: log.id,
      movementEvent: (log.data.eventType as Json) ?? null,
      movementAt: (log.data.timestamp as Json) ?? null,
      reviewNote: null,
      reviewedAt: null,
      reviewedByName: null,
      createdAt: now,
    });
    requestId = made.id;
  }
  const saved = ctx.app.writer.update(log, {
    excuseReason: reason,
    reasonAddedAt: now,
    approvalRequest: requestId,
  });
  ctx.app.writer.notify(claims.school, [MOVEMENTS]);
  const request = requestId ? ctx.app.records.get(REQUESTS, requestId) : null;
  return {
    ...saved.data,
    approvalRequest: request ? withViewer(ctx, claims, request.data) : null,
  };
}

function requestPermission(args: Args, ctx: RequestCtx) {
  const claims = staffRole(ctx);
  const input = objectInput(args.input);
  const leaveAt = instant(input.leaveAt, 'the time you leave');
  const returnBy =
    input.returnBy === undefined || input.returnBy === null || input.returnBy === ''
      ? null
      : instant(input.returnBy, 'the time you will be back');
  if (returnBy && returnBy <= leaveAt)
    throw badInput("The time you'll be back must be after the time you leave.");
  const reason = reasonOf(input.reason, 'a reason');
  const made = ctx.app.writer.create(REQUESTS, claims.school, {
    kind: 'PLANNED',
    status: 'PENDING',
    reason,
    leaveAt,
    returnBy,
    ...staffOf(ctx, claims),
    movementLogId: null,
    movementEvent: null,
    movementAt: null,
    reviewNote: null,
    reviewedAt: null,
    reviewedByName: null,
    createdAt: serverNow(ctx.app).toISOString(),
  });
  return withViewer(ctx, claims, made.data);
}

function cancelRequest(args: Args, ctx: RequestCtx) {
  const claims = staffRole(ctx);
  const rec = liveIn(ctx.app, REQUESTS, claims.school, args.id, 'Request');
  if (rec.data.staffId !== claims.sub) throw forbidden('This is not your request.');
  if (rec.data.status !== 'PENDING') throw badInput('Only a waiting request can be withdrawn.');
  const saved = ctx.app.writer.update(rec, { status: 'CANCELLED' });
  return withViewer(ctx, claims, saved.data);
}

function reviewerName(ctx: RequestCtx, claims: TokenClaims): string {
  if (claims.role === 'admin') return 'Admin';
  const rec = ctx.app.records.findById(claims.sub);
  return fullName(rec?.data) || 'Admin';
}

function reviewRequest(args: Args, ctx: RequestCtx) {
  const claims = requirePermission(ctx, MONITOR);
  const rec = liveIn(ctx.app, REQUESTS, claims.school, args.id, 'Request');
  if (rec.data.status !== 'PENDING') throw badInput('This request has already been answered.');
  if (typeof args.approve !== 'boolean') throw badInput('Say whether the request is approved.');
  const note = trimmedText(args.note);
  if (note.length > MAX_TEXT) throw badInput('Keep the note to 1,000 characters.');
  if (!args.approve && !note) throw badInput('Say why the request is declined.');
  const status = args.approve ? 'APPROVED' : 'DECLINED';
  const saved = ctx.app.writer.update(rec, {
    status,
    reviewNote: note || null,
    reviewedAt: serverNow(ctx.app).toISOString(),
    reviewedByName: reviewerName(ctx, claims),
  });
  const kind = rec.data.kind === 'PLANNED' ? 'request to leave' : 'movement approval request';
  createNotification(ctx.app, claims.school, String(rec.data.staffId), {
    title: args.approve ? 'Request approved' : 'Request declined',
    message: `Your ${kind} was ${status.toLowerCase()}${note ? `: ${note}` : '.'}`,
    type: 'INFO',
  });
  return withViewer(ctx, claims, saved.data);
}

/** The phone app's record of an entry or exit; an exit inside a planned request is linked to it. */
export function recordMovement(app: App, body: Record<string, unknown>): RecordData {
  const staff = app.records.findById(trimmedText(body.staffId));
  if (!staff || staff.deleted || !['teachers', 'non_teaching_staff'].includes(staff.store))
    throw new Error('No staff member with that id.');
  const school = staff.school ?? '';
  const eventType = trimmedText(body.eventType).toUpperCase() || 'EXITED';
  const timestamp = instant(body.timestamp ?? serverNow(app).toISOString(), 'timestamp');
  let approvalRequest: string | null = null;
  if (eventType === 'EXITED' || eventType === 'EARLY_EXIT') {
    const planned = requestsOf(app, school, null).find(
      (r) =>
        r.staffId === staff.id &&
        r.kind === 'PLANNED' &&
        (r.status === 'PENDING' || r.status === 'APPROVED') &&
        !r.movementLogId &&
        String(r.leaveAt) <= timestamp &&
        (!r.returnBy || timestamp <= String(r.returnBy)),
    );
    approvalRequest = planned ? String(planned.id) : null;
  }
  const log = app.writer.create(MOVEMENTS, school, {
    staff: staff.id,
    staffType: staff.store === 'teachers' ? 'Teacher' : 'NonTeachingStaff',
    date: `${timestamp.slice(0, 10)}T00:00:00.000Z`,
    timestamp,
    eventType,
    location: (body.location as Json) ?? null,
    distance: typeof body.distance === 'number' ? body.distance : null,
    duringSchoolHours: body.duringSchoolHours !== false,
    action: 'NONE',
    excuseReason: null,
    reasonAddedAt: null,
    notes: null,
    approvalRequest,
  });
  if (approvalRequest) {
    const request = app.records.get(REQUESTS, approvalRequest);
    if (request)
      app.writer.update(request, {
        movementLogId: log.id,
        movementEvent: eventType,
        movementAt: timestamp,
      });
  }
  app.writer.notify(school, [MOVEMENTS]);
  return log.data;
}

export const staffMovementFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    getStaffMovementLogs: { type: 'StaffMovementLogPage', resolve: myLogs },
    getSchoolMovementLogs: { type: 'StaffMovementLogPage', resolve: schoolLogs },
    myMovementRequests: { type: 'MovementRequest', resolve: myRequests },
    schoolMovementRequests: { type: 'MovementRequestPage', resolve: schoolRequests },
  },
  mutation: {
    setMovementReason: { type: 'StaffMovementLog', resolve: setReason },
    requestMovementPermission: { type: 'MovementRequest', resolve: requestPermission },
    cancelMovementRequest: { type: 'MovementRequest', resolve: cancelRequest },
    reviewMovementRequest: { type: 'MovementRequest', resolve: reviewRequest },
  },
};
