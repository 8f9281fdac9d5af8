import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { personName, refOf } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { isOpen, itemsOf, OPS_ITEMS, shaped } from './controlRoom.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// What people do with an operations item: the administrator gives it an owner or a deadline,
// closes it unfixed or reopens it; its owner adds notes, starts or stops work, and marks it done
// where the kind allows. Every change is written into the item's own history.

type Args = Record<string, unknown>;
const MAX_NOTE = 2000;
const CLOSED_PAGE = 100;
const MAX_CLOSED = 500;

/** The name written into histories: a staff member's own name, "Admin" for the administrator. */
export function actorName(ctx: RequestCtx, claims: TokenClaims): string {
  if (claims.role === 'admin') return 'Admin';
  return personName(ctx.app.records.findById(claims.sub)?.data) || 'A staff member';
}

function itemOf(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  return ownRecord(ctx, claims.school, OPS_ITEMS, id, 'Item');
}

function requireAdmin(claims: TokenClaims) {
  if (claims.role !== 'admin') throw forbidden('Only the admin can do this.');
}

/** The administrator, or the person the item is given to. */
function requireAdminOrOwner(claims: TokenClaims, item: StoredRecord) {
  if (claims.role === 'admin' || refOf(item.data.owner) === claims.sub) return;
  throw forbidden('Only the admin and the person this item is given to can do this.');
}

function requireOpenItem(item: StoredRecord) {
  if (!isOpen(item.data)) throw badInput('This item is closed.');
}

function noteText(v: unknown, min: number, what: string): string {
  const text = trimmedText(v);
  if (text.length < min) throw badInput(`${what} needs at least ${min} characters.`);
  if (text.length > MAX_NOTE) throw badInput(`${what} can be at most ${MAX_NOTE} characters.`);
  return text;
}

function withEvents(
  ctx: RequestCtx,
  claims: TokenClaims,
  item: StoredRecord,
  patch: RecordData,
  events: { action: string; text: string | null }[],
) {
  const at = serverNow(ctx.app).toISOString();
  const byName = actorName(ctx, claims);
  const earlier = Array.isArray(item.data.history) ? item.data.history : [];
  const history = [
    ...earlier,
    ...events.map((e) => ({ at, action: e.action, byName, text: e.text })),
  ];
  const saved = ctx.app.writer.update(item, { ...patch, history });
  return shaped(saved.data, serverNow(ctx.app));
}

const progressEvent = (inProgress: boolean) => ({
  action: 'STARTED',
  text: inProgress ? 'In progress' : 'Not started',
});

/** The staff member an item is given to, by id, within the caller's school. */
function ownerFrom(ctx: RequestCtx, school: string, id: unknown): RecordData {
  const rec = typeof id === 'string' && id ? ctx.app.records.findById(id) : null;
  const staff =
    rec &&
    !rec.deleted &&
    rec.school === school &&
    ['teachers', 'non_teaching_staff'].includes(rec.store);
  if (!staff) throw badInput('Choose a member of staff of this school.');
  return { id: rec.id, name: personName(rec.data) || 'A staff member', isAdmin: false };
}

function updateItem(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireAdmin(claims);
  const item = itemOf(ctx, claims, args.id);
  requireOpenItem(item);
  const input = (args.input ?? {}) as Args;
  if (input.ownerId !== undefined && input.ownerId !== null) {
    const owner = ownerFrom(ctx, claims.school, input.ownerId);
    return withEvents(ctx, claims, item, { owner, ownerSetByHand: true }, [
      { action: 'OWNER', text: String(owner.name) },
    ]);
  }
  if (input.toAdmin === true) {
    const owner = { id: claims.school, name: 'Admin', isAdmin: true };
    return withEvents(ctx, claims, item, { owner, ownerSetByHand: true }, [
      { action: 'OWNER', text: 'Admin' },
    ]);
  }
  if (input.dueAt !== undefined && input.dueAt !== null) {
    const ms = Date.parse(trimmedText(input.dueAt));
    if (!Number.isFinite(ms)) throw badInput('The deadline is not a date and time.');
    const dueAt = new Date(ms).toISOString();
    return withEvents(ctx, claims, item, { dueAt, dueSetByHand: true }, [
      { action: 'DEADLINE', text: dueAt },
    ]);
  }
  if (typeof input.inProgress === 'boolean') {
    const status = input.inProgress ? 'IN_PROGRESS' : 'OPEN';
    return withEvents(ctx, claims, item, { status }, [progressEvent(input.inProgress)]);
  }
  throw badInput('Give an owner, the admin, a deadline or whether work has started.');
}

function addNote(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const item = itemOf(ctx, claims, args.id);
  requireAdminOrOwner(claims, item);
  requireOpenItem(item);
  const text = noteText(args.text, 2, 'A note');
  const events = [{ action: 'NOTE', text }];
  const patch: RecordData = {};
  if (typeof args.inProgress === 'boolean') {
    patch.status = args.inProgress ? 'IN_PROGRESS' : 'OPEN';
    events.push(progressEvent(args.inProgress));
  }
  return withEvents(ctx, claims, item, patch, events);
}

function resolveItem(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const item = itemOf(ctx, claims, args.id);
  requireAdminOrOwner(claims, item);
  requireOpenItem(item);
  if (item.data.canMarkDone !== true)
    throw badInput('This item is fixed only when the school records show it.');
  const note =
    args.note === null || args.note === undefined ? '' : noteText(args.note, 0, 'A note');
  const now = serverNow(ctx.app).toISOString();
  const patch = {
    status: 'RESOLVED',
    resolvedAt: now,
    resolvedHow: 'BY_HAND',
    closedByName: actorName(ctx, claims),
  };
  return withEvents(ctx, claims, item, patch, [{ action: 'RESOLVED', text: note || null }]);
}

function dismissItem(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireAdmin(claims);
  const item = itemOf(ctx, claims, args.id);
  requireOpenItem(item);
  const note = noteText(args.note, 3, 'The reason');
  const patch = {
    status: 'DISMISSED',
    resolvedAt: serverNow(ctx.app).toISOString(),
    resolvedHow: 'DISMISSED',
    closedByName: 'Admin',
  };
  return withEvents(ctx, claims, item, patch, [{ action: 'DISMISSED', text: note }]);
}

function reopenItem(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireAdmin(claims);
  const item = itemOf(ctx, claims, args.id);
  const byHand = item.data.status === 'RESOLVED' && item.data.resolvedHow === 'BY_HAND';
  if (item.data.status !== 'DISMISSED' && !byHand)
    throw badInput('Only an item closed unfixed or marked done by hand can be reopened.');
  const patch = { status: 'OPEN', resolvedAt: null, resolvedHow: null, closedByName: null };
  return withEvents(ctx, claims, item, patch, [{ action: 'REOPENED', text: null }]);
}

function closedItems(args: Args, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const limit = pageSizeFrom(args.limit, CLOSED_PAGE, MAX_CLOSED);
  const now = serverNow(ctx.app);
  return itemsOf(ctx.app, claims.school)
    .filter((i) => !isOpen(i))
    .sort((a, b) => trimmedText(b.resolvedAt).localeCompare(trimmedText(a.resolvedAt)))
    .slice(0, limit)
    .map((i) => shaped(i, now));
}

export const opsItemFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    opsItems: { type: 'OpsItem', resolve: closedItems },
  },
  mutation: {
    updateOpsItem: { type: 'OpsItem', resolve: updateItem },
    addOpsItemNote: { type: 'OpsItem', resolve: addNote },
    resolveOpsItem: { type: 'OpsItem', resolve: resolveItem },
    dismissOpsItem: { type: 'OpsItem', resolve: dismissItem },
    reopenOpsItem: { type: 'OpsItem', resolve: reopenItem },
  },
};
