// A database service of its own for each test, over the real SQL plugin (build/sqlbridge), with
// its log lines collected instead of printed.

import { composeDb, type Db, type DbOptions } from '../src/db';
import { createDbContext, type DbContext } from '../src/db/context';
import { loadDatabase, type SqlHandle } from '../src/db/connection';
import { installSqlBridge, type SqlBridge, type StartOptions } from './sqlbridge';

export interface TestDb {
  readonly bridge: SqlBridge;
  readonly db: Db;
  /** The state the service shares between its modules. */
  readonly ctx: DbContext;
  readonly logs: string[];
  /** How many times the service asked the host to load a database. */
  readonly loads: () => number;
  /** A raw handle to a database file, for fixtures the service must not shape. */
  raw(name: string): Promise<SqlHandle>;
  stop(): Promise<void>;
}

export async function startTestDb(
  options: DbOptions = {},
  bridgeOptions: StartOptions = {},
): Promise<TestDb> {
  const bridge = await installSqlBridge(bridgeOptions);
  const logs: string[] = [];
  let loads = 0;
  const ctx = createDbContext({
    logger: { warn: (message) => logs.push(message) },
    load: (connection) => {
      loads += 1;
      return loadDatabase(connection);
    },
    ...options,
  });
  const db = composeDb(ctx);
  return {
    bridge,
    db,
    ctx,
    logs,
    loads: () => loads,
    raw: (name) => loadDatabase(`sqlite:${name}.db`),
    stop: () => bridge.stop(),
  };
}

/** Every schema object by type and name, with its SQL: two equal catalogues are one schema. */
export async function catalogue(db: SqlHandle): Promise<string[]> {
  const rows = await db.select<{ type: string; name: string; sql: string | null }>(
    'SELECT type, name, sql FROM sqlite_master ORDER BY type, name',
  );
  return rows.map((r) => `${r.type} ${r.name}: ${r.sql ?? ''}`);
}

export async function countObjects(db: SqlHandle) {
  const one = async (where: string) =>
    Number(
      (await db.select<{ n: number }>(`SELECT COUNT(*) AS n FROM sqlite_master WHERE ${where}`))[0]
        .n,
    );
  return {
    tables: await one(
      "type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE '%\\_fts%' ESCAPE '\\'",
    ),
    views: await one("type = 'view'"),
    searchTables: await one("type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"),
    triggers: await one("type = 'trigger'"),
    indexes: await one("type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\'"),
  };
}
