// Test seeding for the analytics: rows written straight into the local tables the engine reads,
// the way the sync engine leaves them.
import { DB } from '@/db';

export type SeedRow = Record<string, unknown>;

export const SCHOOL = 'school-1';

/** Writes each row into the table, with the school id unless the row names one. */
export async function insert(table: string, ...rows: SeedRow[]): Promise<void> {
  const db = DB._getDb();
  if (!db) throw new Error('no local database is open');
  for (const row of rows) {
    const full = { school_id: SCHOOL, ...row };
    const columns = Object.keys(full);
    await db.execute(
      `INSERT INTO ${table} (${columns.join(', ')}) VALUES (${columns.map(() => '?').join(', ')})`,
      columns.map((c) => full[c as keyof typeof full]),
    );
  }
}

interface Labelled {
  label: string;
}

/** The entry of a record's list with this label; a test fails loudly when it is missing. */
export function labelled<T extends Labelled>(list: readonly T[], label: string): T {
  const found = list.find((entry) => entry.label === label);
  if (!found) throw new Error(`no entry "${label}" among ${list.map((e) => e.label).join(', ')}`);
  return found;
}
