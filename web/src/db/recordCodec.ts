// Turning stored rows into records and records into envelopes: decryption of encrypted stores,
// plain mapping for the others, and the overlay of sensitive fields onto views.
import { encryptedStoreOfTable, isEncryptedStore, type DbContext } from './context';
import type { Sql } from './connection';
import { SENSITIVE_COLUMNS, VIEWS_OVER_ENCRYPTED } from './stores';
import { rowToRecord, type DbRecord, type Row } from './rowMapping';
import { openText, sealText, type EnvelopeColumns } from './crypto/envelope';
import { isLockedError, messageOf } from './errors';
import { toCamel } from './naming';
import { boundedMap, OPENED_AT_ONCE } from './boundedMap';

const OVERLAY_CACHE_LIMIT = 3_000;

export interface Undecryptable {
  id: unknown;
  _decryptionFailed: true;
  updatedAt: unknown;
}

export function isUndecryptable(r: unknown): r is Undecryptable {
  return (r as { _decryptionFailed?: unknown } | null)?._decryptionFailed === true;
}

/**
 * Decrypts a row of an encrypted store. Nothing (undefined) for an envelope that cannot be
 * read at all; the undecryptable record when the key does not open it.
 *
 * `tx` is the connection of a caller holding the exclusive lock. Such a caller uses the key held
 * now and never waits for a derivation in flight, which reads its salt through that lock.
 */
export async function decryptRow(
  ctx: DbContext,
  store: string,
  table: string,
  row: Row,
  tx?: Sql,
): Promise<DbRecord | Undecryptable | undefined> {
  const hasIv = row.dek_iv != null && row.dek_cipher != null;
  if (row.enc_payload != null && row.dek_iv == null) {
    ctx.log(`[DB] Legacy record ${store}/${String(row.id)} has no wrapped key and cannot be read`);
    return undefined;
  }
  if (hasIv && row.enc_payload == null) {
    ctx.log(`[DB] Incomplete record ${store}/${String(row.id)} (missing enc_payload)`);
    return undefined;
  }
  if (!hasIv) return rowToRecord(table, row);
  const kek = tx ? ctx.keys.requireKey() : await ctx.keys.awaitKey();
  const current = ctx.keys.version;
  try {
    const { text, version } = await openText(kek, current, `${table}:${String(row.id)}`, {
      enc_payload: String(row.enc_payload),
      dek_iv: String(row.dek_iv),
      dek_cipher: String(row.dek_cipher),
    });
    const record = JSON.parse(text) as DbRecord;
    ctx.keys.markProven(kek);
    if (version < current) {
      ctx.log(
        `[DB] ${store}/${String(row.id)} at kek_version=${version} (current=${current}) — will re-encrypt on next write`,
      );
    }
    return {
      ...record,
      updatedAt: row.updated_at,
      isDirty: row.is_dirty === 1 || row.is_dirty === true,
    };
  } catch (err) {
    if (isLockedError(err)) throw err;
    ctx.log(`[DB] Decryption failed for ${store}/${String(row.id)}:`, messageOf(err));
    try {
      await (tx ?? ctx.sql()).execute(`UPDATE ${table} SET is_dirty = 1 WHERE id = ?`, [row.id]);
    } catch (markErr) {
      ctx.log(`[DB] Could not mark ${store}/${String(row.id)} dirty:`, messageOf(markErr));
    }
    return { id: row.id, _decryptionFailed: true, updatedAt: row.updated_at };
  }
}

/** Whether a row carries an envelope at all. */
export function hasEnvelope(row: Row | undefined | null): boolean {
  return !!row && (row.enc_payload != null || row.dek_iv != null);
}

/** The envelope of a full record of `table` under `kek` at key version `version`. */
export function sealRecord(
  kek: CryptoKey,
  version: number,
  table: string,
  id: string,
  record: DbRecord,
): Promise<EnvelopeColumns> {
  return sealText(kek, version, `${table}:${id}`, JSON.stringify(record));
}

/** Puts an envelope into `row` and nulls the table's sensitive columns there. */
export function applyEnvelope(table: string, row: Row, env: EnvelopeColumns): void {
  Object.assign(row, env);
  redactSensitive(table, row);
}

/** Nulls the table's sensitive columns in a sealed row: the envelope alone holds them. */
export function redactSensitive(table: string, row: Row): void {
  for (const col of SENSITIVE_COLUMNS[table] ?? []) if (col in row) row[col] = null;
}

/** Seals a full record for a row of `table` and nulls the table's sensitive columns in `row`. */
export async function sealInto(
  ctx: DbContext,
  table: string,
  id: string,
  record: DbRecord,
  row: Row,
): Promise<void> {
  const kek = ctx.keys.requireKey();
  applyEnvelope(table, row, await sealRecord(kek, ctx.keys.version, table, id, record));
}

async function overlayView(
  ctx: DbContext,
  view: string,
  record: DbRecord,
  tx: Sql | undefined,
): Promise<DbRecord> {
  if (record.id === undefined || record.id === null) return record;
  if (!tx) await ctx.keys.waitForPending();
  if (ctx.keys.isLocked()) return record;
  const sql = tx ?? ctx.sql();
  const cache = ctx.caches.opened;
  try {
    for (const table of VIEWS_OVER_ENCRYPTED[view]) {
      const store = encryptedStoreOfTable(ctx, table);
      if (!store) return record;
      const rows = await sql.select<Row>(`SELECT * FROM ${table} WHERE id = ?`, [record.id]);
      if (!rows.length) continue;
      // Every seal draws a fresh key IV, so a rewrite is never read from the cache; the update
      // time would not do, as a write may keep the stored one.
      const key = `${table}:${String(record.id)}:${String(rows[0].dek_iv)}:${String(rows[0].updated_at)}`;
      let base = cache.get(key) as DbRecord | null | undefined;
      if (base === undefined) {
        const kek = ctx.keys.peekKey();
        const opened = await decryptRow(ctx, store, table, rows[0], tx);
        base = !opened || isUndecryptable(opened) ? null : opened;
        // A record opened while the key went away is not kept past it.
        if (kek && ctx.keys.peekKey() === kek) {
          if (cache.size >= OVERLAY_CACHE_LIMIT) cache.clear();
          cache.set(key, base);
        }
      }
      if (!base) return record;
      const merged = { ...record };
      for (const col of SENSITIVE_COLUMNS[table] ?? []) {
        const field = toCamel(col);
        if (field in merged && base[field] !== undefined) merged[field] = base[field];
      }
      return merged;
    }
  } catch {
    return record;
  }
  return record;
}

/** A row of a store as a record: decrypted, mapped, or mapped and overlaid (`tx` as above). */
export async function readRecord(
  ctx: DbContext,
  store: string,
  row: Row,
  tx?: Sql,
): Promise<DbRecord | Undecryptable | undefined> {
  const object = ctx.stores.objectOf(store);
  if (isEncryptedStore(ctx, store)) return decryptRow(ctx, store, object, row, tx);
  const record = rowToRecord(object, row);
  return VIEWS_OVER_ENCRYPTED[object] ? overlayView(ctx, object, record, tx) : record;
}

/** Converts rows with a bounded number of conversions in flight, keeping their order. */
export function readRecords(
  ctx: DbContext,
  store: string,
  rows: Row[],
): Promise<Array<DbRecord | Undecryptable | undefined>> {
  return boundedMap(rows, (row) => readRecord(ctx, store, row), OPENED_AT_ONCE);
}

export function readable(list: Array<DbRecord | Undecryptable | undefined>): DbRecord[] {
  return list.filter((r): r is DbRecord => !!r && !isUndecryptable(r));
}
