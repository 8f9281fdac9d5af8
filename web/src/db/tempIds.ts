// Temporary-id replacement: once the server has given a record created here its real id, the
// record, its queued changes and every reference to it move to that id in one transaction.
// An id is replaced only where it stands whole: as a column value, or as a string inside a
// JSON value (a list element, an object value) — never inside a longer id or free text.
import { encryptedStoreOfTable, isEncryptedStore, type DbContext } from './context';
import type { Sql } from './connection';
import { SENSITIVE_COLUMNS, TEMP_ID_SKIPPED_TABLES } from './stores';
import type { DbRecord, Row } from './rowMapping';
import { decryptRow, isUndecryptable, sealInto } from './recordCodec';
import { decodeQueued, encodeQueued } from './queuePayloads';
import { containsWholeId, replaceWholeId } from './queueRules';
import { isSealedText } from './crypto/sealedText';
import { changesMentioning, forgetRef } from './queueRefs';
import { notifyQueue, settleSynced } from './changeQueue';
import { messageOf } from './errors';
import { upsertSql } from './upsert';

/** A text with the id replaced where it stands whole; unchanged otherwise. */
function replaceInText(value: string, from: string, to: string): string {
  if (value === from) return to;
  const first = value.trimStart()[0];
  if (first !== '[' && first !== '{' && first !== '"') return value;
  try {
    const parsed = JSON.parse(value) as unknown;
    if (!containsWholeId(parsed, from)) return value;
    return JSON.stringify(replaceWholeId(parsed, from, to));
  } catch {
    return value;
  }
}

/** Re-seals an encrypted row under `id` with the temporary id replaced inside the record. */
async function reseal(
  ctx: DbContext,
  sql: Sql,
  store: string,
  table: string,
  row: Row,
  id: string,
  from: string,
  to: string,
): Promise<Row | null> {
  const opened = await decryptRow(ctx, store, table, row, sql);
  if (!opened || isUndecryptable(opened)) return null;
  const record = replaceWholeId(opened, from, to) as DbRecord;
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
export async function replaceTempId(
  ctx: DbContext,
  store: string,
  tempId: string,
  serverId: string,
  synced: readonly string[] = [],
): Promise<Set<string>> {
  const table = ctx.stores.objectOf(store);
  const found = await ctx.sql().select<Row>(`SELECT * FROM ${table} WHERE id = ?`, [tempId]);
  // A record deleted here after its create went out has no row, but its queued delete (and any
  // reference to it) must still follow it to the server id: left under the temporary id, the
  // delete would be cancelled as that of a record that never reached the server.
  if (!found.length) ctx.log(`[DB] replaceTempId: ${tempId} not found in ${table}`);
  // Envelopes are bound to their row id: re-keying one without the key would leave it unreadable.
  if (ctx.encryptedStores.size) ctx.keys.requireKey();
  return ctx.transaction(
    async (tx) => {
      if (found.length) await rekeyRow(ctx, tx, store, table, found[0], tempId, serverId);
      await moveOwnChanges(ctx, tx, tempId, serverId);
      await settleSynced(ctx, tx, synced);
      const { stores, records } = await rewriteOtherChanges(ctx, tx, tempId, serverId);
      await rewriteReferences(ctx, tx, tempId, serverId, records);
      return stores;
    },
    () => {
      // Re-sealed rows keep their updated_at: records opened before would show the old id.
      ctx.caches.opened.clear();
      if (synced.length) notifyQueue(ctx, null);
    },
  );
}

async function rekeyRow(
  ctx: DbContext,
  tx: Sql,
  store: string,
  table: string,
  old: Row,
  tempId: string,
  serverId: string,
): Promise<void> {
  const next: Row = { ...old, id: serverId, is_dirty: 0 };
  // The server gave the record its own update time, which reaches this computer with the next
  // pull. The time set here when the record was made offline is no version the server knows: a
  // change made before that pull, sent against it, would be refused as changed elsewhere.
  if ('updated_at' in old) next.updated_at = null;
  if (isEncryptedStore(ctx, store) && old.dek_iv != null) {
    const env = await reseal(ctx, tx, store, table, old, serverId, tempId, serverId);
    if (env) Object.assign(next, env);
    else
      ctx.log(`[DB] replaceTempId: ${table}/${tempId} could not be re-encrypted under ${serverId}`);
  }
  const cols = Object.keys(next);
  await tx.execute(`DELETE FROM ${table} WHERE id = ?`, [tempId]);
  await tx.execute(
    upsertSql(table, cols),
    cols.map((c) => next[c]),
  );
}

async function moveOwnChanges(ctx: DbContext, tx: Sql, t: string, s: string): Promise<void> {
  const changes = await tx.select<{
    id: string;
    store_name: string;
    payload: string | null;
    status: string;
  }>('SELECT id, store_name, payload, status FROM sync_log WHERE record_id = ?', [t]);
  for (const c of changes) {
    let payload = c.payload;
    if (payload != null) {
      const value = await decodeQueued(ctx, c.id, payload, true);
      if (value !== null)
        payload = await encodeQueued(ctx, c.store_name, c.id, replaceWholeId(value, t, s));
    }
    const keepBase = c.status === 'synced';
    await tx.execute(
      `UPDATE sync_log SET record_id = ?, payload = ?${keepBase ? '' : ', base_version = NULL, base_updated_at = NULL'}
       WHERE id = ?`,
      [s, payload, c.id],
    );
  }
}

/** Kinds of a settled change that never went out as itself. */
const SETTLED_UNSENT = ['CANCELLED', 'MERGED'] as const;

/** Per store, the ids of records whose queued changes mentioned the temporary id. */
type MentioningRecords = Map<string, Set<string>>;

async function rewriteOtherChanges(
  ctx: DbContext,
  tx: Sql,
  t: string,
  s: string,
): Promise<{ stores: Set<string>; records: MentioningRecords }> {
  const stores = new Set<string>();
  const records: MentioningRecords = new Map();
  try {
    const rows = (await changesMentioning(tx, t)).filter((c) => c.record_id !== s);
    for (const c of rows) {
      const value = isSealedText(c.payload)
        ? await decodeQueued(ctx, c.id, c.payload, true)
        : safeParse(c.payload);
      if (!containsWholeId(value, t)) continue;
      stores.add(c.store_name);
      let ids = records.get(c.store_name);
      if (!ids) records.set(c.store_name, (ids = new Set()));
      ids.add(c.record_id);
      // A change the server took with the temporary id in it goes out again with the server's
      // id. One settled here without being sent stays settled: a create cancelled with its
      // record's delete, sent now, would bring back a record the user deleted, and a change
      // merged into another would lay its older values over the one that carries them.
      await tx.execute(
        `UPDATE sync_log SET payload = ?, status = CASE WHEN status = 'synced'
           AND COALESCE(failure_kind, '') NOT IN ('${SETTLED_UNSENT.join("', '")}') THEN 'pending'
           ELSE status END
         WHERE id = ?`,
        [await encodeQueued(ctx, c.store_name, c.id, replaceWholeId(value, t, s)), c.id],
      );
    }
    await forgetRef(tx, t);
  } catch (err) {
    ctx.log('[DB] replaceTempId: sync_log payload update failed:', messageOf(err));
  }
  return { stores, records };
}

function safeParse(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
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
 * The rows whose text columns mention the id, found with one compound SELECT per batch of
 * tables, each table read once for all its columns: one read per column would cost a round trip
 * each, while the transaction holds the database, and a window's bridge makes thousands of them
 * take minutes.
 */
async function mentions(
  ctx: DbContext,
  tx: Sql,
  columns: RefColumn[],
  t: string,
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
         WHERE ${names.map((c) => `instr(${c}, ?1) > 0`).join(' OR ')}`;
    });
    const rows = await tx.select<{ g: number; k: unknown; id: string | null; vs: string }>(
      parts.join(' UNION ALL '),
      [t],
    );
    for (const row of rows) {
      const values = JSON.parse(row.vs) as unknown[];
      batch[row.g].forEach((col, j) => {
        const v = values[j];
        if (typeof v === 'string' && v.includes(t))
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
  t: string,
  s: string,
  mentioning: MentioningRecords,
): Promise<void> {
  const columns = await referenceColumns(ctx, tx);
  const touched = new Map<string, Set<string>>();
  const touch = (table: string) => {
    let ids = touched.get(table);
    if (!ids) touched.set(table, (ids = new Set()));
    return ids;
  };
  for (const { col, row } of await mentions(ctx, tx, columns, t)) {
    const v = replaceInText(row.v, t, s);
    if (v === row.v) continue;
    try {
      await tx.execute(`UPDATE ${col.table} SET ${col.column} = ? WHERE ${col.key} = ?`, [
        v,
        row.k,
      ]);
      if (col.store && row.id) touch(col.table).add(String(row.id));
    } catch (err) {
      ctx.log(`[DB] replaceTempId: ${col.table}.${col.column}:`, messageOf(err));
    }
  }
  const sealedTables = new Map<string, string>();
  for (const col of columns) if (col.store) sealedTables.set(col.table, col.store);
  for (const [name, store] of sealedTables) {
    const ids = touch(name);
    // A sensitive column is NULL in the row, so only the opened record shows a reference there;
    // a record written here that holds one has a queued change that mentions it.
    const written = SENSITIVE_COLUMNS[name]?.length ? mentioning.get(store) : undefined;
    const candidates = new Set([...ids, ...(written ?? [])]);
    for (const id of candidates) {
      try {
        const [row] = await tx.select<Row>(`SELECT * FROM ${name} WHERE id = ?`, [id]);
        if (!row || row.dek_iv == null) continue;
        if (!ids.has(id)) {
          const opened = await decryptRow(ctx, store, name, row, tx);
          if (!opened || isUndecryptable(opened) || !containsWholeId(opened, t)) continue;
        }
        const env = await reseal(ctx, tx, store, name, row, id, t, s);
        if (!env) continue;
        await tx.execute(
          `UPDATE ${name} SET enc_payload = ?, dek_iv = ?, dek_cipher = ? WHERE id = ?`,
          [env.enc_payload, env.dek_iv, env.dek_cipher, id],
        );
      } catch (err) {
        ctx.log(`[DB] replaceTempId: re-encrypt ${name}/${id}:`, messageOf(err));
      }
    }
  }
}
