// The keys a local table keeps once, read from the store's shape: a change of this computer's is
// checked against them before it is kept or queued, compared as the key compares (a name in
// another case, with spaces or an invisible character, is the same name), and a table's own
// refusal of a second holder is told in the school's words rather than the database's.
import {
  STORE_KEYS,
  keyFieldValue,
  keyTakenMessage,
  uniqueKeyValues,
  type UniqueKey,
} from '@tvh/common/stores/storeKeys';
import type { Sql } from './connection';
import { recordToRow, type DbRecord, type Row } from './rowMapping';
import { comparedColumn } from './tableForms';

/** The local column a record field is written to. */
function columnOf(table: string, field: string): string | null {
  const row = recordToRow(table, { [field]: 'x' });
  return Object.keys(row).find((c) => row[c] !== null && row[c] !== undefined) ?? null;
}

/** The key's fields with their columns; null when a field has no column of its own. */
function keyColumns(table: string, key: UniqueKey): [string, string][] | null {
  const pairs = key.fields.map((f) => [f, columnOf(table, f)] as const);
  return pairs.every(([, c]) => c !== null) ? (pairs as [string, string][]) : null;
}

/** The record's key fields as they will stand: the new values over the stored row's. */
function keyRecord(
  columns: [string, string][],
  record: DbRecord,
  stored: Row | undefined,
): DbRecord {
  const out: DbRecord = {};
  for (const [field, column] of columns) {
    const given = keyFieldValue(record, field);
    out[field] = given !== null ? given : (stored?.[column] ?? null);
  }
  return out;
}

/**
 * The folded keys of one table as this computer holds them, read once per key and kept up to
 * date as a batch adds records, so a batch of many records reads the table once.
 */
export class LocalKeys {
  /** Per key: each compared value with the ids holding it. */
  private readonly held = new Map<UniqueKey, Map<string, Set<string>>>();

  constructor(
    private readonly sql: Sql,
    private readonly table: string,
  ) {}

  private async holders(key: UniqueKey, columns: [string, string][]) {
    let values = this.held.get(key);
    if (values) return values;
    values = new Map();
    const rows = await this.sql.select<Row>(
      `SELECT id, ${columns.map(([, c]) => `"${c}"`).join(', ')} FROM ${this.table}
        WHERE COALESCE(_deleted, 0) = 0`,
    );
    for (const row of rows) {
      const other = Object.fromEntries(columns.map(([f, c]) => [f, row[c] ?? null]));
      for (const v of uniqueKeyValues(this.table, other))
        if (v.key === key)
          values.set(v.value, (values.get(v.value) ?? new Set()).add(String(row.id)));
    }
    this.held.set(key, values);
    return values;
  }

  /**
   * Why this computer may not keep the record beside another of its table holding one of its
   * keys as the key compares them, or null; a record kept is counted for the next. The table's
   * key index refuses such a twin too, but its refusal names no record of a batch: read first,
   * the words name the value this record writes. A key that folds nothing is left to the index,
   * and `inWords` tells why.
   */
  async refusal(record: DbRecord, stored: Row | undefined): Promise<string | null> {
    const id = String(record.id);
    const mine: { key: UniqueKey; value: string }[] = [];
    for (const key of STORE_KEYS[this.table]?.unique ?? []) {
      if (!key.normalise?.length) continue;
      const columns = keyColumns(this.table, key);
      if (!columns) continue;
      const fields = keyRecord(columns, record, stored);
      const value = uniqueKeyValues(this.table, fields).find((v) => v.key === key)?.value;
      if (value === undefined) continue;
      const ids = (await this.holders(key, columns)).get(value);
      // The words name the value as this record writes it, as the server's refusal does.
      if (ids && [...ids].some((other) => other !== id))
        return keyTakenMessage(key, { ...fields, ...record });
      mine.push({ key, value });
    }
    for (const { key, value } of mine) {
      const values = this.held.get(key)!;
      for (const ids of values.values()) ids.delete(id);
      values.set(value, (values.get(value) ?? new Set()).add(id));
    }
    return null;
  }
}

const UNIQUE_FAILED = /UNIQUE constraint failed: ([\w.]+(?:, *[\w.]+)*)/;

/**
 * The table's refusal of a second holder of a key, in the words the store's shape gives the key;
 * any other error as it came.
 */
export function inWords(table: string, record: DbRecord, err: unknown): unknown {
  const found = UNIQUE_FAILED.exec(err instanceof Error ? err.message : String(err));
  if (!found) return err;
  const failed = found[1]
    .split(',')
    .map((part) => comparedColumn(table, part.trim().split('.').pop()!))
    .filter((c) => c !== 'school_id')
    .sort()
    .join();
  const key = (STORE_KEYS[table]?.unique ?? []).find(
    (k) =>
      (keyColumns(table, k) ?? [])
        .map(([, c]) => c)
        .sort()
        .join() === failed,
  );
  return key ? new Error(keyTakenMessage(key, record)) : err;
}
