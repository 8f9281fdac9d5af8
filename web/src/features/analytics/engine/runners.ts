// The two ways a section reads the local copy. A query that fails (a table an older database
// lacks, a malformed value) must not blank the whole page, so outside strict mode it counts as
// no rows and leaves a warning for the developer.
import type { Row } from '@/db';
import type { AnalyticsDb } from './types';

interface RunnerContext {
  db: AnalyticsDb | null;
  strict?: boolean;
}

const LOG_PREFIX = '[schoolAnalytics]';

function reportFailure(error: unknown) {
  const message = error instanceof Error ? error.message : error;
  console.warn(`${LOG_PREFIX} query failed:`, message);
}

export async function selectRows<T = Row>(
  context: RunnerContext,
  sql: string,
  params: readonly unknown[] = [],
): Promise<T[]> {
  if (!context.db) return [];
  try {
    const rows = await context.db.select<T>(sql, params);
    return rows ?? [];
  } catch (error) {
    if (context.strict) throw error;
    reportFailure(error);
    return [];
  }
}

/** The first row, or an empty object: aggregates of an empty table then read as missing. */
export async function selectOne<T = Row>(
  context: RunnerContext,
  sql: string,
  params: readonly unknown[] = [],
): Promise<Partial<T>> {
  const rows = await selectRows<T>(context, sql, params);
  return rows[0] ?? {};
}

// Column lists per handle: a new database (another sign-in) gets a fresh reading, and a handle
// that is gone takes its entries with it.
const columnCache = new WeakMap<AnalyticsDb, Map<string, Promise<ReadonlySet<string>>>>();

const quotedName = (name: string) => `"${name.replace(/"/g, '""')}"`;

/**
 * The table's column names, read once per handle. Report tables of older databases differ, so
 * sections ask before naming a column. A failed reading is not kept, so the next run asks again.
 */
export function tableColumns(context: RunnerContext, table: string): Promise<ReadonlySet<string>> {
  const db = context.db;
  if (!db) return Promise.resolve(new Set());
  let tables = columnCache.get(db);
  if (!tables) {
    tables = new Map();
    columnCache.set(db, tables);
  }
  const known = tables.get(table);
  if (known) return known;
  const cache = tables;
  const reading = db
    .select<{ name: string }>(`PRAGMA table_info(${quotedName(table)})`)
    .then((rows) => new Set((rows ?? []).map((r) => String(r.name))) as ReadonlySet<string>)
    .catch((error: unknown) => {
      cache.delete(table);
      reportFailure(error);
      return new Set<string>() as ReadonlySet<string>;
    });
  cache.set(table, reading);
  return reading;
}
