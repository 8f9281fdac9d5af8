import { counted } from '@tvh/common/naming/counted';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ownRecord } from '../platform/schoolRecords.js';
import { OPS_ITEMS } from './controlRoom.js';
import { requireRole } from '../platform/guard.js';
import { actorName } from './opsItems.js';
import { serverNow } from '../platform/serverClock.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { withoutScripts, withoutTags } from '../../richText.js';
import { trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// School Memory: what the school decided and learned, kept by the server. Entries are for all
// staff or for the administrator and leads; the administrator sees and may change everything,
// a writer their own entries. Every change keeps the earlier title and body.

export const MEMORY = 'memory_entries';
export const MEMORY_ENTRY_KINDS = [
  'DECISION',
  'LESSON_LEARNED',
  'PROBLEM',
  'INTERVENTION',
  'OUTCOME',
  'INCIDENT',
  'NOTE',
];
const KIND_LABELS: Readonly<Record<string, string>> = {
  DECISION: 'Decision',
  LESSON_LEARNED: 'Lesson learned',
  PROBLEM: 'Problem',
  INTERVENTION: 'What was tried',
  OUTCOME: 'Outcome',
  INCIDENT: 'Incident',
  NOTE: 'Note',
};
export const MEMORY_VISIBILITIES = ['ALL_STAFF', 'LEADS'];
const LEAD_PERMISSIONS = ['VIEW_REPORTS', 'ACADEMIC_QUALITY'];
const TRIED = ['INTERVENTION', 'DECISION'];
const HAPPENED = ['PROBLEM', 'INCIDENT'];
const ABOUT_MODELS = ['OpsItem', 'ContinuityIncident', 'HealthReportAction'];
const MAX_TITLE = 200;
const MAX_RESULT = 500;
const MAX_BODY = 100_000;
const MAX_TAGS = 20;
const MAX_TAG = 40;
const PAGE = 200;
const MAX_PAGE = 500;
const HINT_ENTRIES = 50;

type Args = Record<string, unknown>;

interface Viewer {
  claims: TokenClaims;
  isAdmin: boolean;
  isLead: boolean;
}

function viewerOf(ctx: RequestCtx): Viewer {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const isAdmin = claims.role === 'admin';
  return { claims, isAdmin, isLead: isAdmin || holdsPermission(ctx, claims, LEAD_PERMISSIONS) };
}

const canSee = (v: Viewer, e: RecordData) => v.isLead || e.visibility === 'ALL_STAFF';
const canEdit = (v: Viewer, e: RecordData) =>
  v.isAdmin || ((e.author ?? {}) as RecordData).id === v.claims.sub;

function visibleEntries(app: App, v: Viewer): RecordData[] {
  return app.records
    .list(MEMORY, { school: v.claims.school })
    .map((r) => r.data)
    .filter((e) => canSee(v, e));
}

/** Plain text of stored rich text, for the list's short excerpt and for search. */
export function plainText(html: string): string {
  return withoutTags(withoutScripts(html))
    .replace(/&nbsp;/g, ' ')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&#39;/g, "'")
    .replace(/&amp;/g, '&')
    .replace(/\s+/g, ' ')
    .trim();
}

function excerptOf(body: string): string {
  const text = plainText(body);
  return text.length > 200 ? `${text.slice(0, 199)}…` : text;
}

function view(v: Viewer, e: RecordData): RecordData {
  const kind = trimmedText(e.kind);
  return {
    ...e,
    __typename: 'MemoryEntryView',
    kindLabel: KIND_LABELS[kind] ?? kind,
    excerpt: excerptOf(trimmedText(e.body)),
    tags: Array.isArray(e.tags) ? e.tags : [],
    links: Array.isArray(e.links) ? e.links : [],
    history: Array.isArray(e.history) ? e.history : [],
    pinned: e.pinned === true,
    collected: e.collected === true,
    canEdit: canEdit(v, e),
    occurredAt: trimmedText(e.occurredAt) || trimmedText(e.createdAt),
  };
}

const byOccurredDesc = (a: RecordData, b: RecordData) =>
  trimmedText(b.occurredAt || b.createdAt).localeCompare(trimmedText(a.occurredAt || a.createdAt));

function memoryEntries(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const words = trimmedText(args.search).toLowerCase().split(/\s+/).filter(Boolean);
  const kind = trimmedText(args.kind);
  const tag = trimmedText(args.tag).toLowerCase();
  const limit = pageSizeFrom(args.limit, PAGE, MAX_PAGE);
  return visibleEntries(ctx.app, v)
    .filter((e) => !kind || e.kind === kind)
    .filter((e) => {
      const tags = (Array.isArray(e.tags) ? e.tags : []).map((t) => String(t).toLowerCase());
      if (tag && !tags.includes(tag)) return false;
      if (!words.length) return true;
      const hay = [trimmedText(e.title), plainText(trimmedText(e.body)), ...tags]
        .join('\n')
        .toLowerCase();
      return words.every((w) => hay.includes(w));
    })
    .sort((a, b) => Number(b.pinned === true) - Number(a.pinned === true) || byOccurredDesc(a, b))
    .slice(0, limit)
    .map((e) => view(v, e));
}

function memoryTags(_args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const tags = new Map<string, string>();
  for (const e of visibleEntries(ctx.app, v))
    for (const t of Array.isArray(e.tags) ? e.tags : []) {
      const text = String(t);
      if (!tags.has(text.toLowerCase())) tags.set(text.toLowerCase(), text);
    }
  return [...tags.values()].sort((a, b) => a.localeCompare(b));
}

function threadEntries(app: App, v: Viewer): Map<string, RecordData[]> {
  const threads = new Map<string, RecordData[]>();
  for (const e of visibleEntries(app, v)) {
    const key = trimmedText(e.threadKey);
    if (!key) continue;
    threads.set(key, [...(threads.get(key) ?? []), e]);
  }
  return threads;
}

const oldestFirst = (list: RecordData[]) => [...list].sort((a, b) => -byOccurredDesc(a, b));

function threadTitle(entries: RecordData[]): string {
  const first =
    oldestFirst(entries).find((e) => HAPPENED.includes(trimmedText(e.kind))) ?? entries[0];
  return trimmedText(first?.title) || 'A recurring problem';
}

function counts(entries: RecordData[]) {
  return {
    count: entries.length,
    occurrences: entries.filter((e) => HAPPENED.includes(trimmedText(e.kind))).length,
    tried: entries.filter((e) => TRIED.includes(trimmedText(e.kind))).length,
  };
}

function memoryThreads(_args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  return [...threadEntries(ctx.app, v)]
    .filter(([, entries]) => entries.length > 1)
    .map(([key, entries]) => {
      const ordered = oldestFirst(entries);
      const latest = [...ordered].reverse().find((e) => trimmedText(e.result));
      const at = (e: RecordData) => trimmedText(e.occurredAt) || trimmedText(e.createdAt);
      return {
        key,
        title: threadTitle(entries),
        ...counts(entries),
        firstAt: at(ordered[0]),
        lastAt: at(ordered[ordered.length - 1]),
        latestResult: latest ? trimmedText(latest.result) : null,
      };
    })
    .sort((a, b) => b.lastAt.localeCompare(a.lastAt));
}

function threadOf(v: Viewer, key: string, entries: RecordData[]) {
  const c = counts(entries);
  return {
    __typename: 'MemoryThread',
    key,
    title: threadTitle(entries),
    note: `This has happened ${counted(c.occurrences, 'time', 'times')}; ${counted(c.tried, 'thing has', 'things have')} been tried.`,
    entries: oldestFirst(entries).map((e) => view(v, e)),
  };
}

function memoryThread(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const key = trimmedText(args.key);
  if (!key) throw badInput('Give the thread.');
  const entries = threadEntries(ctx.app, v).get(key) ?? [];
  return entries.length ? threadOf(v, key, entries) : null;
}

const linksOf = (e: RecordData) =>
  (Array.isArray(e.links) ? e.links : []) as { model?: unknown; id?: unknown }[];

/** Records of these kinds are the same thing when this field matches: the issue, the finding. */
const SAME_THING_FIELD: Readonly<Record<string, string>> = {
  HealthReportAction: 'issueKey',
  SchoolAlert: 'key',
};

/**
 * The records a record counts as "the same thing" with: itself, for an operations item every
 * item of the same kind about the same target, and for the kinds above those sharing the field.
 */
function sameThing(app: App, school: string, model: string, id: string): Set<string> {
  const ids = new Set([id]);
  const sameField = SAME_THING_FIELD[model];
  if (sameField) {
    const rec = app.records.findById(id);
    if (!rec || rec.school !== school || rec.data[sameField] === undefined) return ids;
    for (const other of app.records.list(rec.store, { school }))
      if (other.data[sameField] === rec.data[sameField]) ids.add(other.id);
    return ids;
  }
  if (model !== 'OpsItem') return ids;
  const item = app.records.get(OPS_ITEMS, id);
  if (!item || item.school !== school) return ids;
  const target = JSON.stringify(item.data.target ?? null);
  for (const other of app.records.list(OPS_ITEMS, { school }))
    if (other.data.kind === item.data.kind && JSON.stringify(other.data.target ?? null) === target)
      ids.add(other.id);
  return ids;
}

/** The entries about the record or the same thing, with the rest of their threads. */
function matchingEntries(app: App, v: Viewer, model: string, id: string): RecordData[] {
  const ids = sameThing(app, v.claims.school, model, id);
  const visible = visibleEntries(app, v);
  const about = visible.filter((e) =>
    linksOf(e).some((l) => l.model === model && typeof l.id === 'string' && ids.has(l.id)),
  );
  const keys = new Set(about.map((e) => trimmedText(e.threadKey)).filter(Boolean));
  return visible.filter((e) => about.includes(e) || keys.has(trimmedText(e.threadKey)));
}

function memoryForItem(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const model = trimmedText(args.model);
  const id = trimmedText(args.id);
  if (!model || !id) throw badInput('Give the record.');
  const entries = matchingEntries(ctx.app, v, model, id).slice(0, HINT_ENTRIES);
  if (!entries.length) return null;
  const key = entries.map((e) => trimmedText(e.threadKey)).find(Boolean) ?? `${model}:${id}`;
  return threadOf(v, key, entries);
}

function authorOf(ctx: RequestCtx, claims: TokenClaims) {
  const model =
    claims.role === 'admin' ? 'Admin' : claims.role === 'teacher' ? 'Teacher' : 'NonTeachingStaff';
  return { model, id: claims.sub, name: actorName(ctx, claims) };
}

function tagsOf(v: unknown): string[] {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v)) throw badInput('Give the tags as a list.');
  const tags = [...new Set(v.map((t) => trimmedText(t)).filter(Boolean))];
  if (tags.length > MAX_TAGS) throw badInput(`An entry can have at most ${MAX_TAGS} tags.`);
  if (tags.some((t) => t.length > MAX_TAG))
    throw badInput(`A tag can be at most ${MAX_TAG} characters.`);
  return tags;
}

/** The fields every save checks, new or changed. */
function contentOf(v: Viewer, input: Args) {
  const kind = trimmedText(input.kind);
  if (!MEMORY_ENTRY_KINDS.includes(kind)) throw badInput('Choose what kind of entry this is.');
  const title = trimmedText(input.title);
  if (!title) throw badInput('Give the entry a title.');
  if (title.length > MAX_TITLE) throw badInput(`A title can be at most ${MAX_TITLE} characters.`);
  const body = typeof input.body === 'string' ? input.body : '';
  if (body.length > MAX_BODY) throw badInput('The text is too long.');
  const result = trimmedText(input.result);
  if (result.length > MAX_RESULT)
    throw badInput(`"How it turned out" can be at most ${MAX_RESULT} characters.`);
  const content: RecordData = {
    kind,
    title,
    body,
    tags: tagsOf(input.tags),
    result: result || null,
  };
  if (input.visibility !== undefined && input.visibility !== null) {
    if (!v.isLead) throw forbidden('Only the admin and leads choose who can see an entry.');
    if (!MEMORY_VISIBILITIES.includes(String(input.visibility)))
      throw badInput('Choose who can see the entry.');
    content.visibility = String(input.visibility);
  }
  return content;
}

function aboutOf(app: App, school: string, v: unknown): RecordData | null {
  if (v === undefined || v === null) return null;
  const about = v as Args;
  const model = trimmedText(about.model);
  const id = trimmedText(about.id);
  if (!ABOUT_MODELS.includes(model) || !id) throw badInput('The entry is about an unknown record.');
  const rec = app.records.findById(id);
  if (rec && rec.school !== school)
    throw forbidden("You can only reach your own school's records.");
  return { model, id, label: trimmedText(about.label).slice(0, MAX_TITLE) || null };
}

function saveEntry(args: Args, ctx: RequestCtx) {
  const v = viewerOf(ctx);
  const app = ctx.app;
  const input = (args.input ?? {}) as Args;
  const content = contentOf(v, input);
  const id = trimmedText(input.id);
  if (id) {
    const rec = entryOf(ctx, v, id);
    if (!canEdit(v, rec.data)) throw forbidden('You can only change your own entries.');
    // Each earlier version is named by the change that replaced it.
    const before = {
      at: serverNow(app).toISOString(),
      byName: actorName(ctx, v.claims),
      title: rec.data.title,
      body: rec.data.body,
    };
    const history = [...(Array.isArray(rec.data.history) ? rec.data.history : []), before];
    // The thread and what the entry is about are set when it is written, never on a change.
    const saved = app.writer.update(rec, { ...content, history });
    return view(v, saved.data);
  }
  const about = aboutOf(app, v.claims.school, input.about);
  let threadKey = trimmedText(input.threadKey) || null;
  if (threadKey && !threadEntries(app, v).has(threadKey))
    throw badInput('That recurring problem was not found.');
  if (!threadKey && about)
    threadKey = joinThread(app, v.claims.school, String(about.model), String(about.id));
  const saved = app.writer.create(MEMORY, v.claims.school, {
    ...content,
    visibility: content.visibility ?? 'ALL_STAFF',
    threadKey,
    collected: false,
    sourceModel: about ? about.model : null,
    occurredAt: serverNow(app).toISOString(),
    pinned: false,
    author: authorOf(ctx, v.claims),
    links: about ? [about] : [],
    history: [],
  });
  return view(v, saved.data);
}

/**
 * The thread a new entry about a record joins: the thread of the earlier entries about it or
 * the same thing, or, when there are earlier entries without one, a new thread of them all.
 * Threads are the server's grouping, so entries kept from some staff still count.
 */
export function joinThread(app: App, school: string, model: string, id: string): string | null {
  const everything: Viewer = {
    claims: { school, sub: '', role: 'admin' } as TokenClaims,
    isAdmin: true,
    isLead: true,
  };
  const earlier = matchingEntries(app, everything, model, id);
  const key = earlier.map((e) => trimmedText(e.threadKey)).find(Boolean) ?? null;
  if (key || !earlier.length) return key;
  // The second entry about the same thing starts a thread of the two.
  const threadKey = `t-${String(earlier[0].id)}`;
  for (const e of earlier) {
    const rec = app.records.get(MEMORY, String(e.id));
    if (rec) app.writer.update(rec, { threadKey });
  }
  return threadKey;
}

function entryOf(ctx: RequestCtx, v: Viewer, id: unknown): StoredRecord {
  const rec = ownRecord(ctx, v.claims.school, MEMORY, id, 'Entry');
  if (!canSee(v, rec.data)) throw forbidden('This entry is kept to the admin and leads.');
  return rec;
}

function requireLead(v: Viewer) {
  if (!v.isLead) throw forbidden('Only the admin and leads can do this.');
}

export const schoolMemoryFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    myMemoryAccess: {
      type: 'MemoryAccess',
      resolve: (_args, ctx) => {
        const v = viewerOf(ctx);
        return { isAdmin: v.isAdmin, isLead: v.isLead };
      },
    },
    memoryEntries: { type: 'MemoryEntryView', resolve: memoryEntries },
    memoryTags: { type: 'String', resolve: memoryTags },
    memoryThreads: { type: 'MemoryThreadSummary', resolve: memoryThreads },
    memoryThread: { type: 'MemoryThread', resolve: memoryThread },
    memoryForItem: { type: 'MemoryThread', resolve: memoryForItem },
  },
  mutation: {
    saveMemoryEntry: { type: 'MemoryEntryView', resolve: saveEntry },
    deleteMemoryEntry: {
      type: 'Boolean',
      resolve: (args, ctx) => {
        const v = viewerOf(ctx);
        const rec = entryOf(ctx, v, args.id);
        if (!canEdit(v, rec.data)) throw forbidden('You can only remove your own entries.');
        ctx.app.writer.remove(rec);
        return true;
      },
    },
    pinMemoryEntry: {
      type: 'MemoryEntryView',
      resolve: (args, ctx) => {
        const v = viewerOf(ctx);
        requireLead(v);
        if (typeof args.pinned !== 'boolean') throw badInput('Give pinned: true or false.');
        const rec = entryOf(ctx, v, args.id);
        return view(v, ctx.app.writer.update(rec, { pinned: args.pinned }).data);
      },
    },
    setMemoryEntryVisibility: {
      type: 'MemoryEntryView',
      resolve: (args, ctx) => {
        const v = viewerOf(ctx);
        requireLead(v);
        if (!MEMORY_VISIBILITIES.includes(String(args.visibility)))
          throw badInput('Choose who can see the entry.');
        const rec = entryOf(ctx, v, args.id);
        return view(v, ctx.app.writer.update(rec, { visibility: String(args.visibility) }).data);
      },
    },
  },
};
