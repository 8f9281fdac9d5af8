// Column lists of tables and views, read from the catalogue and remembered for the page's life.
// Names that reach SQL text (filter fields, orders, search fields) are checked against them.
import type { DbContext } from './context';
import type { Sql } from './connection';

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

async function readColumns(sql: Sql, object: string): Promise<ReadonlySet<string>> {
  if (!SAFE_NAME.test(object)) return new Set();
  const rows = await sql.select<{ name: string }>(`PRAGMA table_info(${object})`);
  return new Set(rows.map((r) => r.name));
}

/** The columns of a table or view; an empty set when the list cannot be read. */
export async function columnsOf(
  ctx: DbContext,
  object: string,
  sql: Sql = ctx.sql(),
): Promise<ReadonlySet<string>> {
  const cached = ctx.caches.columns.get(object);
  if (cached && cached.size) return cached;
  let cols: ReadonlySet<string>;
  try {
    cols = await readColumns(sql, object);
  } catch {
    cols = new Set();
  }
  if (cols.size) ctx.caches.columns.set(object, cols);
  return cols;
}

/** Columns, read again once when `name` is missing (a column added since the last read). */
export async function hasColumn(
  ctx: DbContext,
  object: string,
  name: string,
  sql: Sql = ctx.sql(),
): Promise<boolean> {
  if ((await columnsOf(ctx, object, sql)).has(name)) return true;
  ctx.caches.columns.delete(object);
  return (await columnsOf(ctx, object, sql)).has(name);
}

export async function checkColumns(
  ctx: DbContext,
  object: string,
  names: readonly string[],
  what: string,
): Promise<void> {
  for (const name of names) {
    if (!SAFE_NAME.test(name) || !(await hasColumn(ctx, object, name))) {
      throw new Error(`[DB] Invalid ${what} "${name}" on table "${object}"`);
    }
  }
}
