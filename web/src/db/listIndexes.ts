// Indexes for the lists: every page is read newest first, most of them for one school. Without
// an index on that order each page sorts the whole table, so a large store answers a page of
// 50 in the time of a full sort. Created on every table that has the columns, in one
// transaction, so a database of any age gets them at its next open.
import { quoteIdentifier, type SqlHandle } from './connection';

const SKIPPED = /^(sqlite_|_)|(_fts|_fts_(content|data|idx|docsize|config))$/;

/** The list indexes a table with `columns` gets: [index name, indexed columns]. */
export function listIndexesOf(table: string, columns: readonly string[]): [string, string][] {
  if (SKIPPED.test(table) || !columns.includes('updated_at')) return [];
  const indexes: [string, string][] = [[`idx_${table}_updated_at`, 'updated_at']];
  if (columns.includes('school_id')) {
    indexes.push([`idx_${table}_school_updated_at`, 'school_id, updated_at']);
  }
  return indexes;
}

export async function createListIndexes(db: SqlHandle): Promise<void> {
  const tables = await db.select<{ name: string }>(
    "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
  );
  await db.execute('BEGIN IMMEDIATE');
  try {
    for (const { name } of tables) {
      const columns = await db.select<{ name: string }>(
        `PRAGMA table_info(${quoteIdentifier(name)})`,
      );
      for (const [index, on] of listIndexesOf(
        name,
        columns.map((c) => c.name),
      )) {
        await db.execute(
          `CREATE INDEX IF NOT EXISTS ${quoteIdentifier(index)} ON ${quoteIdentifier(name)}(${on})`,
        );
      }
    }
    await db.execute('COMMIT');
  } catch (error) {
    await db.execute('ROLLBACK').catch(() => undefined);
    throw error;
  }
}
