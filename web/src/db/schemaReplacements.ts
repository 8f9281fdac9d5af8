// The script replaces some views and an index whenever it runs (drop, then create with the
// current text), so files of earlier forms get their current definitions. Where a file already
// holds exactly the definition the script ends with, they are left out: nothing is dropped to
// be made again the same.
import type { Sql } from './connection';

const DROP = /^DROP\s+(VIEW|INDEX)\s+IF\s+EXISTS\s+(\w+)$/i;
const CREATE = /^CREATE\s+(UNIQUE\s+)?(VIEW|INDEX)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)(?=\s)/i;

/** The definitions of the file's views and indexes, by name, as SQLite keeps them. */
export async function existingDefinitions(db: Sql): Promise<Map<string, string>> {
  const rows = await db.select<{ name: string; sql: string | null }>(
    "SELECT name, sql FROM sqlite_master WHERE type IN ('view', 'index') AND sql IS NOT NULL",
  );
  return new Map(rows.map((r) => [r.name.toLowerCase(), r.sql ?? '']));
}

// SQLite keeps a CREATE statement with its first words set in one form and without
// IF NOT EXISTS; the rest is kept as written.
function asKept(statement: string): string {
  return statement.replace(
    CREATE,
    (_all, unique: string | undefined, kind: string, name: string) =>
      `CREATE ${unique ? 'UNIQUE ' : ''}${kind.toUpperCase()} ${name}`,
  );
}

/**
 * The statements without the drops and creates of each view or index whose definition at the
 * end of the script is the one the file holds already. Views are stored text that no other
 * statement of the script checks, so keeping one through the script changes nothing else.
 */
export function withoutUnchangedReplacements(
  statements: readonly string[],
  existing: ReadonlyMap<string, string>,
): string[] {
  // Each object's definition as the script leaves it: its last CREATE after its last DROP.
  const final = new Map<string, string | null>();
  for (const statement of statements) {
    const drop = DROP.exec(statement);
    if (drop) {
      final.set(drop[2].toLowerCase(), null);
      continue;
    }
    const create = CREATE.exec(statement);
    if (!create) continue;
    const name = create[3].toLowerCase();
    if (final.has(name) && final.get(name) === null) final.set(name, asKept(statement));
  }
  const unchanged = new Set(
    [...final]
      .filter(([name, text]) => text !== null && existing.get(name) === text)
      .map(([n]) => n),
  );
  return statements.filter((statement) => {
    const name = (DROP.exec(statement)?.[2] ?? CREATE.exec(statement)?.[3])?.toLowerCase();
    return name === undefined || !unchanged.has(name);
  });
}
