// A pulled record the local table refuses because a row here holds the same unique value (an
// admission number, say): when that row is a record created here under a temporary id, and its
// create went to the server, the two are one record whose server id never reached this computer.
import type { DbContext } from './context';
import { isTempId } from './queueRules';
import { recordToRow, type DbRecord } from './rowMapping';

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

interface IndexListRow {
  name: string;
  unique: number;
  origin: string;
}

/** The temporary id of the row here that is the pulled `record` itself, or null. */
export async function tempTwinOf(
  ctx: DbContext,
  store: string,
  record: DbRecord,
): Promise<string | null> {
  const table = ctx.stores.objectOf(store);
  if (!SAFE_NAME.test(table) || record.id == null) return null;
  const sql = ctx.sql();
  const row = recordToRow(table, record);
  const indexes = await sql.select<IndexListRow>(`PRAGMA index_list(${table})`);
  for (const index of indexes) {
    if (!index.unique || index.origin === 'pk' || !SAFE_NAME.test(index.name)) continue;
    const columns = (await sql.select<{ name: string | null }>(`PRAGMA index_info(${index.name})`))
      .map((c) => c.name)
      .filter((c): c is string => !!c && SAFE_NAME.test(c));
    if (!columns.length || columns.some((c) => row[c] === undefined || row[c] === null)) continue;
    const holders = await sql.select<{ id: string }>(
      `SELECT id FROM ${table} WHERE ${columns.map((c) => `${c} = ?`).join(' AND ')} AND id <> ?`,
      [...columns.map((c) => row[c]), String(record.id)],
    );
    for (const { id } of holders) {
      if (!isTempId(id)) continue;
      // A create never sent is a record of its own that merely shares the value: the server
      // decides between the two when it arrives.
      const sent = await sql.select(
        `SELECT 1 AS x FROM sync_log WHERE store_name = ? AND record_id = ?
           AND COALESCE(sent_count, 0) > 0 LIMIT 1`,
        [store, id],
      );
      if (sent.length) return id;
    }
  }
  return null;
}
