import { errorMessage, quoteIdentifier, type SqlHandle } from './connection';
import type { DbContext } from './context';
import { oneTimeMigrations, runOneTimeMigrations } from './migrations';
import { runSchemaScript } from './runner';
import { SCHEMA_SCRIPT } from './schema/script';
import { SENSITIVE_COLUMNS } from './stores';

const DEFAULT_DB_NAME = 'tarven';
export const DB_BUSY = 'The database is busy. Try the backup again in a moment.';

// The name becomes a file name in the configuration directory.
const DB_NAME = /^[A-Za-z0-9_-]+$/;

export interface InitOptions {
  dbName?: string;
  encryptedStores?: readonly string[];
}

async function readKeyVersion(db: SqlHandle): Promise<number> {
  const rows = await db.select<{ value: string | null }>(
    "SELECT value FROM _meta WHERE key = 'kek_version';",
  );
  const version =
    rows.length > 0 && rows[0].value !== null ? parseInt(String(rows[0].value), 10) : NaN;
  return Number.isNaN(version) ? 1 : version;
}

async function ensureSchemaVersion(db: SqlHandle): Promise<void> {
  const rows = await db.select<{ value: string | null }>(
    "SELECT value FROM _meta WHERE key = 'schema_version';",
  );
  const version =
    rows.length > 0 && rows[0].value !== null ? parseInt(String(rows[0].value), 10) : NaN;
  if (Number.isNaN(version) || version < 1) {
    await db.execute("INSERT OR REPLACE INTO _meta (key, value) VALUES ('schema_version', '1');");
  }
}

async function open(
  ctx: DbContext,
  dbName: string,
  encryptedStores: readonly string[],
): Promise<SqlHandle> {
  ctx.encryptedStores = new Set(encryptedStores);
  ctx.caches.opened.clear();
  const db = await ctx.load(`sqlite:${dbName}.db`);
  ctx.handle = db;
  await runSchemaScript(db, SCHEMA_SCRIPT, ctx.logger);
  ctx.keyVersion = await readKeyVersion(db);
  const migrations = oneTimeMigrations({
    logger: ctx.logger,
    sensitiveColumns: SENSITIVE_COLUMNS,
  });
  await runOneTimeMigrations(db, dbName, migrations, ctx.logger, () => new Date(ctx.clock.now()));
  await ensureSchemaVersion(db);
  try {
    // A change that was being sent when the page went away was never confirmed.
    await db.execute("UPDATE sync_log SET status = 'pending' WHERE status = 'syncing';");
  } catch (error) {
    ctx.logger.warn(`[DB] resetting interrupted changes failed: ${errorMessage(error)}`);
  }
  return db;
}

async function dropEverything(ctx: DbContext): Promise<void> {
  const db = ctx.sql();
  const objects = await db.select<{ name: string; type: string }>(
    "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
  );
  for (const type of ['view', 'table']) {
    for (const object of objects.filter((o) => o.type === type)) {
      await db.execute(`DROP ${type.toUpperCase()} IF EXISTS ${quoteIdentifier(object.name)};`);
    }
  }
  ctx.keyVersion = 1;
}

export function lifecycleOperations(ctx: DbContext) {
  // A wipe is many statements long; an open meanwhile would build tables the wipe then drops.
  let wiping: Promise<void> | null = null;
  return {
    /** Opens (or opens again) a database; callers of one name at once share one open. */
    init(options: InitOptions = {}): Promise<SqlHandle> {
      const dbName = options.dbName ?? DEFAULT_DB_NAME;
      if (ctx.opening?.name === dbName) return ctx.opening.result;
      if (!DB_NAME.test(dbName)) {
        return Promise.reject(new Error(`Invalid database name: "${dbName}"`));
      }
      const encryptedStores = options.encryptedStores ?? [];
      const result = wiping
        ? wiping.then(
            () => open(ctx, dbName, encryptedStores),
            () => open(ctx, dbName, encryptedStores),
          )
        : open(ctx, dbName, encryptedStores);
      const entry = { name: dbName, result };
      ctx.opening = entry;
      const settle = (): void => {
        if (ctx.opening === entry) ctx.opening = null;
      };
      result.then(settle, settle);
      return result;
    },

    async close(): Promise<void> {
      const db = ctx.handle;
      if (!db) return;
      await db.close();
      ctx.handle = null;
      ctx.opening = null;
    },

    /** Folds the write-ahead log into the database file (before the file is copied). */
    async checkpoint(): Promise<void> {
      const rows = await ctx.sql().select<{ busy: number }>('PRAGMA wal_checkpoint(TRUNCATE)');
      if (rows.length > 0 && Number(rows[0].busy) !== 0) throw new Error(DB_BUSY);
    },

    /** Drops every view and table; the next `init` builds the schema again. */
    wipeAll(): Promise<void> {
      const run = dropEverything(ctx);
      wiping = run;
      const settle = (): void => {
        if (wiping === run) wiping = null;
      };
      run.then(settle, settle);
      return run;
    },

    /** The open handle for callers' own SQL, or null when closed. */
    _getDb(): SqlHandle | null {
      return ctx.handle;
    },
  };
}
