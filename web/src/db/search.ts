// Search pages: full-text prefix search ranked by the search table, or LIKE over given columns
// where a store has no search table. The filter limits both the rows and the counts.
import { isEncryptedStore, type RecordContext } from './recordContext';
import { objectOf } from './stores';
import type { Row } from './rowMapping';
import { readRecords, readable } from './recordCodec';
import { ftsQuery, likePattern, searchWords } from './searchQuery';
import { getPage, whereOf, type PageResult } from './reads';
import type { SqlFilter } from './storeFilter';
import { checkColumns } from './columns';

async function tableExists(ctx: RecordContext, name: string): Promise<boolean> {
  try {
    const rows = await ctx
      .sql()
      .select("SELECT 1 AS x FROM sqlite_master WHERE type = 'table' AND name = ?", [name]);
    return rows.length > 0;
  } catch {
    return false;
  }
}

const empty = (total = 0): PageResult => ({ items: [], total, hasMore: false });

export async function searchPage(
  ctx: RecordContext,
  store: string,
  text: string,
  fallbackFields: string[] = [],
  limit = 20,
  offset = 0,
  searchStore?: string | null,
  filter?: SqlFilter | null,
): Promise<PageResult> {
  const object = objectOf(store);
  if (isEncryptedStore(ctx, store)) ctx.keys.requireKey();
  const trimmed = (text ?? '').trim();
  if (!trimmed) return getPage(ctx, store, limit, offset, filter);
  const fts = `${objectOf(searchStore || store)}_fts`;
  const { where, params } = whereOf(filter);
  const sql = ctx.sql();

  if (await tableExists(ctx, fts)) {
    if (!searchWords(trimmed).length) return empty();
    const query = ftsQuery(trimmed);
    // The filter applies to the store's rows inside the sub-select, where its bare column
    // names cannot collide with the search table's.
    const from = `(SELECT id, rank FROM ${fts} WHERE ${fts} MATCH ?) AS m JOIN (SELECT * FROM ${object}${where}) AS o ON o.id = m.id`;
    const [{ n: total }] = await sql.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${from}`, [
      query,
      ...params,
    ]);
    if (total === 0 || offset >= total) return empty(total);
    const rows = await sql.select<Row>(`SELECT o.* FROM ${from} ORDER BY m.rank LIMIT ? OFFSET ?`, [
      query,
      ...params,
      limit,
      offset,
    ]);
    const items = readable(await readRecords(ctx, store, rows));
    return { items, total, hasMore: offset + rows.length < total };
  }

  if (!fallbackFields.length) {
    ctx.log(`[DB] searchPage("${store}"): no FTS table and no fallback fields — returning empty`);
    return empty();
  }
  await checkColumns(ctx, object, fallbackFields, 'search field');
  const pattern = likePattern(trimmed);
  const like = fallbackFields.map((f) => `${f} LIKE ?`).join(' OR ');
  const condition = where ? `${where} AND (${like})` : ` WHERE (${like})`;
  const values = [...params, ...fallbackFields.map(() => pattern)];
  const [{ n: total }] = await sql.select<{ n: number }>(
    `SELECT COUNT(*) AS n FROM ${object}${condition}`,
    values,
  );
  if (total === 0 || offset >= total) return empty(total);
  const rows = await sql.select<Row>(
    `SELECT * FROM ${object}${condition} ORDER BY updated_at DESC LIMIT ? OFFSET ?`,
    [...values, limit, offset],
  );
  const items = readable(await readRecords(ctx, store, rows));
  return { items, total, hasMore: offset + rows.length < total };
}
