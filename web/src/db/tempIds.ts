// Temporary-id replacement: once the server has given records created here their real ids, the
// records, their queued changes and every reference to them move to those ids in one transaction.
// A push answer's records move together: each step is one statement (or one scan) for all of
// them, since every statement is a round trip through the host while the database is held.
// An id is replaced only where it stands whole: as a column value, or as a string inside a
// JSON value (a list element, an object value) — never inside a longer id or free text.
import { encryptedStoreOfTable, isEncryptedStore, type DbContext } from './context';
import type { Sql } from './connection';
import { SENSITIVE_COLUMNS, TEMP_ID_SKIPPED_TABLES } from './stores';
import type { DbRecord, Row } from './rowMapping';
import { decryptRow, isUndecryptable, sealInto } from './recordCodec';
import { decodeQueued, encodeQueued } from './queuePayloads';
import { changesMentioningAny, forgetRefs } from './queueRefs';
import { notifyQueue, settleSynced } from './changeQueue';
import { messageOf } from './errors';
import { batchError } from './connection';
import { boundedMap } from './boundedMap';

/** One record of a push answer: its temporary id, the server's id, and the changes taken. */
export interface TempIdMove {
  tempId: string;
  serverId: string;
  /** Changes of the record the server took with this answer, marked sent with the move. */
  synced?: readonly string[];
}

/** The moves of one replacement, in the order of the answer. */
class IdMoves {
  readonly temps: string[] = [];
  private readonly to = new Map<string, string>();
  private readonly order = new Map<string, number>();

  constructor(moves: readonly TempIdMove[]) {
    for (const { tempId, serverId } of moves) {
      if (this.to.has(tempId) || tempId === serverId) continue;
      this.order.set(tempId, this.temps.length);
      this.temps.push(tempId);
      this.to.set(tempId, serverId);
    }
  }

  /** The temporary ids as one JSON parameter, read in SQL through json_each. */
  get json(): string {
    return JSON.stringify(this.temps);
  }

  serverOf(tempId: string): string | undefined {
    return this.to.get(tempId);
  }

  indexOf(tempId: string): number | undefined {
    return this.order.get(tempId);
  }

  /** The value with the given temporary ids replaced where they stand whole. */
  replace(value: unknown, ids: ReadonlySet<string> | null = null): unknown {
    if (typeof value === 'string') {
      const to = this.to.get(value);
      return to !== undefined && (!ids || ids.has(value)) ? to : value;
    }
    if (Array.isArray(value)) return value.map((v) => this.replace(v, ids));
    if (typeof value === 'object' && value !== null) {
      const out: Record<string, unknown> = {};
      for (const [k, v] of Object.entries(value)) out[k] = this.replace(v, ids);
      return out;
    }
    return value;
  }

  /** The temporary ids the value holds whole. */
  heldIn(value: unknown, into = new Set<string>()): Set<string> {
    if (typeof value === 'string') {
      if (this.to.has(value)) into.add(value);
    } else if (Array.isArray(value)) {
      for (const v of value) this.heldIn(v, into);
    } else if (typeof value === 'object' && value !== null) {
      for (const v of Object.values(value)) this.heldIn(v, into);
    }
    return into;
  }

  /** Whether the text may hold one of the ids: a cheap test before parsing it. */
  mayBeIn(text: string): boolean {
    return this.temps.some((t) => text.includes(t));
  }

  /** A text with the ids replaced where they stand whole; unchanged otherwise. */
  replaceInText(value: string): string {
    const whole = this.to.get(value);
    if (whole !== undefined) return whole;
    const first = value.trimStart()[0];
    if (first !== '[' && first !== '{' && first !== '"') return value;
    try {
      const parsed = JSON.parse(value) as unknown;
      if (this.heldIn(parsed).size === 0) return value;
      return JSON.stringify(this.replace(parsed));
    } catch {
      return value;
    }
  }
}

/** Rows of a mapping, as one JSON parameter: `json_extract(value, '$[i]')` reads field i. */
function mappingTable(fields: readonly string[]): string {
  const columns = fields.map((f, i) => `json_extract(value, '$[${i}]') AS ${f}`).join(', ');
  return `(SELECT ${columns} FROM json_each(?))`;
}

/** Re-seals an encrypted row under `id` with the moved ids replaced inside the record. */
async function reseal(
  ctx: DbContext,
  sql: Sql,
  store: string,
  table: string,
  row: Row,
  id: string,
  moves: IdMoves,
): Promise<Row | null> {
  const opened = await decryptRow(ctx, store, table, row, sql);
  if (!opened || isUndecryptable(opened)) return null;
  return sealMoved(ctx, table, id, opened, moves);
}

async function sealMoved(
  ctx: DbContext,
  table: string,
  id: string,
  opened: DbRecord,
  moves: IdMoves,
): Promise<Row> {
  const record = moves.replace(opened) as DbRecord;
  delete record.isDirty;
  delete record.updatedAt;
  record.id = id;
  const out: Row = {};
  await sealInto(ctx, table, id, record, out);
  return out;
}

/**
 * Moves the record `tempId` of `store`, its changes and every reference to it to `serverId`.
 * `synced` names changes the server took with this answer: they are marked sent in the same
 * transaction, so that no change is ever sent while its record keeps the temporary id.
 */
export function replaceTempId(
  ctx: DbContext,
  store: string,
  tempId: string,
  serverId: string,
  synced: readonly string[] = [],
): Promise<Set<string>> {
  return replaceTempIds(ctx, store, [{ tempId, serverId, synced }]);
}

/**
 * Moves the records of one push answer to their server ids, as `replaceTempId` does for one,
 * in one transaction. Answers the other stores whose queued changes were rewritten: they go out
 * again with the server's ids.
 */
export async function replaceTempIds(
  ctx: DbContext,
  store: string,
  list: readonly TempIdMove[],
): Promise<Set<string>> {
  const moves = new IdMoves(list);
  if (moves.temps.length === 0) return new Set();
  const table = ctx.stores.objectOf(store);
  const found = await ctx
    .sql()
    .select<Row>(`SELECT * FROM ${table} WHERE id IN (SELECT value FROM json_each(?))`, [
      moves.json,
    ]);
  // A record deleted here after its create went out has no row, but its queued delete (and any
  // reference to it) must still follow it to the server id: left under the temporary id, the
  // delete would be cancelled as that of a record that never reached the server.
  const present = new Set(found.map((r) => String(r.id)));
  for (const t of moves.temps)
    if (!present.has(t)) ctx.log(`[DB] replaceTempId: ${t} not found in ${table}`);
  // Envelopes are bound to their row id: re-keying one without the key would leave it unreadable.
  if (ctx.encryptedStores.size) ctx.keys.requireKey();
  const settled = new Map<string, number>();
  for (const m of list) {
    const at = moves.indexOf(m.tempId);
    if (at === undefined || moves.serverOf(m.tempId) !== m.serverId) continue;
    for (const id of m.synced ?? []) if (!settled.has(id)) settled.set(id, at);
  }
  return ctx.transaction(
    async (tx) => {
      const moved = await moveRows(ctx, tx, store, table, found, moves);
      const { stores, records } = await rewriteQueue(ctx, tx, moves, settled);
      await keepDirtyWhileQueued(tx, table, list);
      await rewriteReferences(ctx, tx, moves, records, { table, ids: moved });
      return stores;
    },
    () => {
      // Re-sealed rows keep their updated_at: records opened before would show the old id.
      ctx.caches.opened.clear();
      if (settled.size) notifyQueue(ctx, null);
    },
  );
}

/**
 * A record moved to its server id is clean only once none of its changes waits: an edit made
 * while its create was on the wire is still to be sent, and a pull meanwhile must not lay the
 * server's older copy over it, nor the page show it as synced.
 */
async function keepDirtyWhileQueued(
  tx: Sql,
  table: string,
  list: readonly TempIdMove[],
): Promise<void> {
  await tx.execute(
    `UPDATE ${table} SET is_dirty = 1
     WHERE id IN (SELECT value FROM json_each(?))
       AND EXISTS (SELECT 1 FROM sync_log q WHERE q.record_id = ${table}.id
                   AND q.status IN ('pending','syncing','failed'))`,
    [JSON.stringify(list.map((m) => m.serverId))],
  );
}

/** Moves the rows to their server ids in place; answers the ids whose envelopes were re-sealed. */
async function moveRows(
  ctx: DbContext,
  tx: Sql,
  store: string,
  table: string,
  rows: readonly Row[],
  moves: IdMoves,
): Promise<Set<string>> {
  const resealed = new Set<string>();
  if (rows.length === 0) return resealed;
  const sealed = isEncryptedStore(ctx, store);
  const entries = await boundedMap(rows, async (row) => {
    const from = String(row.id);
    const to = moves.serverOf(from)!;
    let env: Row | null = null;
    if (sealed && row.dek_iv != null) {
      env = await reseal(ctx, tx, store, table, row, to, moves);
      if (env) resealed.add(to);
      else ctx.log(`[DB] replaceTempId: ${table}/${from} could not be re-encrypted under ${to}`);
    }
    return [from, to, env?.enc_payload ?? null, env?.dek_iv ?? null, env?.dek_cipher ?? null];
  });
  const sets = ['id = m.dst', 'is_dirty = 0'];
  // The server gave the record its own update time, which reaches this computer with the next
  // pull. The time set here when the record was made offline is no version the server knows: a
  // change made before that pull, sent against it, would be refused as changed elsewhere.
  if ('updated_at' in rows[0]) sets.push('updated_at = NULL');
  if (sealed)
    sets.push(
      'enc_payload = COALESCE(m.payload, enc_payload)',
      'dek_iv = COALESCE(m.iv, dek_iv)',
      'dek_cipher = COALESCE(m.wrapped, dek_cipher)',
    );
  const json = JSON.stringify(entries);
  await tx.executeBatch(
    [
      // A copy already stored under the server's id (pulled before this answer came) gives way
      // to the record made here, which takes its place whole.
      {
        query: `DELETE FROM ${table} WHERE id IN (SELECT json_extract(value, '$[1]') FROM json_each(?))`,
        values: [json],
      },
      {
        query: `UPDATE ${table} SET ${sets.join(', ')}
          FROM ${mappingTable(['src', 'dst', 'payload', 'iv', 'wrapped'])} AS m
          WHERE ${table}.id = m.src`,
        values: [json],
      },
    ],
    'allOrNothing',
  );
  return resealed;
}

/** Kinds of a settled change that never went out as itself. */
const SETTLED_UNSENT = ['CANCELLED', 'MERGED'] as const;

/** Per store, the ids of records whose queued changes mentioned a moved id. */
type MentioningRecords = Map<string, Set<string>>;

interface QueuedRow {
  id: string;
  store_name: string;
  record_id: string;
  payload: string | null;
  status: string;
  failure_kind: string | null;
}

/** A queued change the move touches: as the record it belongs to, or as one naming a record. */
interface Touched {
  row: QueuedRow;
  /** The move of the change's own record. */
  own?: string;
  /** Moved ids of other records the change names, by the queue's index of references. */
  names: Set<string>;
}

/**
 * Moves the records' own changes to the server ids, marks the answer's changes sent, and
 * rewrites the changes of other records that name a moved id. A change the server took with a
 * temporary id in it goes out again with the server's id. One settled here without being sent
 * stays settled: a create cancelled with its record's delete, sent now, would bring back a
 * record the user deleted, and a change merged into another would lay its older values over
 * the one that carries them.
 */
async function rewriteQueue(
  ctx: DbContext,
  tx: Sql,
  moves: IdMoves,
  settled: ReadonlyMap<string, number>,
): Promise<{ stores: Set<string>; records: MentioningRecords }> {
  const stores = new Set<string>();
  const records: MentioningRecords = new Map();
  const touched = new Map<string, Touched>();
  const own = await tx.select<QueuedRow>(
    `SELECT id, store_name, record_id, payload, status, failure_kind FROM sync_log
     WHERE record_id IN (SELECT value FROM json_each(?))`,
    [moves.json],
  );
  for (const row of own) touched.set(row.id, { row, own: row.record_id, names: new Set() });
  let othersRead = true;
  try {
    for (const c of await changesMentioningAny(tx, moves.temps)) {
      // The record's own id, in its own change, moves with it.
      if (c.record_id === c.ref_id || c.record_id === moves.serverOf(c.ref_id)) continue;
      const entry = touched.get(c.id) ?? { row: c, names: new Set<string>() };
      entry.names.add(c.ref_id);
      touched.set(c.id, entry);
    }
  } catch (err) {
    othersRead = false;
    ctx.log('[DB] replaceTempId: sync_log payload update failed:', messageOf(err));
  }

  const ownRows: unknown[][] = [];
  // Changes whose payload or status changes once the answer's changes are marked sent.
  const afterSettling: unknown[][] = [];
  // Each change opened and sealed again once, whatever the moved ids it holds.
  const rewritten = await boundedMap([...touched.values()], async ({ row, own: ownId, names }) => {
    const value = row.payload == null ? null : await decodeQueued(ctx, row.id, row.payload, true);
    const held = value === null ? new Set<string>() : moves.heldIn(value);
    const named = [...names].filter((t) => held.has(t));
    const replacing = new Set(named);
    if (ownId && held.has(ownId)) replacing.add(ownId);
    const payload =
      replacing.size > 0
        ? await encodeQueued(ctx, row.store_name, row.id, moves.replace(value, replacing))
        : row.payload;
    return { row, ownId, named, payload };
  });
  for (const { row, ownId, named, payload } of rewritten) {
    const recordId = ownId ? moves.serverOf(ownId)! : row.record_id;
    if (named.length > 0) {
      stores.add(row.store_name);
      let ids = records.get(row.store_name);
      if (!ids) records.set(row.store_name, (ids = new Set()));
      ids.add(recordId);
    }
    const { keepBase, resend } = queueOutcome(row, ownId, named, moves, settled.get(row.id));
    if (ownId) {
      ownRows.push([row.id, recordId, payload, keepBase ? 0 : 1]);
      if (resend) afterSettling.push([row.id, 0, null, 1]);
    } else if (named.length > 0) {
      afterSettling.push([row.id, 1, payload, resend ? 1 : 0]);
    }
  }

  if (ownRows.length > 0)
    await tx.execute(
      `UPDATE sync_log SET record_id = m.record, payload = m.payload,
         base_version = CASE WHEN m.reset THEN NULL ELSE sync_log.base_version END,
         base_updated_at = CASE WHEN m.reset THEN NULL ELSE sync_log.base_updated_at END
       FROM ${mappingTable(['change', 'record', 'payload', 'reset'])} AS m
       WHERE sync_log.id = m.change`,
      [JSON.stringify(ownRows)],
    );
  await settleSynced(ctx, tx, [...settled.keys()]);
  if (!othersRead) return { stores, records };
  try {
    if (afterSettling.length > 0)
      await tx.execute(
        `UPDATE sync_log SET
           payload = CASE WHEN m.rewrite THEN m.payload ELSE sync_log.payload END,
           status = CASE WHEN m.resend THEN 'pending' ELSE sync_log.status END
         FROM ${mappingTable(['change', 'rewrite', 'payload', 'resend'])} AS m
         WHERE sync_log.id = m.change`,
        [JSON.stringify(afterSettling)],
      );
    await forgetRefs(tx, moves.temps);
  } catch (err) {
    ctx.log('[DB] replaceTempId: sync_log payload update failed:', messageOf(err));
  }
  return { stores, records };
}

/**
 * What becomes of a change as the answer's records move in its order, each move marking its
 * record's taken changes sent and then sending again the sent changes that name it: whether the
 * change keeps its base version (it had gone out when its record moved) and whether it is sent
 * again.
 */
function queueOutcome(
  row: Pick<QueuedRow, 'status' | 'failure_kind'>,
  own: string | undefined,
  named: readonly string[],
  moves: Pick<IdMoves, 'indexOf'>,
  settledAt: number | undefined,
): { keepBase: boolean; resend: boolean } {
  const ownAt = own === undefined ? undefined : moves.indexOf(own);
  const namedAt = new Set(named.flatMap((t) => moves.indexOf(t) ?? []));
  const last = Math.max(ownAt ?? -1, settledAt ?? -1, ...namedAt);
  let status = row.status;
  let kind = row.failure_kind;
  let keepBase = true;
  let resent = false;
  for (let at = 0; at <= last; at++) {
    if (at === ownAt) keepBase = status === 'synced';
    if (at === settledAt) {
      status = 'synced';
      kind = null;
      resent = false;
    }
    if (
      namedAt.has(at) &&
      status === 'synced' &&
      !(SETTLED_UNSENT as readonly string[]).includes(kind ?? '')
    ) {
      status = 'pending';
      resent = true;
    }
  }
  return { keepBase, resend: resent };
}

/** A text column that may hold a reference, and how its rows are keyed. */
interface RefColumn {
  table: string;
  column: string;
  key: 'rowid' | 'key';
  /** The store when the table holds sealed records, whose envelopes follow a changed column. */
  store: string | null;
}

// SQLite's own limit on the parts of one compound SELECT is 500.
const TABLES_PER_SCAN = 400;

/**
 * The columns per open database: the schema changes only when a database is opened, and reading
 * it costs more than the rest of a re-keying.
 */
const columnsByDatabase = new WeakMap<object, Promise<RefColumn[]>>();

async function referenceColumns(ctx: DbContext, tx: Sql): Promise<RefColumn[]> {
  const open = ctx.handle;
  if (!open) return readReferenceColumns(ctx, tx);
  let columns = columnsByDatabase.get(open);
  if (!columns) {
    columns = readReferenceColumns(ctx, tx);
    columnsByDatabase.set(open, columns);
    columns.catch(() => columnsByDatabase.delete(open));
  }
  return columns;
}

/** Every text column of every table outside the queue, in one read of the schema. */
async function readReferenceColumns(ctx: DbContext, tx: Sql): Promise<RefColumn[]> {
  const rows = await tx.select<{ t: string; c: string; type: string | null }>(
    `SELECT m.name AS t, p.name AS c, p.type AS type FROM sqlite_master m
     JOIN pragma_table_info(m.name) p
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'`,
  );
  const out: RefColumn[] = [];
  for (const { t, c, type } of rows) {
    if (TEMP_ID_SKIPPED_TABLES.has(t) || !SAFE_NAME.test(t) || !SAFE_NAME.test(c)) continue;
    if (!/^text$/i.test(type ?? '') || c === 'id') continue;
    const store = encryptedStoreOfTable(ctx, t) ?? null;
    if (store && (c === 'enc_payload' || c === 'dek_iv' || c === 'dek_cipher')) continue;
    out.push({ table: t, column: c, key: t === '_meta' ? 'key' : 'rowid', store });
  }
  return out;
}

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

interface Mention {
  k: unknown;
  v: string;
  id: string | null;
}

/**
 * The rows whose text columns mention a moved id, found with one compound SELECT per batch of
 * tables, each table read once for all its columns and all the ids: one read per column would
 * cost a round trip each, while the transaction holds the database, and a window's bridge makes
 * thousands of them take minutes.
 */
async function mentions(
  ctx: DbContext,
  tx: Sql,
  columns: RefColumn[],
  moves: IdMoves,
): Promise<Array<{ col: RefColumn; row: Mention }>> {
  const tables = new Map<string, RefColumn[]>();
  for (const col of columns) {
    const list = tables.get(col.table);
    if (list) list.push(col);
    else tables.set(col.table, [col]);
  }
  const groups = [...tables.values()];
  const found: Array<{ col: RefColumn; row: Mention }> = [];
  const scan = async (batch: RefColumn[][]) => {
    const parts = batch.map((cols, g) => {
      const [{ table, key, store }] = cols;
      const names = cols.map((c) => c.column);
      return `SELECT ${g} AS g, ${key} AS k, ${store ? 'id' : 'NULL'} AS id,
         json_array(${names.join(', ')}) AS vs FROM ${table}
         WHERE EXISTS (SELECT 1 FROM json_each(?1) j
           WHERE ${names.map((c) => `instr(${c}, j.value) > 0`).join(' OR ')})`;
    });
    const rows = await tx.select<{ g: number; k: unknown; id: string | null; vs: string }>(
      parts.join(' UNION ALL '),
      [moves.json],
    );
    for (const row of rows) {
      const values = JSON.parse(row.vs) as unknown[];
      batch[row.g].forEach((col, j) => {
        const v = values[j];
        if (typeof v === 'string' && moves.mayBeIn(v))
          found.push({ col, row: { k: row.k, v, id: row.id } });
      });
    }
  };
  for (let first = 0; first < groups.length; first += TABLES_PER_SCAN) {
    const batch = groups.slice(first, first + TABLES_PER_SCAN);
    try {
      await scan(batch);
    } catch {
      // One table the batch cannot read (changed under it) leaves the others to a read of
      // their own.
      for (const cols of batch) {
        try {
          await scan([cols]);
        } catch (err) {
          ctx.log(`[DB] replaceTempId: ${cols[0].table}:`, messageOf(err));
        }
      }
    }
  }
  return found;
}

async function rewriteReferences(
  ctx: DbContext,
  tx: Sql,
  moves: IdMoves,
  mentioning: MentioningRecords,
  moved: { table: string; ids: ReadonlySet<string> },
): Promise<void> {
  const columns = await referenceColumns(ctx, tx);
  const touched = new Map<string, Set<string>>();
  const touch = (table: string) => {
    let ids = touched.get(table);
    if (!ids) touched.set(table, (ids = new Set()));
    return ids;
  };
  // Per column, the rows whose value changes: one statement for each column.
  const changes = new Map<RefColumn, Array<{ k: unknown; v: string; id: string | null }>>();
  for (const { col, row } of await mentions(ctx, tx, columns, moves)) {
    const v = moves.replaceInText(row.v);
    if (v === row.v) continue;
    const list = changes.get(col);
    if (list) list.push({ k: row.k, v, id: row.id });
    else changes.set(col, [{ k: row.k, v, id: row.id }]);
  }
  const updates = [...changes];
  if (updates.length > 0) {
    const outcomes = await tx.executeBatch(
      updates.map(([col, rows]) => ({
        query: `UPDATE ${col.table} SET ${col.column} = m.v
          FROM ${mappingTable(['k', 'v'])} AS m WHERE ${col.table}.${col.key} = m.k`,
        values: [JSON.stringify(rows.map((r) => [r.k, r.v]))],
      })),
      'tolerant',
    );
    updates.forEach(([col, rows], i) => {
      const error = batchError(outcomes[i]);
      if (error) ctx.log(`[DB] replaceTempId: ${col.table}.${col.column}:`, error);
      else if (col.store) for (const r of rows) if (r.id) touch(col.table).add(String(r.id));
    });
  }
  const sealedTables = new Map<string, string>();
  for (const col of columns) if (col.store) sealedTables.set(col.table, col.store);
  for (const [name, store] of sealedTables) {
    const ids = touch(name);
    // A sensitive column is NULL in the row, so only the opened record shows a reference there;
    // a record written here that holds one has a queued change that mentions it.
    const written = SENSITIVE_COLUMNS[name]?.length ? mentioning.get(store) : undefined;
    const candidates = [...new Set([...ids, ...(written ?? [])])].filter(
      // The moved records were re-sealed with every moved id replaced.
      (id) => !(name === moved.table && moved.ids.has(id)),
    );
    if (candidates.length === 0) continue;
    try {
      await resealMentioning(ctx, tx, store, name, candidates, ids, moves);
    } catch (err) {
      ctx.log(`[DB] replaceTempId: re-encrypt ${name}:`, messageOf(err));
    }
  }
}

/** Re-seals the records of `candidates` whose opened record holds a moved id (or `changed`). */
async function resealMentioning(
  ctx: DbContext,
  tx: Sql,
  store: string,
  table: string,
  candidates: readonly string[],
  changed: ReadonlySet<string>,
  moves: IdMoves,
): Promise<void> {
  const rows = await tx.select<Row>(
    `SELECT * FROM ${table} WHERE id IN (SELECT value FROM json_each(?))`,
    [JSON.stringify(candidates)],
  );
  const sealed = await boundedMap(rows, async (row): Promise<unknown[] | null> => {
    const id = String(row.id);
    if (row.dek_iv == null) return null;
    try {
      const opened = await decryptRow(ctx, store, table, row, tx);
      if (!opened || isUndecryptable(opened)) return null;
      if (!changed.has(id) && moves.heldIn(opened).size === 0) return null;
      const env = await sealMoved(ctx, table, id, opened, moves);
      return [id, env.enc_payload, env.dek_iv, env.dek_cipher];
    } catch (err) {
      ctx.log(`[DB] replaceTempId: re-encrypt ${table}/${id}:`, messageOf(err));
      return null;
    }
  });
  const envelopes = sealed.filter((e) => e !== null);
  if (envelopes.length === 0) return;
  await tx.execute(
    `UPDATE ${table} SET enc_payload = m.payload, dek_iv = m.iv, dek_cipher = m.wrapped
     FROM ${mappingTable(['rid', 'payload', 'iv', 'wrapped'])} AS m WHERE ${table}.id = m.rid`,
    [JSON.stringify(envelopes)],
  );
}
