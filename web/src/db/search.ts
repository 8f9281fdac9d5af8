// Search pages: full-text prefix search ranked by the search table, or LIKE over given columns
// where a store has no search table. The filter limits both the rows and the counts.
import { isEncryptedStore, type DbContext } from './context';
import { cleanSearchText, ftsQuery, likePattern, searchWords } from './searchQuery';
import { countThenPage, defaultOrder, getPage, whereOf, type PageResult } from './reads';
import type { SqlFilter } from './storeFilter';
import { checkColumns } from './columns';

async function tableExists(ctx: DbContext, name: string): Promise<boolean> {
  try {
    const rows = await ctx
      .sql()
      .select("SELECT 1 AS x FROM sqlite_master WHERE type = 'table' AND name = ?", [name]);
    return rows.length > 0;
  } catch {
    return false;
  }
}

export async function searchPage(
  ctx: DbContext,
  store: string,
  text: string,
  fallbackFields: string[] = [],
  limit = 20,
  offset = 0,
  searchStore?: string | null,
  filter?: SqlFilter | null,
): Promise<PageResult> {
  const object = ctx.stores.objectOf(store);
  if (isEncryptedStore(ctx, store)) ctx.keys.requireKey();
  const trimmed = cleanSearchText(text ?? '').trim();
  if (!trimmed) return getPage(ctx, store, limit, offset, filter);
  const fts = `${ctx.stores.objectOf(searchStore || store)}_fts`;
  const { where, params } = whereOf(filter);

  if (await tableExists(ctx, fts)) {
    if (!searchWords(trimmed).length) return { items: [], total: 0, hasMore: false };
    // The filter applies to the store's rows inside the sub-select, where its bare column
    // names cannot collide with the search table's.
    return countThenPage(ctx, store, {
      from: `(SELECT id, rank FROM ${fts} WHERE ${fts} MATCH ?) AS m JOIN (SELECT * FROM ${object}${where}) AS o ON o.id = m.id`,
      params: [ftsQuery(trimmed), ...params],
      order: () => 'm.rank',
      columns: 'o.*',
      limit,
      offset,
    });
  }

  if (!fallbackFields.length) {
    ctx.log(`[DB] searchPage("${store}"): no FTS table and no fallback fields — returning empty`);
    return { items: [], total: 0, hasMore: false };
  }
  await checkColumns(ctx, object, fallbackFields, 'search field');
  const like = fallbackFields.map((f) => `${f} LIKE ?`).join(' OR ');
  return countThenPage(ctx, store, {
    from: `${object}${where ? `${where} AND (${like})` : ` WHERE (${like})`}`,
    params: [...params, ...fallbackFields.map(() => likePattern(trimmed))],
    order: () => defaultOrder(ctx, object),
    limit,
    offset,
  });
}
