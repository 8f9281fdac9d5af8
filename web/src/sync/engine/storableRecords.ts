// Which pulled records the local store can hold. The local table decides: a column declared NOT
// NULL without a default must be filled, and the database's own write rules (required and
// numeric fields) must pass. Checking before the page's write keeps one bad record from failing
// the whole page.

import type { SqlHandle } from '../../db/connection';
import { toCamel } from '../../db/naming';
import { recordToRow } from '../../db/rowMapping';
import { tableNameOf } from '../../db/stores';
import { validationError } from '../../db/validation';

interface ColumnInfo {
  name: string;
  notnull: number;
  dflt_value: unknown;
  pk: number;
  [key: string]: unknown;
}

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

/** Columns of the table that a written row must fill: NOT NULL, no default, not the key. */
export async function requiredColumnsOf(
  sql: Pick<SqlHandle, 'select'>,
  table: string,
): Promise<string[]> {
  if (!SAFE_NAME.test(table)) return [];
  const columns = await sql.select<ColumnInfo>(`PRAGMA table_info(${table})`);
  return columns
    .filter((c) => c.notnull === 1 && c.dflt_value === null && c.pk === 0)
    .map((c) => c.name);
}

/** Why a pulled record cannot be written to the store's table, or null when it can. */
export function unstorableReason(
  store: string,
  requiredColumns: readonly string[],
  record: Record<string, unknown>,
): string | null {
  const rule = validationError(store, record);
  if (rule) return rule.replace(/^\[DB\] put\([^)]*\): /, '');
  const row = recordToRow(tableNameOf(store), record);
  const empty = requiredColumns.filter((c) => row[c] === null || row[c] === undefined);
  return empty.length > 0 ? `missing required fields: ${empty.map(toCamel).join(', ')}` : null;
}

/** The required columns of each store's table, read once per engine. */
export class StorableCheck {
  private readonly columns = new Map<string, Promise<string[]>>();

  constructor(private readonly sql: () => Pick<SqlHandle, 'select'> | null) {}

  /** A check for one store; a schema that cannot be read leaves only the write rules. */
  async forStore(store: string): Promise<(record: Record<string, unknown>) => string | null> {
    let pending = this.columns.get(store);
    const handle = pending ? null : this.sql();
    if (!pending && handle) {
      pending = requiredColumnsOf(handle, tableNameOf(store));
      this.columns.set(store, pending);
      // A failed read is tried again next time rather than remembered as "nothing required".
      pending.catch(() => this.columns.delete(store));
    }
    const required = pending ? await pending.catch(() => []) : [];
    return (record) => unstorableReason(store, required, record);
  }
}
