// Every field a pull or a plain read brings must have a column in the local table it is
// written to: a field without one fails the page's one atomic write, and the record-by-record
// writes after it fail the same way, so the store would hold none of the page's records.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import { operationDocument } from './library';
import { missingColumns, selectedFields } from '@test/support/pulledFields';

let t: TestDb;
const columns = new Map<string, Set<string>>();
async function columnsOf(table: string): Promise<Set<string>> {
  let known = columns.get(table);
  if (!known) {
    const rows = await t.sql(`PRAGMA table_info(${table})`);
    known = new Set(rows.map((r) => String(r.name)));
    columns.set(table, known);
  }
  return known;
}

beforeAll(async () => {
  t = await openTestDb();
});
afterAll(async () => {
  await t?.close();
});

describe('pulled fields and local columns', () => {
  it.each(Object.keys(STORE_OPERATIONS_BY_ROLE))(
    'every field the %s pulls and plain reads select has a column',
    async (role) => {
      const gaps: string[] = [];
      for (const row of STORE_OPERATIONS_BY_ROLE[role as keyof typeof STORE_OPERATIONS_BY_ROLE]) {
        // The plain read a screen's fetch stores in the same table counts as much as the pull.
        const reads: Array<[string, string]> = [[row.pull, row.pullField]];
        if (row.read) reads.push([row.read, row.readField]);
        for (const [operation, field] of reads) {
          const fields = selectedFields(operationDocument(operation), field);
          if (fields === null) continue;
          const missing = await missingColumns(row.store, fields, columnsOf);
          if (missing.length) gaps.push(`${row.store} (${operation}): ${missing.join(', ')}`);
        }
      }
      expect(gaps).toEqual([]);
    },
  );
});
