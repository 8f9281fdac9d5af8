// Every table of the local database is a store some declaration names: a table left out would
// be missing from the store map, the sealed lists and everything else derived from them.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { STORE_MAP } from './stores';

// Tables no store reads or writes: the change queue, the database's own facts, and the
// per-class attendance roll only its summary view shows.
const NOT_STORES = ['_meta', 'sync_log', 'sync_log_refs', 'class_attendance'];

let t: TestDb;
beforeAll(async () => {
  t = await openTestDb();
});
afterAll(async () => {
  await t?.close();
});

it('declares every table of the local database as a store', async () => {
  const rows = await t.sql(
    `SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'`,
  );
  const stored = new Set(Object.values(STORE_MAP).map(([table]) => table));
  const undeclared = rows
    .map((r) => String(r.name))
    // Full-text search indexes belong to the table they index.
    .filter((name) => !/_fts(_\w+)?$/.test(name))
    .filter((name) => !stored.has(name) && !NOT_STORES.includes(name));
  expect(undeclared).toEqual([]);
});
