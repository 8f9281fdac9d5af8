// Reads: one record, several, all, by a key column, and pages with a filter.
import { isEncryptedStore, type DbContext } from './context';
import { GET_BY_FIELD_COLUMNS } from './stores';
import type { DbRecord, Row } from './rowMapping';
import {
  readRecord,
  readRecords,
  readable,
  isUndecryptable,
  type Undecryptable,
} from './recordCodec';
import { sqlValue, type SqlFilter } from './storeFilter';
import { columnsOf, hasColumn } from './columns';
import { MAX_BOUND_VALUES } from './writes';

export interface PageResult {
  items: DbRecord[];
  total: number;
  hasMore: boolean;
}

const ORDER = /^([a-z_][a-z0-9_]*)\s+(asc|desc)$/i;

/**
 * Newest first; an object without `updated_at` (a view of figures per student) reads in the
 * order of its first column, which is stable from one read to the next.
 */
export async function defaultOrder(ctx: DbContext, object: string): Promise<string> {
  if (await hasColumn(ctx, object, 'updated_at')) return 'updated_at DESC';
  const [first] = await columnsOf(ctx, object);
  return first ? `${first} ASC` : 'updated_at DESC';
}

/** A checked ORDER BY text: "<column> ASC|DESC" naming a column of the object, else the default. */
export async function orderBy(ctx: DbContext, object: string, order: unknown): Promise<string> {
  const m = typeof order === 'string' ? ORDER.exec(order.trim()) : null;
  if (!m || !/^[a-z_]/.test(m[1]) || m[1] !== m[1].toLowerCase()) {
    return defaultOrder(ctx, object);
  }
  if (!(await hasColumn(ctx, object, m[1]))) {
    throw new Error(`[DB] Invalid order column "${m[1]}" on table "${object}"`);
  }
  return `${m[1]} ${m[2].toUpperCase()}`;
}

export function whereOf(filter: SqlFilter | null | undefined): {
  where: string;
  params: unknown[];
} {
  if (!filter || typeof filter.clause !== 'string' || !filter.clause.trim()) {
    return { where: '', params: [] };
  }
  return { where: ` WHERE (${filter.clause})`, params: (filter.params ?? []).map(sqlValue) };
}

/** Fails with the lock error when the store is encrypted and no key is held. */
export function requireKeyForList(ctx: DbContext, store: string): void {
  if (isEncryptedStore(ctx, store)) ctx.keys.requireKey();
}

export async function get(
  ctx: DbContext,
  store: string,
  id: unknown,
): Promise<DbRecord | Undecryptable | null | undefined> {
  const object = ctx.stores.objectOf(store);
  const rows = await ctx.sql().select<Row>(`SELECT * FROM ${object} WHERE id = ?`, [id]);
  if (!rows.length) return null;
  return readRecord(ctx, store, rows[0]);
}

export async function getMany(
  ctx: DbContext,
  store: string,
  ids: unknown[] | null | undefined,
): Promise<DbRecord[]> {
  const object = ctx.stores.objectOf(store);
  if (!ids || !ids.length) return [];
  const rows = await ctx
    .sql()
    .select<Row>(`SELECT * FROM ${object} WHERE id IN (${ids.map(() => '?').join(', ')})`, ids);
  const byId = new Map<unknown, DbRecord>();
  for (const r of await readRecords(ctx, store, rows)) {
    if (r && !isUndecryptable(r)) byId.set(r.id, r);
  }
  return ids.filter((id) => byId.has(id)).map((id) => byId.get(id)!);
}

/**
 * The records of `ids` as a pull weighs them against the server's copies. A record with no
 * change waiting to be sent is answered by its row's stamps alone (id, update time, and version
 * where the table keeps one): that is all the merge asks of a clean record, and a pass's pull
 * mostly brings back the records its push just sent, so their envelopes are neither read nor
 * opened. A record with changes here, or whose envelope is partial, is read whole as `getMany`
 * reads it.
 */
export async function getForMerge(
  ctx: DbContext,
  store: string,
  ids: unknown[] | null | undefined,
): Promise<DbRecord[]> {
  if (!ids || !ids.length) return [];
  const byId = await forMerge(ctx, store, ids);
  return ids.filter((id) => byId.has(id)).map((id) => byId.get(id)!);
}

/** Every record of the store as `getForMerge` answers it, in no particular order. */
export async function getAllForMerge(ctx: DbContext, store: string): Promise<DbRecord[]> {
  return [...(await forMerge(ctx, store, null)).values()];
}

/** The merge's view of the records of `ids`, or of every record (null), by id. */
async function forMerge(
  ctx: DbContext,
  store: string,
  ids: unknown[] | null,
): Promise<Map<unknown, DbRecord>> {
  const object = ctx.stores.objectOf(store);
  const columns = await columnsOf(ctx, object);
  const byId = new Map<unknown, DbRecord>();
  if (!columns.has('is_dirty') || !columns.has('updated_at')) {
    for (const r of ids ? await getMany(ctx, store, ids) : await getAll(ctx, store))
      byId.set(r.id, r);
    return byId;
  }
  const version = columns.has('version');
  const sealed = isEncryptedStore(ctx, store);
  const rows = await ctx.sql().select<Row>(
    `SELECT id, is_dirty, updated_at${version ? ', version' : ''}` +
      // Whole envelope or none: a partial one reads as no record at all.
      (sealed
        ? ', (enc_payload IS NULL) = (dek_iv IS NULL) AND (dek_iv IS NULL) = (dek_cipher IS NULL) AS sound'
        : '') +
      ` FROM ${object}` +
      (ids ? ` WHERE id IN (${ids.map(() => '?').join(', ')})` : ''),
    ids ?? [],
  );
  const unsent: unknown[] = [];
  for (const row of rows) {
    if (row.is_dirty || (sealed && !row.sound)) {
      unsent.push(row.id);
      continue;
    }
    const stamps: DbRecord = { id: row.id, updatedAt: row.updated_at, isDirty: false };
    if (version) stamps.version = row.version;
    byId.set(row.id, stamps);
  }
  // In slices: a whole store may hold more unsent records than one statement can bind.
  for (let at = 0; at < unsent.length; at += MAX_BOUND_VALUES)
    for (const r of await getMany(ctx, store, unsent.slice(at, at + MAX_BOUND_VALUES)))
      byId.set(r.id, r);
  return byId;
}

export async function getAll(ctx: DbContext, store: string, order?: string): Promise<DbRecord[]> {
  const object = ctx.stores.objectOf(store);
  requireKeyForList(ctx, store);
  const rows = await ctx
    .sql()
    .select<Row>(`SELECT * FROM ${object} ORDER BY ${await orderBy(ctx, object, order)}`);
  return readable(await readRecords(ctx, store, rows));
}

export async function getByField(
  ctx: DbContext,
  store: string,
  column: string,
  value: unknown,
): Promise<DbRecord[]> {
  const object = ctx.stores.objectOf(store);
  if (!GET_BY_FIELD_COLUMNS.has(column)) {
    throw new Error(`[DB] Invalid column for getByField: "${column}" on table "${object}"`);
  }
  if (value === null || value === undefined) return [];
  const rows = await ctx
    .sql()
    .select<Row>(
      `SELECT * FROM ${object} WHERE ${column} = ? ORDER BY ${await defaultOrder(ctx, object)}`,
      [sqlValue(value)],
    );
  return readable(await readRecords(ctx, store, rows));
}

/**
 * One page of the rows `from` names (a FROM clause with its conditions, values in `params`):
 * counted first, and the rows read only when the offset falls inside the count. `order` is
 * asked for only then.
 */
export async function countThenPage(
  ctx: DbContext,
  store: string,
  page: {
    from: string;
    params: readonly unknown[];
    order: () => Promise<string> | string;
    limit: number;
    offset: number;
    columns?: string;
  },
): Promise<PageResult> {
  const { from, params, limit, offset } = page;
  const sql = ctx.sql();
  const [{ n: total }] = await sql.select<{ n: number }>(
    `SELECT COUNT(*) AS n FROM ${from}`,
    params,
  );
  if (total === 0 || offset >= total) return { items: [], total, hasMore: false };
  const rows = await sql.select<Row>(
    `SELECT ${page.columns ?? '*'} FROM ${from} ORDER BY ${await page.order()} LIMIT ? OFFSET ?`,
    [...params, limit, offset],
  );
  const items = readable(await readRecords(ctx, store, rows));
  return { items, total, hasMore: offset + rows.length < total };
}

export async function getPage(
  ctx: DbContext,
  store: string,
  limit = 20,
  offset = 0,
  filter?: SqlFilter | null,
  order?: string,
): Promise<PageResult> {
  const object = ctx.stores.objectOf(store);
  requireKeyForList(ctx, store);
  const { where, params } = whereOf(filter);
  return countThenPage(ctx, store, {
    from: `${object}${where}`,
    params,
    order: () => orderBy(ctx, object, order),
    limit,
    offset,
  });
}
