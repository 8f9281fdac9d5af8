// A fresh `DB` service per test on the real SQL plugin (build/sqlbridge), opened with the real
// schema. `sql` inspects the file directly, past the service; `statements` records every
// statement the service sends, in order.
import { installSqlBridge, type SqlBridge } from './sqlbridge';
import { composeDb, type Db } from '../src/db';
import { createDbContext, type DbContext } from '../src/db/context';
import { loadDatabase, type SqlHandle } from '../src/db/connection';
import type { Clock } from '../src/db/clock';

type Row = Record<string, unknown>;

export interface TestDb {
  db: Db;
  /** The state the service shares between its modules. */
  ctx: DbContext;
  sql(query: string, values?: unknown[]): Promise<Row[]>;
  statements: string[];
  logs: string[];
  bridge: SqlBridge;
  close(): Promise<void>;
}

/** Awaited after each statement the service sends has been answered, before the answer returns. */
export type StatementHook = (query: string) => Promise<void> | void;

function recording(inner: SqlHandle, statements: string[], after?: StatementHook): SqlHandle {
  const answered = async <T>(query: string, answer: Promise<T>): Promise<T> => {
    const result = await answer;
    await after?.(query);
    return result;
  };
  return {
    path: inner.path,
    execute(query, values) {
      statements.push(query);
      return answered(query, inner.execute(query, values));
    },
    select(query, values) {
      statements.push(query);
      return answered(query, inner.select(query, values));
    },
    async executeBatch(batch, mode) {
      for (const { query } of batch) statements.push(query);
      const outcomes = await inner.executeBatch(batch, mode);
      for (const { query } of batch) await after?.(query);
      return outcomes;
    },
    close: (name) => inner.close(name),
  };
}

export async function openTestDb(
  options: {
    encryptedStores?: string[];
    clock?: Clock;
    dbName?: string;
    afterStatement?: StatementHook;
  } = {},
): Promise<TestDb> {
  const bridge = await installSqlBridge();
  const statements: string[] = [];
  const logs: string[] = [];
  let direct: SqlHandle | null = null;
  const ctx = createDbContext({
    logger: { warn: (m) => logs.push(m) },
    clock: options.clock,
    load: async (connection) => {
      direct = await loadDatabase(connection);
      return recording(direct, statements, options.afterStatement);
    },
  });
  const db = composeDb(ctx);
  await db.init({
    dbName: options.dbName ?? 'test',
    encryptedStores: options.encryptedStores ?? [],
  });
  statements.length = 0;
  return {
    db,
    ctx,
    statements,
    logs,
    bridge,
    async sql(query, values = []) {
      if (/^\s*(SELECT|PRAGMA)/i.test(query)) return direct!.select(query, values as never);
      await direct!.execute(query, values as never);
      return [];
    },
    async close() {
      db.clearSession();
      await bridge.stop();
    },
  };
}
