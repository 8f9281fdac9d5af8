// The schema's current form: the statements that make it on a new file, and the hash that
// names it in a file's `_meta`.
import type { OneTimeMigration } from './migrations';
import { scriptStatements } from './runner';
import { SCHEMA_SCRIPT } from './schema/script';
import { foldForNewFile } from './schemaFold';
import { hashOfScript } from './schemaState';

/**
 * What the script and then every migration's SQL leave on a file that holds nothing, made
 * directly. Should the fold meet a statement it cannot follow, the script runs as written.
 */
export function currentFormStatements(migrations: readonly OneTimeMigration[]): string[] {
  const all = [
    ...scriptStatements(SCHEMA_SCRIPT),
    ...migrations.flatMap((m) => (m.sql ? scriptStatements(m.sql) : [])),
  ];
  return foldForNewFile(all) ?? all;
}

let hash: Promise<string> | null = null;

/** The hash of the schema script this page carries (worked out once). */
export function currentSchemaHash(): Promise<string> {
  hash ??= hashOfScript(SCHEMA_SCRIPT);
  return hash;
}
