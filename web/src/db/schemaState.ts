// What an open needs to know of a file before it touches it, read in one query: which form of
// the schema it holds, its key version and which one-time migrations are done.
import { errorMessage, type Sql } from './connection';
import { MIGRATION_MARK_PREFIX } from './migrations';

export const SCHEMA_HASH_KEY = 'schema_hash';
export const SCHEMA_VERSION_KEY = 'schema_version';
const KEK_VERSION_KEY = 'kek_version';

export interface SchemaState {
  /** Nothing is stored in the file yet. */
  readonly isNew: boolean;
  /** The hash of the schema script that last ran to the end without a fault, if any. */
  readonly schemaHash: string | null;
  readonly hasSchemaVersion: boolean;
  readonly keyVersion: number;
  /** The keys of the one-time migrations done. */
  readonly migrationsDone: ReadonlySet<string>;
}

function parseKeyVersion(value: string | null | undefined): number {
  const version = value === null || value === undefined ? NaN : parseInt(String(value), 10);
  return Number.isNaN(version) ? 1 : version;
}

async function holdsNothing(db: Sql): Promise<boolean> {
  const [row] = await db.select<{ n: number }>(
    "SELECT count(*) AS n FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
  );
  return Number(row?.n ?? 0) === 0;
}

export async function readSchemaState(db: Sql): Promise<SchemaState> {
  let rows: { key: string; value: string | null }[];
  try {
    rows = await db.select(
      'SELECT key, value FROM _meta WHERE key IN (?, ?, ?) OR substr(key, 1, ?) = ?',
      [
        SCHEMA_HASH_KEY,
        SCHEMA_VERSION_KEY,
        KEK_VERSION_KEY,
        MIGRATION_MARK_PREFIX.length,
        MIGRATION_MARK_PREFIX,
      ],
    );
  } catch (error) {
    if (!errorMessage(error).includes('no such table')) throw error;
    // A file of some early form may lack the key table and still hold others.
    return {
      isNew: await holdsNothing(db),
      schemaHash: null,
      hasSchemaVersion: false,
      keyVersion: 1,
      migrationsDone: new Set(),
    };
  }
  const value = (key: string) => rows.find((r) => r.key === key)?.value;
  const version = parseInt(String(value(SCHEMA_VERSION_KEY)), 10);
  return {
    isNew: false,
    schemaHash: value(SCHEMA_HASH_KEY) ?? null,
    hasSchemaVersion: !Number.isNaN(version) && version >= 1,
    keyVersion: parseKeyVersion(value(KEK_VERSION_KEY)),
    migrationsDone: new Set(
      rows
        .filter((r) => r.key.startsWith(MIGRATION_MARK_PREFIX))
        .map((r) => r.key.slice(MIGRATION_MARK_PREFIX.length)),
    ),
  };
}

/** The text that names a form of the schema: any change to the script changes it. */
export async function hashOfScript(script: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(script));
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}
