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

/**
 * The schema as it behaves, not as its text reads: each table by its columns (a table made with
 * all its columns and one grown by ALTER TABLE are the same table), every other object by its
 * SQL. Two equal shapes are one schema.
 */
export async function schemaShape(db: SqlHandle): Promise<string[]> {
  const columns = await db.select<Record<string, unknown>>(
    `SELECT m.name AS t, p.cid, p.name, p.type, p."notnull" AS nn, p.dflt_value AS dflt, p.pk, p.hidden
     FROM sqlite_master m JOIN pragma_table_xinfo(m.name) p
     WHERE m.type = 'table' AND m.sql NOT LIKE 'CREATE VIRTUAL TABLE%' ORDER BY m.name, p.cid`,
  );
  const others = await db.select<{ type: string; name: string; sql: string | null }>(
    "SELECT type, name, sql FROM sqlite_master WHERE type <> 'table' OR sql LIKE 'CREATE VIRTUAL TABLE%' ORDER BY type, name",
  );
  return [
    ...columns.map(
      (c) =>
        `column ${c.t}.${c.name} ${c.type} nn=${c.nn} dflt=${c.dflt} pk=${c.pk} h=${c.hidden} #${c.cid}`,
    ),
    ...others.map((o) => `${o.type} ${o.name}: ${o.sql ?? ''}`),
  ];
}
