// A copy of what the server keeps always lands, whatever this computer's rows hold: the server
// accepted it, and a pull that fails on a local key would fail on every pass. A row holding one of
// the copy's keys (a stale copy the same pull moves on later, a legacy twin, or a change made here
// that the server will refuse) gives the key up: its hold mark is emptied, so no key index counts
// it until a write names one of its key fields again. Each yield is logged.
import type { Sql } from './connection';
import type { Row } from './rowMapping';
import { KEY_HOLD_COLUMN, TABLE_FORMS } from './tableForms';
import { quoteIdentifier } from './connection';

const UNIQUE_FAILED = /UNIQUE constraint failed/;

/** Whether the error is a table's refusal of a second holder of a key. */
export const isKeyRefusal = (err: unknown): boolean =>
  UNIQUE_FAILED.test(err instanceof Error ? err.message : String(err));

/**
 * Makes every other row holding a key the row would hold give it up. The row's key values are
 * its own where it writes them, the stored row's elsewhere.
 */
export async function yieldKeysTo(
  sql: Sql,
  table: string,
  row: Row,
  log: (...parts: unknown[]) => void,
): Promise<void> {
  const form = TABLE_FORMS.get(table);
  if (!form?.unique.length) return;
  const stored = (await sql.select<Row>(`SELECT * FROM ${table} WHERE id = ?`, [row.id]))[0];
  for (const index of form.unique) {
    const columns = index.columns.filter((c) => c !== KEY_HOLD_COLUMN);
    const values = columns.map((c) => (row[c] !== undefined ? row[c] : stored?.[c]));
    if (values.some((v) => v === null || v === undefined)) continue;
    const given = await sql.execute(
      `UPDATE ${table} SET ${KEY_HOLD_COLUMN} = NULL WHERE id != ? AND ${KEY_HOLD_COLUMN} IS NOT NULL AND ${columns
        .map((c) => `${quoteIdentifier(c)} = ?`)
        .join(' AND ')}`,
      [row.id, ...values],
    );
    if (given.rowsAffected)
      log(
        `[DB] ${table}: ${given.rowsAffected} row(s) gave ${index.name} up to the server's ${String(row.id)}`,
      );
  }
}

/** The rows of a batch of server copies after the first of each key: they hold none of it. */
export function batchTwins(table: string, rows: readonly Row[]): Set<Row> {
  const form = TABLE_FORMS.get(table);
  const twins = new Set<Row>();
  if (!form?.unique.length || rows.length < 2) return twins;
  for (const index of form.unique) {
    const columns = index.columns.filter((c) => c !== KEY_HOLD_COLUMN);
    const seen = new Set<string>();
    for (const row of rows) {
      const values = columns.map((c) => row[c]);
      if (values.some((v) => v === null || v === undefined)) continue;
      const value = JSON.stringify(values);
      if (seen.has(value)) twins.add(row);
      else seen.add(value);
    }
  }
  return twins;
}
