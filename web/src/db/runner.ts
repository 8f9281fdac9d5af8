import {
  batchError,
  sqliteCode,
  type BatchOutcome,
  type BatchStatement,
  type Sql,
} from './connection';
import type { DbLogger } from './context';
import { splitStatements } from './splitter';

const SQLITE_SCHEMA = 17;

// What an idempotent script is expected to meet on a file that already has the object, or on a
// file of an earlier form that lacks what an IF NOT EXISTS statement refers to.
function isTolerated(statement: string, error: string): boolean {
  if (error.includes('already exists') || error.includes('duplicate column name')) return true;
  if (
    statement.includes('IF NOT EXISTS') &&
    (error.includes('no such table') || error.includes('no such column'))
  ) {
    return true;
  }
  return sqliteCode(error) === SQLITE_SCHEMA;
}

/**
 * The statements of a schema script as they are run: PRAGMAs are left to the host, which opens
 * every database in write-ahead-log mode.
 */
export function scriptStatements(script: string): string[] {
  return splitStatements(script).filter((s) => !s.trimStart().toUpperCase().startsWith('PRAGMA'));
}

export interface SchemaRun {
  /** Whether every statement that failed failed as the script expects on some file. */
  readonly clean: boolean;
  /** The outcomes of the statements run after the script, in order. */
  readonly after: readonly BatchOutcome[];
}

/**
 * Runs schema statements, and then `after`, in one transaction and one call. A statement that
 * fails is logged (unless its failure is expected) and skipped: the script never stops part way.
 */
export async function runSchemaStatements(
  db: Sql,
  statements: readonly string[],
  logger: DbLogger,
  after: readonly BatchStatement[] = [],
): Promise<SchemaRun> {
  const outcomes = await db.executeBatch(
    [...statements.map((query) => ({ query: `${query};` })), ...after],
    'tolerant',
  );
  let clean = true;
  statements.forEach((statement, i) => {
    const error = batchError(outcomes[i]);
    if (error === null || isTolerated(statement, error)) return;
    clean = false;
    logger.warn(`[DB] init statement failed: ${error}\n${statement.slice(0, 120)}`);
  });
  return { clean, after: outcomes.slice(statements.length) };
}

/** The failure of a statement run after the script, as text, or null. */
export function failureOf(outcome: BatchOutcome | undefined): string | null {
  if (!outcome) return 'no outcome';
  return batchError(outcome);
}
