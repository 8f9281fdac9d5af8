import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { ROLE_STORE } from '../../accounts.js';
import { oneOf, optionalText, pickSent, requiredText } from './assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { person } from '../platform/people.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Jobs for the support staff: repairs, supplies, set-ups and errands. They live only here; the
// screen that keeps them needs a connection.

const REQUESTS = 'support_requests';
const SUPPORT = ['GENERAL_SUPPORT'] as const;
const CATEGORIES = ['REPAIRS', 'SUPPLIES', 'IT', 'CLEANING', 'ERRAND', 'EVENT_SETUP', 'OTHER'];
const PRIORITIES = ['LOW', 'NORMAL', 'HIGH', 'URGENT'];
const STATUSES = ['OPEN', 'IN_PROGRESS', 'DONE', 'CANCELLED'];
const ENDED = ['DONE', 'CANCELLED'];
const MAX_DETAILS = 20000;
const STAFF_STORES = ['teachers', 'non_teaching_staff'];

type Input = Record<string, unknown>;

const RULES = {
  title: (v: unknown) => requiredText(v, 'Say what is needed.'),
  category: (v: unknown) => oneOf(v, CATEGORIES, 'The category'),
  priority: (v: unknown) => oneOf(v, PRIORITIES, 'The priority'),
  status: (v: unknown) => oneOf(v, STATUSES, 'The status'),
  location: (v: unknown) => optionalText(v, 'Where'),
  requestedFor: (v: unknown) => optionalText(v, 'Asked for by'),
  resolution: (v: unknown) => optionalText(v, 'How it ended'),
  description: (v: unknown) => {
    if (v !== undefined && v !== null && typeof v !== 'string')
      throw badInput('The details must be text.');
    const value = typeof v === 'string' ? v : '';
    if (value.length > MAX_DETAILS)
      throw badInput(`The details can be at most ${MAX_DETAILS} characters.`);
    return value || null;
  },
};

function staffMember(ctx: RequestCtx, school: string, id: unknown) {
  const wanted = idOf(id);
  if (!wanted) return null;
  for (const store of STAFF_STORES) {
    const rec = ctx.app.records.get(store, wanted);
    if (rec && !rec.deleted && rec.school === school) return rec;
  }
  throw badInput('The request can only be given to a member of staff of this school.');
}

function loggedBy(ctx: RequestCtx, claims: TokenClaims): string | null {
  if (claims.role === 'admin') return 'Administrator';
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  return rec ? person(rec).name || null : null;
}

function shaped(ctx: RequestCtx, school: string, data: RecordData) {
  const assignee = idOf(data.assignedTo);
  const rec = assignee
    ? STAFF_STORES.map((s) => ctx.app.records.get(s, assignee)).find(
        (r) => r && !r.deleted && r.school === school,
      )
    : null;
  return { ...data, __typename: 'SupportRequest', assignedTo: rec ? person(rec) : null };
}

function supportRequests(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, SUPPORT);
  const status =
    args.status === undefined || args.status === null ? null : RULES.status(args.status);
  return ctx.app.records
    .list(REQUESTS, { school: claims.school })
    .map((r) => r.data)
    .filter((r) => !status || r.status === status)
    .sort((a, b) => trimmedText(b.createdAt).localeCompare(trimmedText(a.createdAt)))
    .map((r) => shaped(ctx, claims.school, r));
}

/** An end time when the request ends, none while it is still to be done. */
function withEnding(changes: RecordData, before: RecordData | null, now: string): RecordData {
  if (typeof changes.status !== 'string' || changes.status === before?.status) return changes;
  return { ...changes, resolvedAt: ENDED.includes(changes.status) ? now : null };
}

function saveSupportRequest(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, SUPPORT);
  const input = objectInput(args.input);
  const changes: RecordData = pickSent(input, RULES);
  if ('assignedTo' in input)
    changes.assignedTo = staffMember(ctx, claims.school, input.assignedTo)?.id ?? null;
  const now = serverNow(ctx.app).toISOString();
  const writer = ctx.app.writer;
  const id = idOf(args.id);
  const saved = id
    ? (() => {
        const rec = ownRecord(ctx, claims.school, REQUESTS, id, 'Request');
        return writer.update(rec, withEnding(changes, rec.data, now));
      })()
    : writer.create(
        REQUESTS,
        claims.school,
        withEnding(
          {
            description: null,
            category: 'OTHER',
            priority: 'NORMAL',
            location: null,
            requestedFor: null,
            assignedTo: null,
            resolution: null,
            resolvedAt: null,
            ...changes,
            title: RULES.title(input.title),
            status: (changes.status as string | undefined) ?? 'OPEN',
            loggedByName: loggedBy(ctx, claims),
          },
          null,
          now,
        ),
      );
  return shaped(ctx, claims.school, saved.data);
}

function deleteSupportRequest(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, SUPPORT);
  ctx.app.writer.remove(ownRecord(ctx, claims.school, REQUESTS, args.id, 'Request'));
  return true;
}

export const supportRequestFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { supportRequests: { type: 'SupportRequest', resolve: supportRequests } },
  mutation: {
    saveSupportRequest: { type: 'SupportRequest', resolve: saveSupportRequest },
    deleteSupportRequest: { type: 'Boolean', resolve: deleteSupportRequest },
  },
};
