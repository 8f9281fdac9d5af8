import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, GqlError } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { versionOf } from '../../recordWriter.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { serverNow } from '../platform/serverClock.js';
import {
  isCoAuthor,
  liveOf,
  personOf,
  readableScheme,
  SCHEMES,
  tellScheme,
  tellWeek,
  TOPICS,
  WEEKS,
  type Input,
} from './schemeRecords.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';
import type { StoreWrite } from '../../rules/storeWrite.js';

// The weeks of a scheme of work: the versioned save that the online save and the teachers'
// offline pushes share, the advisory edit lock, and the administrator's conflict settling.

const WEEK_STATUSES = ['EMPTY', 'DRAFT', 'COMPLETE'];
/** The fields a save changes and a conflict keeps per version. */
const CONTENT_FIELDS = ['topic', 'topics', 'objective', 'activities', 'resources', 'status'];
const FIELD_CHOICES = ['topic', 'topics', 'objective', 'activities', 'resources', 'status'];
/** Kept here for the conflict rule; the school's computers never hold them. */
export const WEEK_SERVER_FIELDS = ['conflictVersions', 'savedFromVersion'];

/** Why the teacher may not change the week now, or null. */
export function weekEditRefusal(app: App, claims: TokenClaims, week: StoredRecord): string | null {
  const scheme = app.records.get(SCHEMES, String(week.data.schemeOfWorkId ?? ''));
  if (!scheme || scheme.deleted || scheme.school !== claims.school)
    return 'This week belongs to no scheme of work.';
  if (claims.role !== 'teacher' || !isCoAuthor(scheme, claims.sub))
    return 'Only the co-authors of this scheme of work can change its weeks.';
  const n = Number(week.data.weekNumber);
  if (week.data.syncStatus === 'CONFLICT')
    return `Week ${n} is waiting for the administrator to settle two edits.`;
  const status = scheme.data.status;
  if (status === 'DRAFT') return null;
  const flagged = recordList(scheme.data.revisionNotes).some(
    (note) => note.resolved !== true && Number(note.week) === n,
  );
  if (status === 'REVISION_REQUESTED' && flagged) return null;
  return `Week ${n} can't be changed now: the scheme is awaiting approval or approved, or this week wasn't flagged for revision.`;
}

/** The week's topic rows as stored: each a strand (or null) and a topic of the library. */
function topicRows(app: App, school: string, input: Input): RecordData[] {
  const given =
    input.topics !== undefined && input.topics !== null
      ? recordList(input.topics)
      : idOf(input.topic)
        ? [{ strand: null, topic: input.topic as Json }]
        : [];
  return given
    .filter((row) => idOf(row.topic))
    .map((row) => ({
      strand: trimmedText(row.strand) || null,
      topic: liveOf(app, school, TOPICS, idOf(row.topic), 'Curriculum topic').id,
    }));
}

/**
 * The content fields a save sets. `whole`: the online save sends the week's full content, so
 * a field it leaves out is cleared; a pushed change carries only the fields it changed.
 */
export function weekChanges(app: App, school: string, input: Input, whole: boolean): RecordData {
  const out: RecordData = {};
  if (whole || input.topics !== undefined || input.topic !== undefined) {
    const rows = topicRows(app, school, input);
    out.topics = rows;
    out.topic = rows[0]?.topic ?? null;
  }
  for (const field of ['objective', 'activities'])
    if (whole || input[field] !== undefined) out[field] = trimmedText(input[field]) || null;
  if (whole || input.resources !== undefined) {
    if (
      input.resources !== undefined &&
      input.resources !== null &&
      !Array.isArray(input.resources)
    )
      throw badInput('Resources must be a list.');
    out.resources = (Array.isArray(input.resources) ? input.resources : [])
      .map(trimmedText)
      .filter(Boolean);
  }
  if (whole || input.status !== undefined) {
    const status = trimmedText(input.status) || 'EMPTY';
    if (!WEEK_STATUSES.includes(status))
      throw badInput(`A week's status is EMPTY, DRAFT or COMPLETE, not "${status}".`);
    out.status = status;
  }
  return out;
}

/** A week with a topic is at least a draft. */
function settledStatus(fields: RecordData): string {
  const status = String(fields.status ?? 'EMPTY');
  return status === 'EMPTY' && recordList(fields.topics).length > 0 ? 'DRAFT' : status;
}

function versionEntry(
  fields: RecordData,
  base: number,
  editedBy: Json,
  editedAt: Json,
): RecordData {
  const entry: RecordData = { baseVersion: base, editedBy, editedAt };
  for (const f of CONTENT_FIELDS) entry[f] = fields[f] ?? null;
  return entry;
}

/**
 * Saves a week from the version the editor started at. From the current version the save is
 * applied; from an older one (a co-author saved meanwhile, typically while this one was
 * offline) both edits are kept for the administrator and the week waits in conflict. Either
 * way the change is taken, so the teacher's queue empties.
 */
export function saveWeek(
  app: App,
  claims: TokenClaims,
  week: StoredRecord,
  changes: RecordData,
  baseVersion: unknown,
): StoredRecord {
  const refusal = weekEditRefusal(app, claims, week);
  if (refusal) throw forbidden(refusal);
  if (typeof baseVersion !== 'number' || !Number.isInteger(baseVersion) || baseVersion < 1)
    throw badInput('A week save needs the version it was based on.');
  const current = versionOf(week);
  if (baseVersion > current)
    throw badInput(`The base version ${baseVersion} is newer than the week on the server.`);
  const editor = personOf(app, claims.sub);
  const now = serverNow(app).toISOString();
  const edited = { ...week.data, ...changes };
  edited.status = settledStatus(edited);
  let saved: StoredRecord;
  if (baseVersion === current) {
    const patch: RecordData = {
      lastEditedBy: editor,
      lastEditedAt: now,
      savedFromVersion: current,
    };
    for (const f of CONTENT_FIELDS) patch[f] = edited[f] ?? null;
    saved = app.writer.update(week, patch);
  } else {
    const earlierBase =
      typeof week.data.savedFromVersion === 'number' ? week.data.savedFromVersion : current - 1;
    saved = app.writer.update(week, {
      syncStatus: 'CONFLICT',
      conflictVersions: [
        versionEntry(
          week.data,
          earlierBase,
          week.data.lastEditedBy ?? null,
          week.data.lastEditedAt ?? null,
        ),
        versionEntry(edited, baseVersion, editor, now),
      ],
    });
  }
  tellWeek(app, saved);
  tellScheme(app, app.records.get(SCHEMES, String(saved.data.schemeOfWorkId))!);
  return saved;
}

/** A teacher's offline edit of a week, as the push hands it over: taken, or refused with why. */
export function pushedWeekSave(
  app: App,
  claims: TokenClaims,
  week: StoredRecord,
  data: RecordData,
  baseVersion: unknown,
): { saved: StoredRecord } | { refused: string } {
  try {
    const changes = weekChanges(app, claims.school, data, false);
    return { saved: saveWeek(app, claims, week, changes, baseVersion) };
  } catch (err) {
    if (err instanceof GqlError) return { refused: err.message };
    throw err;
  }
}

/** The week as the school's computers keep it: topic rows with their topics written out. */
export function weekSentForm(app: App, week: RecordData): RecordData {
  const topic = (id: unknown) => {
    const rec = typeof id === 'string' ? app.records.get(TOPICS, id) : null;
    if (!rec || rec.school !== week.school) return null;
    const d = rec.data;
    return {
      id: rec.id,
      title: d.title ?? null,
      objective: d.objective ?? null,
      status: d.status ?? null,
    };
  };
  const out: RecordData = { ...week };
  for (const f of WEEK_SERVER_FIELDS) delete out[f];
  out.topics = recordList(week.topics).map((row) => ({
    strand: row.strand ?? null,
    topic: topic(idOf(row.topic)),
  }));
  delete out.topic;
  return out;
}

const LOCK_FRESH_MS = 300_000;

function lockedWeek(ctx: RequestCtx, id: unknown) {
  const claims = requireRole(ctx, 'teacher');
  const week = liveOf(ctx.app, claims.school, WEEKS, id, 'Week');
  readableScheme(ctx.app, claims, week.data.schemeOfWorkId);
  return { claims, week };
}

/**
 * The lock is a note beside the week, not an edit of it: its version (the base every open
 * editor saves from) and update time stay as they are.
 */
function writeLock(app: App, week: StoredRecord, lockedBy: Json, lockedAt: Json): RecordData {
  const saved = app.records.write(WEEKS, { ...week.data, lockedBy, lockedAt });
  tellWeek(app, saved);
  return saved.data;
}

function acquireWeekLock(args: Input, ctx: RequestCtx) {
  const { claims, week } = lockedWeek(ctx, args.id);
  const holder = idOf(week.data.lockedBy);
  const at = Date.parse(String(week.data.lockedAt ?? ''));
  const now = serverNow(ctx.app);
  // A colleague's fresh lock stands; this editor is warned by it rather than taking it over.
  if (holder && holder !== claims.sub && now.getTime() - at < LOCK_FRESH_MS) return week.data;
  return writeLock(ctx.app, week, personOf(ctx.app, claims.sub), now.toISOString());
}

function releaseWeekLock(args: Input, ctx: RequestCtx) {
  const { claims, week } = lockedWeek(ctx, args.id);
  if (idOf(week.data.lockedBy) !== claims.sub) return week.data;
  return writeLock(ctx.app, week, null, null);
}

function updateSchemeOfWorkWeek(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher');
  const input = objectInput(args.input);
  const week = liveOf(ctx.app, claims.school, WEEKS, input.id, 'Week');
  const changes = weekChanges(ctx.app, claims.school, input, true);
  return saveWeek(ctx.app, claims, week, changes, input.baseVersion).data;
}

function schemeOfWorkWeeks(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const app = ctx.app;
  const scheme = input.schemeOfWork ? readableScheme(app, claims, input.schemeOfWork) : null;
  if (!scheme && claims.role !== 'admin') throw badInput('Name the scheme of work to read.');
  const syncStatus = trimmedText(input.syncStatus);
  const weeks = app.records
    .list(WEEKS, { school: claims.school })
    .filter((w) => !scheme || w.data.schemeOfWorkId === scheme.id)
    .filter((w) => !syncStatus || (w.data.syncStatus ?? 'SYNCED') === syncStatus)
    .sort(
      (a, b) =>
        String(a.data.schemeOfWorkId).localeCompare(String(b.data.schemeOfWorkId)) ||
        Number(a.data.weekNumber) - Number(b.data.weekNumber),
    );
  return pageOf(
    weeks.map((w) => w.data),
    input,
  );
}

/** The settled content: the chosen version's fields, with single fields taken from the other. */
function resolvedContent(versions: RecordData[], choice: unknown, fieldChoices: unknown) {
  const pick = (c: unknown, what: string) => {
    if (c === 'FIRST') return versions[0];
    if (c === 'SECOND') return versions[1];
    throw badInput(`${what} must be FIRST or SECOND.`);
  };
  const base = pick(choice, 'The choice');
  const content: RecordData = {};
  for (const f of CONTENT_FIELDS) content[f] = base[f] ?? null;
  for (const [field, c] of Object.entries(objectInput(fieldChoices))) {
    if (!FIELD_CHOICES.includes(field)) throw badInput(`There is no field "${field}" to choose.`);
    const from = pick(c, `The choice for ${field}`);
    // A week's topic is its first topic row: the two move together.
    const fields = field === 'topic' || field === 'topics' ? ['topic', 'topics'] : [field];
    for (const f of fields) content[f] = from[f] ?? null;
  }
  return content;
}

function resolveConflict(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const app = ctx.app;
  const week = liveOf(app, claims.school, WEEKS, input.id, 'Week');
  if (week.data.syncStatus !== 'CONFLICT') throw badInput('This week has no conflict to resolve.');
  const versions = recordList(week.data.conflictVersions);
  if (versions.length < 2)
    throw badInput(
      `Conflict state malformed — expected two stored versions but found ${versions.length}.`,
    );
  const content = resolvedContent(versions, input.choice, input.fieldChoices);
  const saved = app.writer.update(week, {
    ...content,
    syncStatus: 'SYNCED',
    conflictVersions: null,
    savedFromVersion: versionOf(week),
    resolvedBy: { id: claims.school, model: 'School' },
    resolvedAt: serverNow(app).toISOString(),
  });
  tellWeek(app, saved);
  tellScheme(app, app.records.get(SCHEMES, String(saved.data.schemeOfWorkId))!);
  return saved.data;
}

export const schemeWeekFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schemeOfWorkWeeks: { type: 'SchemeOfWorkWeekPage', resolve: schemeOfWorkWeeks },
  },
  mutation: {
    updateSchemeOfWorkWeek: { type: 'SchemeOfWorkWeek', resolve: updateSchemeOfWorkWeek },
    acquireWeekLock: { type: 'SchemeOfWorkWeek', resolve: acquireWeekLock },
    releaseWeekLock: { type: 'SchemeOfWorkWeek', resolve: releaseWeekLock },
    resolveSchemeOfWorkWeekConflict: { type: 'SchemeOfWorkWeek', resolve: resolveConflict },
  },
};

/**
 * Every pushed write of a scheme week: weeks are made with their scheme, and a week's offline
 * edit follows the week's own version rule, as its online save does.
 */
export const schemeWeekStoreWrite: StoreWrite = {
  none: "A week's offline edit goes through the week's own save, as its online save does, and weeks are made only with their scheme.",
  noPushedCreate: 'Weeks are made with their scheme of work.',
  versionedUpdate: (call, week, fields, baseVersion) =>
    pushedWeekSave(call.app, call.claims, week, fields, baseVersion),
};
