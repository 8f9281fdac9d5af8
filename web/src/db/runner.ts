import { errorMessage, sqliteCode, type SqlHandle } from './connection';
import type { DbLogger } from './context';
import { splitStatements } from './splitter';

const SQLITE_SCHEMA = 17;

// What an idempotent script is expected to meet on a file that already has the object, or on a
// file of an earlier form that lacks what an IF NOT EXISTS statement refers to.
function isTolerated(statement: string, error: unknown): boolean {
  const message = errorMessage(error);
  if (message.includes('already exists') || message.includes('duplicate column name')) return true;
  if (
    statement.includes('IF NOT EXISTS') &&
    (message.includes('no such table') || message.includes('no such column'))
  ) {
    return true;
  }
  return sqliteCode(error) === SQLITE_SCHEMA;
}

/**
 * Runs a schema script statement by statement. A statement that fails is logged (unless its
 * failure is expected) and skipped: the script never stops part way. PRAGMAs are left to the
 * host, which opens every database in write-ahead-log mode.
 */
export async function runSchemaScript(
  db: SqlHandle,
  script: string,
  logger: DbLogger,
): Promise<void> {
  for (const statement of splitStatements(script)) {
    if (statement.trimStart().toUpperCase().startsWith('PRAGMA')) continue;
    try {
      await db.execute(`${statement};`);
    } catch (error) {
      if (isTolerated(statement, error)) continue;
      logger.warn(`[DB] init statement failed: ${errorMessage(error)}\n${statement.slice(0, 120)}`);
    }
  }
}
