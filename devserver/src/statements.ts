import type { Statement } from 'better-sqlite3';
import type { Db } from './db.js';

// Statements run on every request are prepared once per database: preparing one costs more
// than running it.
const kept = new WeakMap<Db, Map<string, Statement>>();

/** The database's statement for this SQL, prepared on first use. */
export function prepared(db: Db, sql: string): Statement {
  let statements = kept.get(db);
  if (!statements) kept.set(db, (statements = new Map()));
  let statement = statements.get(sql);
  if (!statement) {
    statement = db.prepare(sql);
    statements.set(sql, statement);
  }
  return statement;
}
