import { ROLE_STORE } from '../../accounts.js';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import { personName } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import {
  CONTINUITY_CHECKLIST,
  CONTINUITY_KIND_LABELS,
  CONTINUITY_KINDS,
  CONTINUITY_LOG_KINDS,
  CONTINUITY_PHASES,
  CONTINUITY_STATUS_LABELS,
  type ContinuityKind,
  type ContinuityPhase,
  type ContinuityStatus,
} from '@tvh/common/config/continuity';
import {
  buildIncidentChecklist,
  type ContinuityTemplateEntry,
} from '@tvh/common/continuity/buildIncidentChecklist';
import { addedItem, isLateEntry } from '@tvh/common/continuity/incidentModel';
import { ownRecord } from '../platform/schoolRecords.js';
import { sectionLabel } from '../timetables/classTimetables.js';
import { requireRole } from '../platform/guard.js';
import { actorName } from './opsItems.js';
import { serverNow } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// School Continuity on the server: the staff screens' incidents and the school's own checklist
// items. Every staff member of the school may read incidents and add a note; everything else
// needs the administrator or MANAGE_CONTINUITY on the person's own record (a duty never grants it,
// because running an emergency is a standing responsibility, not a rota slot).

export const INCIDENTS = 'continuity_incidents';
export const OWN_ITEMS = 'continuity_checklist_items';
export const CONTINUITY_STATUSES: readonly ContinuityStatus[] = ['ACTIVE', 'RECOVERING', 'CLOSED'];
const MAX_TITLE = 200;
const MAX_SUMMARY = 5000;
const MAX_LOG = 4000;
const MAX_ITEM_NOTE = 1000;
const MAX_ITEM = 300;
const PAGE = 200;
const MAX_PAGE = 500;

type Args = Record<string, unknown>;
const list = <T = unknown>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);
const asRecords = (items: readonly object[]) => items as unknown as RecordData[];
const obj = (v: unknown): RecordData =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as RecordData) : {};

interface Viewer {
  claims: TokenClaims;
  isAdmin: boolean;
  canManage: boolean;
}

function viewerOf(ctx: RequestCtx): Viewer {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const isAdmin = claims.role === 'admin';
  let own = false;
  if (!isAdmin) {
    const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
    own =
      !!rec &&
      !rec.deleted &&
      list(rec.data.permissions).some((p) => String(p).toUpperCase() === 'MANAGE_CONTINUITY');
  }
  return { claims, isAdmin, canManage: isAdmin || own };
}

function requireManage(v: Viewer) {
  if (!v.canManage) throw forbidden('Only those who run School Continuity can do this.');
}

/**
 * An incident as a pull sends it: each log entry flagged when it was written away from the
 * server. The labels and counts are left to the client, whose store has no place for them.
 */
export function incidentSentForm(data: RecordData): RecordData {
  // When a computer described the incident is the server's own merge bookkeeping: a computer's
  // store has no place for it and would refuse the whole record.
  const { describedAt: _kept, ...sent } = data;
  return {
    ...sent,
    log: list<RecordData>(data.log).map((e) => ({
      ...e,
      writtenOffline:
        typeof e.writtenOffline === 'boolean'
          ? e.writtenOffline
          : isLateEntry({
              deviceAt: trimmedText(e.deviceAt),
              receivedAt: trimmedText(e.receivedAt) || null,
            }),
    })),
  };
}

export function incidentView(app: App, data: RecordData): RecordData {
  const affected = obj(data.affected);
  const staff = list<string>(affected.staff);
  const kinds = list<string>(data.kinds);
  const status = trimmedText(data.status) as ContinuityStatus;
  return {
    ...incidentSentForm(data),
    __typename: 'ContinuityIncidentView',
    kindLabels: kinds.map((k) => CONTINUITY_KIND_LABELS[k as ContinuityKind] ?? k),
    statusLabel: CONTINUITY_STATUS_LABELS[status] ?? status,
    openRecoveryItems: list<RecordData>(data.checklist).filter(
      (i) => i.phase === 'RECOVERY' && i.done !== true,
    ).length,
    summary: data.summary ?? null,
    recoveringAt: data.recoveringAt ?? null,
    closedAt: data.closedAt ?? null,
    closedByName: data.closedByName ?? null,
    affected: {
      classSections: list(affected.classSections),
      staff,
      devices: list(affected.devices),
      classSectionNames: list<string>(affected.classSections).map(
        (id) => sectionLabel(app, String(id)) || 'A class not on this server',
      ),
      staffPeople: staff.map((id) => ({
        id,
        name: personName(app.records.findById(String(id))?.data) || 'Staff member',
      })),
    },
    checklist: list<RecordData>(data.checklist),
  };
}

function kindsOf(v: unknown, required: boolean): ContinuityKind[] {
  const raw = list(v).map(String);
  const bad = raw.find((k) => !(CONTINUITY_KINDS as readonly string[]).includes(k));
  if (bad) throw badInput(`There is no kind of incident called "${bad}".`);
  const kinds = [...new Set(raw)] as ContinuityKind[];
  if (required && kinds.length === 0) throw badInput('Choose at least one kind of incident.');
  return kinds;
}

function bounded(v: unknown, max: number, what: string): string {
  const s = trimmedText(v);
  if (s.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return s;
}

function affectedOf(v: unknown, old: RecordData = {}): RecordData {
  if (v === undefined || v === null) return old;
  const a = obj(v);
  const ids = (x: unknown) => [...new Set(list(x).map(String).filter(Boolean))];
  return {
    classSections: ids(a.classSections),
    staff: ids(a.staff),
    devices: list(a.devices).map(trimmedText).filter(Boolean),
  };
}

/** The school's own items, kind by kind, in their order. */
function ownItems(app: App, school: string): RecordData[] {
  return app.records
    .list(OWN_ITEMS, { school })
    .map((r) => r.data)
    .sort(
      (a, b) =>
        trimmedText(a.kind).localeCompare(trimmedText(b.kind)) ||
        Number(a.order ?? 0) - Number(b.order ?? 0) ||
        trimmedText(a.id).localeCompare(trimmedText(b.id)),
    );
}

export function checklistTemplate(app: App, school: string): ContinuityTemplateEntry[] {
  const own = ownItems(app, school);
  return CONTINUITY_KINDS.map((kind) => ({
    kind,
    label: CONTINUITY_KIND_LABELS[kind],
    items: [
      ...CONTINUITY_CHECKLIST.filter((i) => i.kind === kind).map((i) => ({
        key: i.key,
        label: i.label,
        phase: i.phase,
        kind,
        link: i.link,
        done: false,
      })),
      ...own
        .filter((i) => i.kind === kind)
        .map((i) => ({
          key: `own:${trimmedText(i.id)}`,
          label: trimmedText(i.label),
          phase: i.phase as 'DURING' | 'RECOVERY',
          kind,
          link: null,
          done: false,
        })),
    ],
  }));
}

function incidentOf(ctx: RequestCtx, v: Viewer, id: unknown): StoredRecord {
  return ownRecord(ctx, v.claims.school, INCIDENTS, id, 'Incident');
}

function openIncidentOf(ctx: RequestCtx, v: Viewer, id: unknown): StoredRecord {
  const rec = incidentOf(ctx, v, id);
  if (rec.data.status === 'CLOSED') throw badInput('This incident is closed.');
  return rec;
}

function logEntry(ctx: RequestCtx, v: Viewer, kind: string, text: string): RecordData {
  const now = serverNow(ctx.app).toISOString();
  return {
    id: newId(),
    kind,
    text,
    byName: actorName(ctx, v.claims),
    deviceAt: now,
    receivedAt: now,
  };
}

function save(ctx: RequestCtx, rec: StoredRecord, patch: RecordData): RecordData {
  const saved = ctx.app.writer.update(rec, patch);
  ctx.app.writer.notify(rec.school, [INCIDENTS]);
  return incidentView(ctx.app, saved.data);
}

function startIncident(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireManage(v);
  const input = obj(args.input);
  const kinds = kindsOf(input.kinds, true);
  const title =
    bounded(input.title, MAX_TITLE, 'A title') ||
    kinds.map((k) => CONTINUITY_KIND_LABELS[k]).join(', ');
  const note = bounded(input.note, MAX_LOG, 'A note');
  const byName = actorName(ctx, v.claims);
  const log = [logEntry(ctx, v, 'STATUS', `${byName} started the incident.`)];
  if (note) log.push(logEntry(ctx, v, 'NOTE', note));
  const saved = ctx.app.writer.create(INCIDENTS, v.claims.school, {
    kinds,
    title,
    status: 'ACTIVE',
    startedAt: serverNow(ctx.app).toISOString(),
    startedByName: byName,
    recoveringAt: null,
    closedAt: null,
    closedByName: null,
    summary: null,
    affected: affectedOf(input.affected, { classSections: [], staff: [], devices: [] }),
    checklist: asRecords(
      buildIncidentChecklist(kinds, checklistTemplate(ctx.app, v.claims.school)),
    ),
    log,
  });
  ctx.app.writer.notify(v.claims.school, [INCIDENTS]);
  return incidentView(ctx.app, saved.data);
}

function updateIncident(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireManage(v);
  const rec = openIncidentOf(ctx, v, args.id);
  const input = obj(args.input);
  const old = rec.data;
  const given = kindsOf(input.kinds, false);
  const kinds = given.length ? given : list<string>(old.kinds);
  const checklist = list<RecordData>(old.checklist);
  const added = kinds.filter((k) => !list(old.kinds).includes(k));
  return save(ctx, rec, {
    describedAt: serverNow(ctx.app).toISOString(),
    title: bounded(input.title, MAX_TITLE, 'A title') || old.title,
    kinds,
    affected: affectedOf(input.affected, obj(old.affected)),
    checklist: [
      ...checklist,
      ...asRecords(
        buildIncidentChecklist(
          added,
          checklistTemplate(ctx.app, v.claims.school),
          checklist.map((i) => trimmedText(i.key)),
        ),
      ),
    ],
  });
}

function addNote(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const kind = trimmedText(args.kind) || 'NOTE';
  if (!(CONTINUITY_LOG_KINDS as readonly string[]).includes(kind) || kind === 'STATUS')
    throw badInput(`There is no kind of log entry called "${kind}".`);
  if (kind !== 'NOTE') requireManage(v);
  const text = bounded(args.text, MAX_LOG, 'A log entry');
  if (!text) throw badInput('Write the note first.');
  const rec = openIncidentOf(ctx, v, args.id);
  return save(ctx, rec, { log: [...list<RecordData>(rec.data.log), logEntry(ctx, v, kind, text)] });
}

function setItem(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireManage(v);
  if (typeof args.done !== 'boolean') throw badInput('done must be true or false.');
  const done = args.done;
  const rec = openIncidentOf(ctx, v, args.id);
  const key = trimmedText(args.key);
  const checklist = list<RecordData>(rec.data.checklist);
  if (!checklist.some((i) => i.key === key)) throw badInput('That item is not on the checklist.');
  const now = serverNow(ctx.app).toISOString();
  const byName = actorName(ctx, v.claims);
  const note =
    args.note === undefined ? undefined : bounded(args.note, MAX_ITEM_NOTE, 'A note') || null;
  return save(ctx, rec, {
    checklist: checklist.map((i) =>
      i.key !== key
        ? i
        : {
            ...i,
            done,
            doneAt: done ? now : null,
            doneByName: done ? byName : null,
            note: note === undefined ? (i.note ?? null) : note,
            changedAt: now,
          },
    ),
  });
}

function addItem(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireManage(v);
  const label = bounded(args.label, MAX_ITEM, 'An item');
  if (!label) throw badInput('Write the item first.');
  const phase = trimmedText(args.phase);
  if (!(CONTINUITY_PHASES as readonly string[]).includes(phase))
    throw badInput('An item is for during the incident or for recovery.');
  const rec = openIncidentOf(ctx, v, args.id);
  const item = addedItem(label, phase as ContinuityPhase, newId()) as unknown as RecordData;
  return save(ctx, rec, { checklist: [...list<RecordData>(rec.data.checklist), item] });
}

function setStatus(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireManage(v);
  const status = trimmedText(args.status) as ContinuityStatus;
  if (status !== 'RECOVERING' && status !== 'CLOSED')
    throw badInput('An incident can be marked over or closed.');
  const rec = openIncidentOf(ctx, v, args.id);
  if (status === 'RECOVERING' && rec.data.status !== 'ACTIVE')
    throw badInput('This incident is already over.');
  const summary =
    bounded(args.summary, MAX_SUMMARY, 'The summary') || trimmedText(rec.data.summary);
  if (status === 'CLOSED' && !summary) throw badInput('Write a summary before closing.');
  const now = serverNow(ctx.app).toISOString();
  const byName = actorName(ctx, v.claims);
  const text =
    status === 'CLOSED'
      ? `${byName} closed the incident.`
      : `${byName} marked the incident over; recovery started.`;
  return save(ctx, rec, {
    status,
    recoveringAt: rec.data.recoveringAt ?? now,
    closedAt: status === 'CLOSED' ? now : null,
    closedByName: status === 'CLOSED' ? byName : null,
    summary: summary || null,
    log: [...list<RecordData>(rec.data.log), logEntry(ctx, v, 'STATUS', text)],
  });
}

function incidents(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const status = trimmedText(args.status);
  if (status && !CONTINUITY_STATUSES.includes(status as ContinuityStatus))
    throw badInput(`There is no status called "${status}".`);
  const limit = pageSizeFrom(args.limit, PAGE, MAX_PAGE);
  return ctx.app.records
    .list(INCIDENTS, { school: v.claims.school })
    .map((r) => r.data)
    .filter((d) => !status || d.status === status)
    .sort((a, b) => trimmedText(b.startedAt).localeCompare(trimmedText(a.startedAt)))
    .slice(0, limit)
    .map((d) => incidentView(ctx.app, d));
}

function requireAdmin(v: Viewer) {
  if (!v.isAdmin) throw forbidden('Only the admin can change the continuity checklist.');
}

const ownItemView = (d: RecordData) => ({
  __typename: 'ContinuityChecklistItem',
  id: d.id,
  kind: d.kind,
  phase: d.phase,
  label: d.label,
  order: Number(d.order ?? 0),
});

function saveOwnItem(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireAdmin(v);
  const input = obj(args.input);
  const [kind] = kindsOf([input.kind], true);
  const phase = trimmedText(input.phase);
  if (!(CONTINUITY_PHASES as readonly string[]).includes(phase))
    throw badInput('An item is for during the incident or for recovery.');
  const label = bounded(input.label, MAX_ITEM, 'An item');
  if (!label) throw badInput('Write the item first.');
  const order = input.order === undefined || input.order === null ? null : Number(input.order);
  if (order !== null && !Number.isInteger(order)) throw badInput('order must be a whole number.');
  const fields = { kind, phase, label };
  let saved: StoredRecord;
  if (input.id) {
    const rec = ownRecord(ctx, v.claims.school, OWN_ITEMS, input.id, 'Checklist item');
    saved = ctx.app.writer.update(rec, { ...fields, order: order ?? rec.data.order ?? 0 });
  } else {
    const last = ownItems(ctx.app, v.claims.school).filter((i) => i.kind === kind);
    const next = last.reduce((m, i) => Math.max(m, Number(i.order ?? 0) + 1), 0);
    saved = ctx.app.writer.create(OWN_ITEMS, v.claims.school, { ...fields, order: order ?? next });
  }
  return ownItemView(saved.data);
}

function deleteOwnItem(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  requireAdmin(v);
  ctx.app.writer.remove(ownRecord(ctx, v.claims.school, OWN_ITEMS, args.id, 'Checklist item'));
  return true;
}

export const continuityFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myContinuityAccess: {
      type: 'ContinuityAccess',
      resolve: (_args, ctx) => {
        const v = viewerOf(ctx);
        return { canManage: v.canManage, isAdmin: v.isAdmin };
      },
    },
    continuityIncidents: { type: 'ContinuityIncidentView', resolve: incidents },
    continuityChecklistTemplate: {
      type: 'ContinuityTemplateEntry',
      resolve: (_args, ctx) => checklistTemplate(ctx.app, viewerOf(ctx).claims.school),
    },
    continuityChecklistItems: {
      type: 'ContinuityChecklistItem',
      resolve: (_args, ctx) => {
        const v = viewerOf(ctx);
        requireAdmin(v);
        return ownItems(ctx.app, v.claims.school).map(ownItemView);
      },
    },
  },
  mutation: {
    startContinuityIncident: { type: 'ContinuityIncidentView', resolve: startIncident },
    updateContinuityIncident: { type: 'ContinuityIncidentView', resolve: updateIncident },
    addContinuityNote: { type: 'ContinuityIncidentView', resolve: addNote },
    setContinuityChecklistItem: { type: 'ContinuityIncidentView', resolve: setItem },
    addContinuityChecklistItem: { type: 'ContinuityIncidentView', resolve: addItem },
    setContinuityStatus: { type: 'ContinuityIncidentView', resolve: setStatus },
    saveContinuityChecklistItem: { type: 'ContinuityChecklistItem', resolve: saveOwnItem },
    deleteContinuityChecklistItem: { type: 'Boolean', resolve: deleteOwnItem },
  },
};
