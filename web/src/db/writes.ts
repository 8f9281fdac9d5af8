// Writes of records: `put` one at a time, `bulkPutAtomic` many in one transaction. Every write
// reads and writes holding the service's exclusive lock, and lands only envelopes sealed under
// the key current when its row lands: a key rotation cannot slip in between. A batch written
// as it is may be sealed before the lock is taken; it is sealed again if the key changed.
import { isEncryptedStore, type DbContext } from './context';
import type { Sql } from './connection';
import { DAY_FIELDS } from './stores';
import { recordToRow, type DbRecord, type Row } from './rowMapping';
import { overlay, validationError, withoutNeverWritten } from './validation';
import {
  applyEnvelope,
  decryptRow,
  hasEnvelope,
  isUndecryptable,
  readRecord,
  redactSensitive,
  sealInto,
} from './recordCodec';
import type { EnvelopeColumns } from './crypto/envelope';
import { recordChange } from './changeQueue';
import { hasColumn } from './columns';
import { isoNow } from './clock';
import { requireProvenKey } from './keyProof';
import { upsertSql } from './upsert';
import { dayStamp } from './dayStamp';
import { inWords, LocalKeys } from './localKeys';
import { SealStream } from './sealStream';

/** Bound values per statement stay under this. */
export const MAX_BOUND_VALUES = 900;

/** enc_payload, dek_iv and dek_cipher. */
const ENVELOPE_COLUMNS = 3;

/**
 * Whether a write the caller did not mark is queued: while the application counts the computer
 * offline. The browser's own flag only knows about the network cable, so it is not asked.
 */
export const appOffline = (ctx: DbContext): boolean => ctx.online === false;

/** How a write lands. */
export interface WriteOptions {
  /**
   * Whether the write is a change of this computer's, kept in the change queue until the server
   * takes it (`true`), or a copy of what the server holds, written clean (`false`). Left out, it
   * is queued while the application counts the computer offline.
   */
  queue?: boolean;
}

/** Fails unless the record has an id that can key a row: a non-empty text or a finite number. */
function requireId(store: string, record: DbRecord | null | undefined): void {
  const id = (record as DbRecord | null | undefined)?.id;
  if ((typeof id === 'string' && id !== '') || (typeof id === 'number' && Number.isFinite(id))) {
    return;
  }
  throw new Error(`put(${store}): object must have an 'id' field`);
}

/** The record as it is written: without the never-written fields, its days in stored form. */
function writtenForm(table: string, input: DbRecord): DbRecord {
  const record = withoutNeverWritten(input);
  for (const field of DAY_FIELDS[table] ?? []) {
    if (field in record) record[field] = dayStamp(record[field]);
  }
  return record;
}

async function storedRow(sql: Sql, table: string, id: unknown): Promise<Row | undefined> {
  return (await sql.select<Row>(`SELECT * FROM ${table} WHERE id = ?`, [id]))[0];
}

/** Fails in words when a change of this computer's would hold a key another record holds. */
async function refuseLocalTwin(keys: LocalKeys, record: DbRecord, stored: Row | undefined) {
  const refusal = await keys.refusal(record, stored);
  if (refusal) throw new Error(refusal);
}

/** Fails with the first validation error unless the record merged over the stored one passes. */
async function validate(
  ctx: DbContext,
  sql: Sql,
  store: string,
  record: DbRecord,
  stored: Row | undefined,
  mergeWithStored: boolean,
): Promise<void> {
  const error = validationError(store, record);
  if (!error) return;
  if (mergeWithStored && stored) {
    const previous = await readRecord(ctx, store, stored, sql);
    if (
      previous &&
      !isUndecryptable(previous) &&
      !validationError(store, overlay(previous, record))
    ) {
      return;
    }
  }
  throw new Error(error);
}

/** The full record to seal: the stored record (when it opens) overlaid by the new fields. */
async function fullRecord(
  ctx: DbContext,
  sql: Sql,
  store: string,
  table: string,
  record: DbRecord,
  stored: Row | undefined,
): Promise<DbRecord> {
  if (!stored || !hasEnvelope(stored)) return record;
  const previous = await decryptRow(ctx, store, table, stored, sql);
  if (!previous || isUndecryptable(previous)) return record;
  const base = { ...previous };
  delete base.isDirty;
  delete base.updatedAt;
  return overlay(base, record);
}

function baseOf(stored: Row | undefined): string | null {
  return stored && !stored.is_dirty ? ((stored.updated_at as string | null) ?? null) : null;
}

/**
 * The update time and change mark of a write that is not queued. A record with its own update
 * time is a server copy and lands clean under that time. One without is a screen keeping what
 * this computer already holds: inventing "now" for it would make the next change here look
 * based on a version the server never had (and be refused as changed elsewhere), and storing
 * it clean would hide a change still waiting to be sent. It keeps the stored row's time and mark.
 * A new row gets "now", unless the writer says the server's time is not known (`updatedAt:
 * null`): then it has none, and a change made before the next pull is sent without a base. The
 * same word over a stored row (a server's answer to a change, which moved the server's version
 * past the stored time) clears the stored time for the same reason, and keeps the row's mark.
 */
function cleanWriteStamps(
  record: DbRecord,
  stored: Row | undefined,
  now: string,
): { updatedAt: string | null; isDirty: 0 | 1 } {
  const own = (record.updatedAt ?? record.updated_at) as string | null | undefined;
  if (own != null) return { updatedAt: own, isDirty: 0 };
  if (stored && record.updatedAt === null)
    return { updatedAt: null, isDirty: stored.is_dirty ? 1 : 0 };
  if (stored) {
    return {
      updatedAt: (stored.updated_at as string | null) ?? null,
      isDirty: stored.is_dirty ? 1 : 0,
    };
  }
  return { updatedAt: record.updatedAt === null ? null : now, isDirty: 0 };
}

/** Runs holding the exclusive lock: `sql` is the lock holder's connection. */
async function putWith(
  ctx: DbContext,
  sql: Sql,
  store: string,
  input: DbRecord,
  queue: boolean,
): Promise<true> {
  const table = ctx.stores.objectOf(store);
  const encrypted = isEncryptedStore(ctx, store);
  if (encrypted) await requireProvenKey(ctx, sql);
  const record = writtenForm(table, input);
  const stored = await storedRow(sql, table, record.id);
  await validate(ctx, sql, store, record, stored, true);
  if (queue) await refuseLocalTwin(new LocalKeys(sql, table), record, stored);
  const now = isoNow(ctx.clock);
  const { updatedAt, isDirty } = queue
    ? { updatedAt: now, isDirty: 1 }
    : cleanWriteStamps(record, stored, now);
  const row = recordToRow(table, record, { updatedAt, isDirty });
  if (encrypted) {
    const full = await fullRecord(ctx, sql, store, table, record, stored);
    await sealInto(ctx, table, String(record.id), full, row);
  }
  const columns = Object.keys(row);
  try {
    if (stored) {
      const sets = columns.filter((c) => c !== 'id');
      await sql.execute(
        `UPDATE ${table} SET ${sets.map((c) => `${c} = ?`).join(', ')} WHERE id = ?`,
        [...sets.map((c) => row[c]), row.id],
      );
    } else {
      if (row.created_at == null && (await hasColumn(ctx, table, 'created_at', sql))) {
        row.created_at = now;
        columns.push('created_at');
      }
      await sql.execute(
        upsertSql(table, columns),
        columns.map((c) => row[c]),
      );
    }
  } catch (err) {
    // A server copy's refusal keeps the database's text: the pull names the record and its
    // remedy from it.
    throw queue ? inWords(table, record, err) : err;
  }
  if (queue)
    await recordChange(ctx, sql, store, String(record.id), 'update', record, baseOf(stored));
  return true;
}

export async function put(
  ctx: DbContext,
  store: string,
  record: DbRecord,
  { queue = appOffline(ctx) }: WriteOptions = {},
): Promise<true> {
  ctx.stores.objectOf(store);
  requireId(store, record);
  // A local change and its queue entry land together or not at all.
  if (queue) return ctx.transaction((tx) => putWith(ctx, tx, store, record, true));
  return ctx.exclusive((sql) => putWith(ctx, sql, store, record, false));
}

export async function bulkPut(
  ctx: DbContext,
  store: string,
  records: DbRecord[] | null | undefined,
  { queue = appOffline(ctx) }: WriteOptions = {},
): Promise<true> {
  for (const r of records ?? []) await put(ctx, store, r, { queue });
  return true;
}

interface Prepared {
  row: Row;
  /** The row's columns before its envelope joins it. */
  columns: string[];
  record: DbRecord;
  base: string | null;
}

function sameColumns(a: readonly string[], b: readonly string[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

const ENVELOPE_NAMES: ReadonlyArray<keyof EnvelopeColumns> = [
  'enc_payload',
  'dek_iv',
  'dek_cipher',
];

/**
 * The columns and bound values of one statement's rows (all of the same columns), each row
 * followed by its envelope when sealed. The envelope columns join every row alike, so they share
 * the statement; they are bound after the row's own values rather than put into the row, which
 * three more keys would turn into a slow dictionary object.
 */
function chunkValues(
  table: string,
  chunk: readonly Prepared[],
  envelopes: readonly EnvelopeColumns[] | null,
): { names: string[]; values: unknown[] } {
  const { columns } = chunk[0];
  const values: unknown[] = [];
  if (envelopes && ENVELOPE_NAMES.some((c) => columns.includes(c))) {
    // A record naming an envelope column itself has it replaced by the envelope.
    chunk.forEach((p, k) => applyEnvelope(table, p.row, envelopes[k]));
    const names = Object.keys(chunk[0].row);
    for (const p of chunk) for (const c of names) values.push(p.row[c]);
    return { names, values };
  }
  chunk.forEach((p, k) => {
    if (envelopes) redactSensitive(table, p.row);
    for (const c of columns) values.push(p.row[c]);
    if (envelopes) {
      const { enc_payload, dek_iv, dek_cipher } = envelopes[k];
      values.push(enc_payload, dek_iv, dek_cipher);
    }
  });
  return { names: envelopes ? [...columns, ...ENVELOPE_NAMES] : columns, values };
}

/** A batch's envelopes under the key and version current now, sealed ahead of its statements. */
function sealStream(ctx: DbContext, table: string, records: DbRecord[], ahead: number): SealStream {
  return new SealStream(ctx.keys.requireKey(), ctx.keys.version, table, records, ahead);
}

/** Rows per statement for rows of these columns, the envelope columns included. */
function rowsPerStatement(columns: number, encrypted: boolean): number {
  return Math.max(1, Math.floor(MAX_BOUND_VALUES / (columns + (encrypted ? ENVELOPE_COLUMNS : 0))));
}

/**
 * Writes many records in multi-row statements inside one transaction. Consecutive records with
 * the same columns share a statement, so every record writes exactly its own columns.
 */
export async function bulkPutAtomic(
  ctx: DbContext,
  store: string,
  records: DbRecord[] | null | undefined,
  { queue = appOffline(ctx) }: WriteOptions = {},
): Promise<true> {
  const table = ctx.stores.objectOf(store);
  if (!records || !records.length) return true;
  const encrypted = isEncryptedStore(ctx, store);
  if (encrypted) ctx.keys.requireKey();
  for (const r of records) requireId(store, r);
  const forms = records.map((input) => writtenForm(table, input));
  // Records written as they are (nothing stored is merged in) start sealing without waiting for
  // the lock, so the crypto overlaps whatever holds it meanwhile; the envelopes are used only
  // when the same key and version still hold under the lock.
  const ahead = (form: DbRecord) =>
    rowsPerStatement(
      Object.keys(recordToRow(table, form, { updatedAt: '', isDirty: 0 })).length,
      true,
    );
  const early = encrypted && !queue ? sealStream(ctx, table, forms, ahead(forms[0])) : null;
  return ctx.transaction(async (tx) => {
    if (encrypted) await requireProvenKey(ctx, tx);
    const now = isoNow(ctx.clock);
    const prepared: Prepared[] = [];
    const fulls: DbRecord[] = [];
    const keys = queue ? new LocalKeys(tx, table) : null;
    for (const record of forms) {
      const stored = queue ? await storedRow(tx, table, record.id) : undefined;
      await validate(ctx, tx, store, record, stored, queue);
      if (keys) await refuseLocalTwin(keys, record, stored);
      const updatedAt = queue ? now : ((record.updatedAt as string | undefined) ?? now);
      const row = recordToRow(table, record, { updatedAt, isDirty: queue ? 1 : 0 });
      if (encrypted) {
        fulls.push(queue ? await fullRecord(ctx, tx, store, table, record, stored) : record);
      }
      prepared.push({ row, columns: Object.keys(row), record, base: baseOf(stored) });
    }
    const seals = !encrypted
      ? null
      : early && ctx.keys.peekKey() === early.kek && ctx.keys.version === early.version
        ? early
        : sealStream(ctx, table, fulls, rowsPerStatement(prepared[0].columns.length, true));
    // Each statement is sent as soon as its rows are sealed, without waiting for the one
    // before: the host runs a connection's statements in the order sent, and seals the next
    // rows meanwhile. An encrypted batch is written in as few statements as a plain one: a
    // statement costs a round trip through the bridge, more than sealing its rows.
    const sent: Promise<unknown>[] = [];
    try {
      let i = 0;
      while (i < prepared.length) {
        const { columns } = prepared[i];
        const limit = rowsPerStatement(columns.length, encrypted);
        const chunk: Prepared[] = [];
        while (
          i < prepared.length &&
          chunk.length < limit &&
          sameColumns(prepared[i].columns, columns)
        ) {
          chunk.push(prepared[i++]);
        }
        const envelopes = seals ? await seals.take(chunk.length) : null;
        const { names, values } = chunkValues(table, chunk, envelopes);
        const statement = tx.execute(upsertSql(table, names, chunk.length), values);
        statement.catch(() => undefined);
        sent.push(statement);
      }
    } finally {
      // Whatever stopped the loop, the statements already sent are answered before the
      // transaction ends; the first failure among them is the write's.
      await Promise.allSettled(sent);
    }
    // A key that folds its text was checked above, naming its record; any other key's words
    // name no value.
    await Promise.all(sent).catch((err: unknown) => {
      throw queue ? inWords(table, prepared[0].record, err) : err;
    });
    if (queue) {
      for (const p of prepared) {
        await recordChange(ctx, tx, store, String(p.record.id), 'update', p.record, p.base);
      }
    }
    return true as const;
  });
}

export async function remove(ctx: DbContext, store: string, id: string): Promise<void> {
  const table = ctx.stores.objectOf(store);
  await ctx.transaction(async (tx) => {
    await recordChange(ctx, tx, store, id, 'delete', null, null);
    await tx.execute(`DELETE FROM ${table} WHERE id = ?`, [id]);
  });
}

export async function clearDirty(
  ctx: DbContext,
  store: string,
  ids: string[] | null | undefined,
): Promise<void> {
  const table = ctx.stores.objectOf(store);
  if (!ids || !ids.length) return;
  await ctx
    .sql()
    .execute(
      `UPDATE ${table} SET is_dirty = 0 WHERE id IN (${ids.map(() => '?').join(', ')})`,
      ids,
    );
}

export async function deleteRows(ctx: DbContext, store: string, ids: string[]): Promise<void> {
  const table = ctx.stores.objectOf(store);
  await ctx
    .sql()
    .execute(`DELETE FROM ${table} WHERE id IN (${ids.map(() => '?').join(', ')})`, ids);
}
