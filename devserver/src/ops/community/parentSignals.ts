import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireAuth } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { nameOf, PUBLISHED, statusOf } from '../reports/terminalReports.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Parents' read signals: an item sent to parents (a published terminal report, an announcement)
// and, per linked parent, whether a channel reached them and whether they opened and
// acknowledged it in the parents' app. Follow-ups are recorded, never delivered: this server
// stands in for the school's, and the parents' app is played by the test-control calls below.

type Input = Record<string, unknown>;
type Kind = 'TERMINAL_REPORT' | 'ANNOUNCEMENT';

export const PARENT_ITEM_KINDS: Kind[] = ['TERMINAL_REPORT', 'ANNOUNCEMENT'];
export const FOLLOW_UP_AUDIENCES = ['NOT_OPENED', 'NOT_ACKNOWLEDGED'];
const STATES = 'parent_signal_states';
const FOLLOW_UPS = 'parent_follow_ups';
const ACCESS = 'parent_signal_access';
const REACHING = ['SENT', 'DELIVERED', 'READ'];
const FOLLOW_UPS_A_DAY = 2;
const MESSAGE_MIN = 5;
const MESSAGE_MAX = 1000;

const live = (app: App, store: string, id: unknown, school: string) => {
  const key = idOf(id);
  const rec = key ? app.records.get(store, key) : null;
  return rec && !rec.deleted && rec.school === school ? rec : null;
};
const capital = (s: string) => s.charAt(0).toUpperCase() + s.slice(1).toLowerCase();

// ---- access ----------------------------------------------------------------------------------

function accessOf(app: App, claims: TokenClaims) {
  if (claims.role === 'admin') return { enabled: true, seesAll: true };
  const granted = app.records.get(ACCESS, `${claims.school}:${claims.sub}`);
  return { enabled: !!granted && granted.data.enabled === true, seesAll: false };
}

function requireAccess(ctx: RequestCtx): TokenClaims {
  const claims = requireAuth(ctx);
  if (!accessOf(ctx.app, claims).enabled) throw forbidden("You cannot see parents' read signals.");
  return claims;
}

// ---- items -----------------------------------------------------------------------------------

interface Item {
  kind: Kind;
  itemId: string;
  title: string;
  sentAt: string | null;
  requiresAcknowledgement: boolean;
  /** The students whose parents the item went to. */
  students: StoredRecord[];
}

function verifiedLinks(app: App, school: string) {
  return app.records
    .list('parent_student_links', { school })
    .filter((l) => l.data.status === 'VERIFIED');
}

function reportItem(app: App, school: string, rec: StoredRecord): Item | null {
  if (!PUBLISHED.includes(statusOf(rec.data))) return null;
  const student = live(app, 'students', rec.data.student, school);
  if (!student) return null;
  const term = live(app, 'terms', rec.data.term, school);
  return {
    kind: 'TERMINAL_REPORT',
    itemId: rec.id,
    title: [nameOf(student.data), trimmedText(term?.data.name)].filter(Boolean).join(' · '),
    sentAt: trimmedText(rec.data.reviewedAt) || null,
    requiresAcknowledgement: true,
    students: [student],
  };
}

function announcementItem(app: App, school: string, rec: StoredRecord): Item {
  const linked = new Set(verifiedLinks(app, school).map((l) => idOf(l.data.student)));
  const students = app.records
    .list('students', { school })
    .filter((s) => !s.deleted && linked.has(s.id));
  return {
    kind: 'ANNOUNCEMENT',
    itemId: rec.id,
    title:
      trimmedText(rec.data.title) || trimmedText(rec.data.message).slice(0, 60) || 'Announcement',
    sentAt: trimmedText(rec.data.createdAt) || null,
    requiresAcknowledgement: rec.data.requiresAcknowledgement === true,
    students,
  };
}

function itemOf(app: App, school: string, kind: unknown, id: unknown): Item {
  if (!PARENT_ITEM_KINDS.includes(kind as Kind))
    throw badInput(`The kind must be one of ${PARENT_ITEM_KINDS.join(', ')}.`);
  const store = kind === 'TERMINAL_REPORT' ? 'terminal_reports' : 'announcements';
  const rec = live(app, store, id, school);
  const item = rec
    ? kind === 'TERMINAL_REPORT'
      ? reportItem(app, school, rec)
      : announcementItem(app, school, rec)
    : null;
  if (!item) throw notFound('Nothing was sent to parents under that id.');
  return item;
}

function itemsOf(app: App, school: string): Item[] {
  const reports = app.records
    .list('terminal_reports', { school })
    .map((r) => reportItem(app, school, r))
    .filter((i): i is Item => i !== null);
  const announcements = app.records
    .list('announcements', { school })
    .map((r) => announcementItem(app, school, r));
  return [...reports, ...announcements];
}

// ---- rows ------------------------------------------------------------------------------------

const stateId = (kind: string, item: string, parent: string) => `${kind}:${item}:${parent}`;

function followUpsOf(app: App, school: string, item: Item) {
  return app.records
    .list(FOLLOW_UPS, { school })
    .filter((f) => f.data.kind === item.kind && f.data.itemId === item.itemId);
}

function classLabelOf(app: App, school: string, student: StoredRecord): string {
  const section = live(app, 'class_sections', student.data.class, school);
  const cls = section ? live(app, 'classes', section.data.class, school) : null;
  return [trimmedText(cls?.data.name), trimmedText(section?.data.section)]
    .filter(Boolean)
    .join(' ');
}

function channelsOf(parent: RecordData) {
  const list = Array.isArray(parent.channels) ? parent.channels : [];
  return list.map(objectInput).map((c) => {
    const channel = trimmedText(c.channel).toUpperCase();
    const status = trimmedText(c.status).toUpperCase() || 'SENT';
    const label = channel === 'SMS' ? 'SMS' : capital(channel.replace(/_/g, ' '));
    return { channel, status, text: `${label} ${status.toLowerCase()}` };
  });
}

function rowsOf(app: App, school: string, item: Item) {
  const byStudent = new Map(item.students.map((s) => [s.id, s]));
  const children = new Map<string, StoredRecord[]>();
  for (const link of verifiedLinks(app, school)) {
    const student = byStudent.get(idOf(link.data.student) ?? '');
    const parent = idOf(link.data.parent);
    if (!student || !parent) continue;
    children.set(parent, [...(children.get(parent) ?? []), student]);
  }
  const reminders = new Map<string, number>();
  for (const f of followUpsOf(app, school, item))
    for (const p of Array.isArray(f.data.parents) ? f.data.parents : [])
      reminders.set(String(p), (reminders.get(String(p)) ?? 0) + 1);
  const rows = [];
  for (const [parentId, kids] of children) {
    const parent = live(app, 'parents', parentId, school);
    if (!parent) continue;
    const channels = channelsOf(parent.data);
    const state = app.records.get(STATES, stateId(item.kind, item.itemId, parentId))?.data ?? {};
    rows.push({
      parentId,
      parentName: trimmedText(parent.data.name) || trimmedText(parent.data.email),
      children: kids.map((k) => nameOf(k.data)),
      classes: [...new Set(kids.map((k) => classLabelOf(app, school, k)).filter(Boolean))],
      channels,
      reached: channels.some((c) => REACHING.includes(c.status)),
      noRoute: channels.length === 0,
      openedAt: trimmedText(state.openedAt) || null,
      acknowledgedAt: trimmedText(state.acknowledgedAt) || null,
      remindersSent: reminders.get(parentId) ?? 0,
    });
  }
  return rows.sort((a, b) => a.parentName.localeCompare(b.parentName));
}

type Row = ReturnType<typeof rowsOf>[number];

function countsOf(rows: Row[]) {
  return {
    parents: rows.length,
    reached: rows.filter((r) => r.reached).length,
    opened: rows.filter((r) => r.openedAt).length,
    acknowledged: rows.filter((r) => r.acknowledgedAt).length,
    noRoute: rows.filter((r) => r.noRoute).length,
  };
}

/** Follow-ups of the item sent on the school's today, both days read on its clock. */
function sentToday(app: App, school: string, item: Item): number {
  const zone = schoolZoneOf(app, school);
  const today = wallClockOf(serverNow(app), zone).dayKey;
  return followUpsOf(app, school, item).filter((f) => {
    const at = new Date(trimmedText(f.data.sentAt));
    return !Number.isNaN(at.getTime()) && wallClockOf(at, zone).dayKey === today;
  }).length;
}

// ---- operations ------------------------------------------------------------------------------

function myParentSignalsAccess(_args: Input, ctx: RequestCtx) {
  return accessOf(ctx.app, requireAuth(ctx));
}

function parentSignalsList(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const since =
    args.since === undefined || args.since === null ? NaN : Date.parse(trimmedText(args.since));
  if (args.since && Number.isNaN(since)) throw badInput('Give "since" as a date and time.');
  return itemsOf(ctx.app, claims.school)
    .filter((i) => Number.isNaN(since) || Date.parse(i.sentAt ?? '') >= since)
    .map((item) => {
      const counts = countsOf(rowsOf(ctx.app, claims.school, item));
      return {
        kind: item.kind,
        itemId: item.itemId,
        title: item.title,
        sentAt: item.sentAt,
        parents: counts.parents,
        opened: counts.opened,
        acknowledged: counts.acknowledged,
        requiresAcknowledgement: item.requiresAcknowledgement,
      };
    });
}

function parentSignals(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const item = itemOf(ctx.app, claims.school, args.kind, args.id);
  const rows = rowsOf(ctx.app, claims.school, item);
  const labels = [...new Set(rows.flatMap((r) => r.classes))].sort();
  const waiting = rows.some((r) => !r.openedAt || !r.acknowledgedAt);
  return {
    kind: item.kind,
    itemId: item.itemId,
    title: item.title,
    sentAt: item.sentAt,
    ...countsOf(rows),
    byClass: labels.map((label) => ({
      label,
      ...countsOf(rows.filter((r) => r.classes.includes(label))),
    })),
    rows,
    note: 'Opened and acknowledged come from the parents\u2019 app; reached means a message was delivered on at least one channel.',
    emailNote:
      'E-mail delivery is reported by the mail service and can take a few minutes to show.',
    canFollowUp: waiting && sentToday(ctx.app, claims.school, item) < FOLLOW_UPS_A_DAY,
  };
}

function sendParentFollowUp(args: Input, ctx: RequestCtx) {
  const claims = requireAccess(ctx);
  const item = itemOf(ctx.app, claims.school, args.kind, args.id);
  const audience = trimmedText(args.audience);
  if (!FOLLOW_UP_AUDIENCES.includes(audience))
    throw badInput(`The audience must be one of ${FOLLOW_UP_AUDIENCES.join(', ')}.`);
  const message = trimmedText(args.message);
  if (message.length < MESSAGE_MIN)
    throw badInput(`Write a message of at least ${MESSAGE_MIN} characters.`);
  if (message.length > MESSAGE_MAX)
    throw badInput(`A message can be at most ${MESSAGE_MAX} characters.`);
  if (sentToday(ctx.app, claims.school, item) >= FOLLOW_UPS_A_DAY)
    throw badInput('At most two follow-ups a day can be sent about one item.');
  const chosen = Array.isArray(args.parents) ? new Set(args.parents.map(String)) : null;
  const recipients = rowsOf(ctx.app, claims.school, item)
    .filter((r) => (audience === 'NOT_OPENED' ? !r.openedAt : !r.acknowledgedAt))
    .filter((r) => !chosen || chosen.has(r.parentId))
    .map((r) => r.parentId);
  if (!recipients.length) throw badInput('No parent is waiting for this follow-up.');
  ctx.app.records.write(FOLLOW_UPS, {
    id: newId(),
    school: claims.school,
    kind: item.kind,
    itemId: item.itemId,
    audience,
    message,
    parents: recipients,
    sentBy: claims.sub,
    sentAt: serverNow(ctx.app).toISOString(),
  });
  return { sent: recipients.length };
}

export const parentSignalFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myParentSignalsAccess: { type: 'ParentSignalsAccess', resolve: myParentSignalsAccess },
    parentSignalsList: { type: 'ParentSignalsListEntry', resolve: parentSignalsList },
    parentSignals: { type: 'ParentSignals', resolve: parentSignals },
  },
  mutation: {
    sendParentFollowUp: { type: 'ParentFollowUpResult', resolve: sendParentFollowUp },
  },
};

// ---- test control: the parents' app and the access switch ----------------------------------

function markItem(app: App, body: Input) {
  const kind = trimmedText(body.kind);
  const itemId = trimmedText(body.itemId);
  const parentId = trimmedText(body.parentId);
  const parent = app.records.get('parents', parentId);
  if (!parent || parent.deleted || !parent.school) throw new Error('No such parent.');
  const item = itemOf(app, parent.school, kind, itemId);
  if (!rowsOf(app, parent.school, item).some((r) => r.parentId === parentId))
    throw new Error('That item did not go to this parent.');
  const at = trimmedText(body.at) || serverNow(app).toISOString();
  const id = stateId(kind, itemId, parentId);
  const before = app.records.get(STATES, id)?.data ?? {};
  const state: RecordData = { ...before, id, school: parent.school, kind, itemId, parentId };
  // Acknowledging in the app opens the item too.
  if (body.opened === true || body.acknowledged === true) state.openedAt ??= at as Json;
  if (body.acknowledged === true) state.acknowledgedAt = at;
  return app.records.write(STATES, state).data;
}

export const parentSignalControlRoutes: Record<string, (app: App, body: Input) => unknown> = {
  'POST /parent-signal': (app, body) => ({ state: markItem(app, body) }),
  'POST /parent-signals/access': (app, body) => {
    const school = trimmedText(body.schoolId);
    const user = trimmedText(body.userId);
    if (!school || !user) throw new Error('Give schoolId and userId.');
    return app.records.write(ACCESS, {
      id: `${school}:${user}`,
      school,
      enabled: body.enabled !== false,
    }).data;
  },
};
