import type { App, RequestCtx } from '../appTypes.js';
import { badInput } from '../graphql/errors.js';
import { storageName } from '../storageName.js';
import { withDerivedFields } from './derived.js';
import { INCIDENTS, incidentSentForm } from '../ops/oversight/index.js';
import { applyFilters } from './filters.js';
import { scopeFor } from './scope.js';
import { typeNameOf } from './common.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { StoredRecord } from '../records.js';
import { weekSentForm } from '../ops/lessons/index.js';
import { pageSizeFrom } from '../graphql/pageSize.js';

const MAX_PAGE = 500;

/**
 * Fields this server keeps for its own work that are no part of the record it sends: a pull
 * that answers whole records leaves them out, so the school's computers receive only the
 * fields their local tables hold.
 */
const KEPT_ON_SERVER: Readonly<Record<string, readonly string[]>> = {
  period_attendance: ['sourceTimetable', 'checkInByModel', 'excuse'],
};

function sentForm(store: string, record: Record<string, unknown>): Record<string, unknown> {
  const kept = KEPT_ON_SERVER[store];
  if (!kept) return record;
  const out = { ...record };
  // A lesson's excuse request stays here whole; the school's computers hold only where it stands.
  const excuse = record.excuse;
  if (store === 'period_attendance' && excuse && typeof excuse === 'object')
    out.excuseStatus = (excuse as { status?: unknown }).status ?? null;
  for (const field of kept) delete out[field];
  return out;
}

function seqOf(value: unknown, what: string): number | null {
  if (value === undefined || value === null || value === '') return null;
  if (typeof value === 'number' && Number.isInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && /^\d+$/.test(value)) return Number(value);
  throw badInput(`${what} is not a cursor of this server.`);
}

/**
 * A page cursor: the sequence number of the page's last record, the page's number and, on a
 * full pull, the sequence at which the pull began.
 */
interface PageCursor {
  after: number;
  page: number;
  began: number | null;
}

function pageCursorOf(value: unknown): PageCursor | null {
  if (value === undefined || value === null || value === '') return null;
  const m = typeof value === 'string' ? /^(\d+):(\d+)(?::(\d+))?$/.exec(value) : null;
  if (!m) throw badInput('cursor is not a page cursor of this server.');
  return { after: Number(m[1]), page: Number(m[2]), began: m[3] ? Number(m[3]) : null };
}

/**
 * One page of a store's changes. `since` null: every live record in sequence order; `since` S:
 * every record (tombstones included, unless the selection cannot carry the mark) whose sequence
 * is above S. `lastSync` is the sequence of the page's last record, so a pull cut off after any
 * page resumes where it stopped. A full pull's `lastSync` never passes the sequence at which it
 * began: a record deleted while it pages (which a full pull does not carry) is numbered after
 * that, so the next pull from the last page's `lastSync` brings the deletion, and what changed
 * while it paged, and nothing else it has already sent.
 */
export function pullPage(
  app: App,
  ctx: RequestCtx,
  claims: TokenClaims,
  store: string,
  input: Record<string, unknown>,
  options: { tombstones: boolean; itemType?: string | null } = { tombstones: true },
) {
  // A cursor beyond anything this server handed out comes from data it no longer has (a reset
  // server): only a full pull brings such a client back in step.
  const given = seqOf(input.since, 'since');
  const since = given !== null && given > app.records.currentSeq() ? null : given;
  const cursor = pageCursorOf(input.cursor);
  const limit = pageSizeFrom(input.limit, 50, MAX_PAGE);
  const page = cursor ? cursor.page + 1 : 1;
  if (app.control.cutsPull(store, page) && ctx.dropConnection) {
    ctx.dropConnection();
    return null;
  }
  const after = Math.max(since ?? 0, cursor?.after ?? 0);
  const fullPull = since === null && !input.filters;
  const began = fullPull ? (cursor ? cursor.began : app.records.currentSeq()) : null;
  const scope = scopeFor(app, claims, store);
  // A record moved since the caller's cursor out of their reach (a student put in another
  // class) is still on their computer from when it was theirs: it goes as a removal, carrying
  // its id and nothing of its content. Records that were never theirs are not named at all. A
  // full pull has no such past; a filtered read or a selection without the deletion mark cannot
  // say it.
  const tellsLeavers = since !== null && options.tombstones && !input.filters;
  const leftReach = (r: StoredRecord) =>
    tellsLeavers && app.records.movesOf(storageName(store), r.id, since).some((was) => scope(was));
  // Read in slices just past the page, so a page costs the same at the start and the end of a
  // large store; a slice is read again only when the scope or the filters dropped some of it.
  const matching: StoredRecord[] = [];
  const left = new Set<StoredRecord>();
  // How far the store was read to its end: the records past the last one sent were out of
  // the caller's reach, and a cursor left before them would read them again on every pull.
  let readToEnd: number | null = null;
  for (let from = after; matching.length <= limit; ) {
    const slice = app.records.list(storageName(store), {
      school: claims.school,
      afterSeq: from,
      includeDeleted: since !== null && options.tombstones,
      limit: limit + 1,
    });
    const candidates = slice.filter((r) => {
      if (scope(r.data)) return true;
      if (!leftReach(r)) return false;
      left.add(r);
      return true;
    });
    const filtered = input.filters
      ? new Set(
          applyFilters(
            candidates.map((r) => r.data),
            input.filters,
          ),
        )
      : null;
    matching.push(...(filtered ? candidates.filter((r) => filtered.has(r.data)) : candidates));
    if (slice.length <= limit) {
      readToEnd = slice.length ? slice[slice.length - 1].seq : null;
      break;
    }
    from = slice[slice.length - 1].seq;
  }
  const items = matching.slice(0, limit);
  const hasMore = matching.length > limit;
  const last = items[items.length - 1];
  // An empty first page of a full pull has delivered nothing, so it may skip to the store's
  // end; any other empty page stays where it started, so no later change is skipped. A last
  // page read to the store's end moves on to the last record read (writes take their numbers
  // in order, so none can come in below it); a filtered read, which answers a question rather
  // than keeping the store, moves only as far as what it sent.
  const readPast = !hasMore && !input.filters && readToEnd !== null ? readToEnd : 0;
  const reached = last
    ? Math.max(last.seq, readPast)
    : since === null && !cursor && !input.filters
      ? app.records.maxSeq(storageName(store), claims.school)
      : Math.max(after, readPast);
  const lastSync = String(began !== null ? Math.min(reached, began) : reached);
  // The items' type as the pull's page lists them: the record's, or its change type's.
  const typename = options.itemType ?? typeNameOf(store);
  const kept = items.filter((r) => !left.has(r));
  const records = withDerivedFields(
    app,
    storageName(store),
    claims.school,
    kept.map((r) => r.data),
  );
  // A week's topic rows travel with their topics written out, as the local table keeps them.
  const sent =
    storageName(store) === 'scheme_of_work_weeks'
      ? records.map((r) => weekSentForm(app, r))
      : storageName(store) === INCIDENTS
        ? records.map(incidentSentForm)
        : records;
  const byRecord = new Map(kept.map((r, i) => [r, sent[i]]));
  return {
    hasMore,
    cursor: hasMore ? `${last.seq}:${page}${began !== null ? `:${began}` : ''}` : null,
    lastSync,
    items: items.map((r) => {
      const record = byRecord.get(r);
      return record
        ? { ...sentForm(storageName(store), record), __typename: typename }
        : { id: r.id, _deleted: true, __typename: typename };
    }),
  };
}
