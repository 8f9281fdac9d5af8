import {
  errorMessage,
  quoteIdentifier,
  setAsideDatabase,
  type BatchStatement,
  type SqlHandle,
} from './connection';
import { damageOf, type DamagedDatabaseError, type DamageListener } from './damagedFile';
import type { DbContext } from './context';
import {
  allMarks,
  MIGRATION_MARK_PREFIX,
  oneTimeMigrations,
  runOneTimeMigrations,
  type OneTimeMigration,
} from './migrations';
import { failureOf, runSchemaStatements, scriptStatements } from './runner';
import { currentFormStatements, currentSchemaHash, schemaScript } from './currentForm';
import { existingDefinitions, withoutUnchangedReplacements } from './schemaReplacements';
import { readSchemaState, SCHEMA_HASH_KEY, type SchemaState } from './schemaState';
import { SENSITIVE_COLUMNS } from './stores';

const DEFAULT_DB_NAME = 'tarven';
export const DB_BUSY = 'The database is busy. Try the backup again in a moment.';

// The name becomes a file name in the configuration directory.
const DB_NAME = /^[A-Za-z0-9_-]+$/;

const connectionOf = (dbName: string) => `sqlite:${dbName}.db`;

export interface InitOptions {
  dbName?: string;
  encryptedStores?: readonly string[];
}

const now = (ctx: DbContext) => () => new Date(ctx.clock.now());

// A change that was being sent when the page went away was never confirmed.
const REQUEUE_INTERRUPTED: BatchStatement = {
  query: "UPDATE sync_log SET status = 'pending' WHERE status = 'syncing';",
};
const SCHEMA_VERSION: BatchStatement = {
  query: "INSERT OR REPLACE INTO _meta (key, value) VALUES ('schema_version', '1');",
};

function schemaHashMark(hash: string): BatchStatement {
  return {
    query: 'INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?);',
    values: [SCHEMA_HASH_KEY, hash],
  };
}

// A script that did not run cleanly runs again at the next open, as it did before files
// carried the hash of their form.
async function forgetSchemaHash(db: SqlHandle): Promise<void> {
  await db.execute('DELETE FROM _meta WHERE key = ?;', [SCHEMA_HASH_KEY]);
}

function logRequeueFailure(ctx: DbContext, failure: string | null): void {
  if (failure !== null) ctx.logger.warn(`[DB] resetting interrupted changes failed: ${failure}`);
}

/** A file that holds nothing gets the current form at once, with every migration marked done. */
async function createCurrentForm(
  ctx: DbContext,
  db: SqlHandle,
  migrations: readonly OneTimeMigration[],
  hash: string,
): Promise<void> {
  const statements = await currentFormStatements(migrations);
  const run = await runSchemaStatements(db, statements, ctx.logger, [
    ...allMarks(migrations, now(ctx)),
    SCHEMA_VERSION,
    schemaHashMark(hash),
  ]);
  if (!run.clean) {
    await db.execute('DELETE FROM _meta WHERE key = ? OR substr(key, 1, ?) = ?;', [
      SCHEMA_HASH_KEY,
      MIGRATION_MARK_PREFIX.length,
      MIGRATION_MARK_PREFIX,
    ]);
  }
}

/** A file of an earlier form runs the whole script, but keeps what is already current. */
async function upgradeForm(
  ctx: DbContext,
  db: SqlHandle,
  state: SchemaState,
  hash: string,
): Promise<void> {
  const statements = withoutUnchangedReplacements(
    scriptStatements(await schemaScript()),
    await existingDefinitions(db),
  );
  const run = await runSchemaStatements(db, statements, ctx.logger, [
    ...(state.hasSchemaVersion ? [] : [SCHEMA_VERSION]),
    schemaHashMark(hash),
    REQUEUE_INTERRUPTED,
  ]);
  logRequeueFailure(ctx, failureOf(run.after[run.after.length - 1]));
  if (!run.clean) await forgetSchemaHash(db);
}

const migrationsOf = (ctx: Pick<DbContext, 'logger'>) =>
  oneTimeMigrations({ logger: ctx.logger, sensitiveColumns: SENSITIVE_COLUMNS });

/**
 * Works out a new file's form ahead of need: a sign-in that will make a new database does it
 * while its login request is out, when the page has nothing else to do.
 */
export function prepareCurrentForm(): void {
  // A failure here is met again, and reported, by the open that needs the form.
  currentFormStatements(migrationsOf({ logger: console })).catch(() => undefined);
  currentSchemaHash().catch(() => undefined);
}

/**
 * Reads the schema and works out its hash ahead of the first open (a later sign-in, an unlock
 * after a restart), in an idle moment after the window's first frame: the schema comes in a
 * chunk of its own, which an open would otherwise wait for.
 */
export function readSchemaAhead(): void {
  // A failure here is met again, and reported, by the open that needs the schema.
  currentSchemaHash().catch(() => undefined);
}

async function open(
  ctx: DbContext,
  dbName: string,
  encryptedStores: readonly string[],
): Promise<SqlHandle> {
  ctx.encryptedStores = new Set(encryptedStores);
  ctx.caches.opened.clear();
  let db: SqlHandle | null = null;
  try {
    db = await ctx.load(connectionOf(dbName));
    ctx.handle = db;
    await bringToCurrentForm(ctx, db, dbName);
    ctx.damage.opened(db.path, dbName);
    return db;
  } catch (err) {
    throw await damageOf(err, dbName, db);
  }
}

async function bringToCurrentForm(
  ctx: DbContext,
  db: SqlHandle,
  dbName: string,
): Promise<SqlHandle> {
  const migrations = migrationsOf(ctx);
  const [state, hash] = await Promise.all([readSchemaState(db), currentSchemaHash()]);
  ctx.keyVersion = state.keyVersion;
  if (state.isNew) {
    await createCurrentForm(ctx, db, migrations, hash);
    return db;
  }
  if (state.schemaHash !== hash) {
    await upgradeForm(ctx, db, state, hash);
  } else {
    try {
      await db.execute(REQUEUE_INTERRUPTED.query);
    } catch (error) {
      logRequeueFailure(ctx, errorMessage(error));
    }
  }
  await runOneTimeMigrations(db, dbName, migrations, state.migrationsDone, ctx.logger, now(ctx));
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
  // A wiped file holds no schema: only an open makes it usable again.
  let wipedSinceOpen = false;
  return {
    /** Opens (or opens again) a database; callers of one name at once share one open. */
    init(options: InitOptions = {}): Promise<SqlHandle> {
      const dbName = options.dbName ?? DEFAULT_DB_NAME;
      if (ctx.opening?.name === dbName) return ctx.opening.result;
      if (!DB_NAME.test(dbName)) {
        return Promise.reject(new Error(`Invalid database name: "${dbName}"`));
      }
      const encryptedStores = options.encryptedStores ?? [];
      wipedSinceOpen = false;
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

    /**
     * The database `dbName` when it is the one open already (an unlock after the idle lock: the
     * page kept it open), else opened as `init` opens it.
     */
    ensureOpen(options: InitOptions = {}): Promise<SqlHandle> {
      const dbName = options.dbName ?? DEFAULT_DB_NAME;
      const open = ctx.handle;
      if (open && !ctx.opening && !wipedSinceOpen && open.path === connectionOf(dbName)) {
        return Promise.resolve(open);
      }
      return this.init(options);
    },

    async close(): Promise<void> {
      const db = ctx.handle;
      if (!db) return;
      await db.close();
      ctx.damage.closed(db.path);
      ctx.handle = null;
      ctx.opening = null;
    },

    /**
     * Moves a damaged file aside (kept, never deleted): the next `init` of the name starts an
     * empty database. Answers where the damaged file now is.
     */
    async setAsideDamaged(dbName: string): Promise<string> {
      if (!DB_NAME.test(dbName)) throw new Error(`Invalid database name: "${dbName}"`);
      ctx.handle = null;
      ctx.opening = null;
      ctx.damage.closed(connectionOf(dbName));
      return setAsideDatabase(connectionOf(dbName));
    },

    /**
     * Calls `listener` when a read or write of the open database finds its file damaged (SQLite's
     * quick check confirming it); answers the listener's removal.
     */
    onDamaged(listener: DamageListener): () => void {
      return ctx.damage.listen(listener);
    },

    /** The damage found in the open database since it opened, if any. */
    damageFound(): DamagedDatabaseError | null {
      return ctx.damage.damage;
    },

    /** Folds the write-ahead log into the database file (before the file is copied). */
    async checkpoint(): Promise<void> {
      const rows = await ctx.sql().select<{ busy: number }>('PRAGMA wal_checkpoint(TRUNCATE)');
      if (rows.length > 0 && Number(rows[0].busy) !== 0) throw new Error(DB_BUSY);
    },

    /** Drops every view and table; the next `init` builds the schema again. */
    wipeAll(): Promise<void> {
      wipedSinceOpen = true;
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
