// The schema's current form: the statements that make it on a new file, and the hash that
// names it in a file's `_meta`.
import type { OneTimeMigration } from './migrations';
import { scriptStatements } from './runner';
import { foldForNewFile } from './schemaFold';
import { hashOfScript } from './schemaState';

let script: Promise<string> | null = null;

/**
 * The schema script. It is needed only once a database opens, and is a large part of the
 * page's code, so it comes in a chunk of its own rather than in the script the window starts
 * with; it is read once (a failed read is tried again by the next open).
 */
export function schemaScript(): Promise<string> {
  script ??= import('./schema/script').then(
    (m) => m.SCHEMA_SCRIPT,
    (error: unknown) => {
      script = null;
      throw error;
    },
  );
  return script;
}

/**
 * What the script and then every migration's SQL leave on a file that holds nothing, made
 * directly. Should the fold meet a statement it cannot follow, the script runs as written.
 */
export async function currentFormStatements(
  migrations: readonly OneTimeMigration[],
): Promise<string[]> {
  const text = await schemaScript();
  // Folding takes a tenth of a second of the page's time, and its input never changes while
  // the page runs: it is worked out once (see `prepareCurrentForm`).
  const key = migrations.map((m) => m.sql ?? '').join('\u0000');
  let form = forms.get(key);
  if (!form) {
    const all = [
      ...scriptStatements(text),
      ...migrations.flatMap((m) => (m.sql ? scriptStatements(m.sql) : [])),
    ];
    form = foldForNewFile(all) ?? all;
    forms.set(key, form);
  }
  return [...form];
}

const forms = new Map<string, readonly string[]>();

let hash: Promise<string> | null = null;

/** The hash of the schema script this page carries (worked out once). */
export function currentSchemaHash(): Promise<string> {
  hash ??= schemaScript()
    .then(hashOfScript)
    .catch((error: unknown) => {
      hash = null;
      throw error;
    });
  return hash;
}
