// Which pulled records the local store can hold. The local table decides: a column declared NOT
// NULL without a default must be filled, and the database's own write rules (required and
// numeric fields) must pass. Checking before the page's write keeps one bad record from failing
// the whole page.

import type { SqlHandle } from '../../db/connection';
import { toCamel } from '../../db/naming';
import { recordToRow } from '../../db/rowMapping';
import { tableNameOf } from '../../db/stores';
import { validationError, withoutNeverWritten } from '../../db/validation';

interface ColumnInfo {
  name: string;
  notnull: number;
  dflt_value: unknown;
  pk: number;
  [key: string]: unknown;
}

/** What a written row must fill, and every column it may name. */
interface TableShape {
  required: string[];
  columns: ReadonlySet<string>;
}

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

async function tableShapeOf(sql: Pick<SqlHandle, 'select'>, table: string): Promise<TableShape> {
  if (!SAFE_NAME.test(table)) return { required: [], columns: new Set() };
  const columns = await sql.select<ColumnInfo>(`PRAGMA table_info(${table})`);
  return {
    required: columns
      .filter((c) => c.notnull === 1 && c.dflt_value === null && c.pk === 0)
      .map((c) => c.name),
    columns: new Set(columns.map((c) => c.name)),
  };
}

/** Columns of the table that a written row must fill: NOT NULL, no default, not the key. */
export async function requiredColumnsOf(
  sql: Pick<SqlHandle, 'select'>,
  table: string,
): Promise<string[]> {
  return (await tableShapeOf(sql, table)).required;
}

/** Why a pulled record cannot be written to the store's table, or null when it can. */
export function unstorableReason(
  store: string,
  requiredColumns: readonly string[],
  record: Record<string, unknown>,
): string | null {
  const rule = validationError(store, record);
  if (rule) return rule.replace(/^\[DB\] put\([^)]*\): /, '');
  if (requiredColumns.length === 0) return null;
  const row = recordToRow(tableNameOf(store), record);
  const empty = requiredColumns.filter((c) => row[c] === null || row[c] === undefined);
  return empty.length > 0 ? `missing required fields: ${empty.map(toCamel).join(', ')}` : null;
}

/**
 * The record with only the fields the table has a column for. A record pulled as one value
 * carries every field the server keeps, and a single field without a column fails the row.
 * A field is kept when every column it writes exists; with no columns known, all are kept.
 */
export function storedFieldsOf(
  table: string,
  columns: ReadonlySet<string>,
  record: Record<string, unknown>,
): Record<string, unknown> {
  if (columns.size === 0) return record;
  const kept: Record<string, unknown> = {};
  for (const [field, value] of Object.entries(withoutNeverWritten(record))) {
    const written = Object.keys(recordToRow(table, { [field]: value }));
    if (written.every((c) => columns.has(c))) kept[field] = value;
  }
  return kept;
}

/** The shape of each store's table, read once per engine. */
export class StorableCheck {
  private readonly shapes = new Map<string, Promise<TableShape>>();

  constructor(private readonly sql: () => Pick<SqlHandle, 'select'> | null) {}

  /** A schema that cannot be read leaves nothing required and no column known. */
  private async shapeOf(store: string): Promise<TableShape> {
    let pending = this.shapes.get(store);
    const handle = pending ? null : this.sql();
    if (!pending && handle) {
      pending = tableShapeOf(handle, tableNameOf(store));
      this.shapes.set(store, pending);
      // A failed read is tried again next time rather than remembered as "nothing required".
      pending.catch(() => this.shapes.delete(store));
    }
    const empty: TableShape = { required: [], columns: new Set() };
    return pending ? await pending.catch(() => empty) : empty;
  }

  /** A check for one store; a schema that cannot be read leaves only the write rules. */
  async forStore(store: string): Promise<(record: Record<string, unknown>) => string | null> {
    const { required } = await this.shapeOf(store);
    return (record) => unstorableReason(store, required, record);
  }

  /** Cuts a record of the store down to the fields its table holds. */
  async fitterFor(
    store: string,
  ): Promise<(record: Record<string, unknown>) => Record<string, unknown>> {
    const table = tableNameOf(store);
    const { columns } = await this.shapeOf(store);
    return (record) => storedFieldsOf(table, columns, record);
  }
}
