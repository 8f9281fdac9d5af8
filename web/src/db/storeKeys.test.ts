// Every NOT NULL and UNIQUE column of a table a computer pulls must be described in the shared
// table of store keys, which the school server checks on every write: a column added here
// without its entry there would let the server keep records this computer cannot store.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  STORE_KEYS,
  missingRequiredFields,
  requiredFieldNames,
} from '@tvh/common/stores/storeKeys';
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import { startTestDb, type TestDb } from '../../test/dbService';
import type { SqlHandle } from './connection';
import { recordToRow } from './rowMapping';
import { tableNameOf } from './stores';
import { validationError } from './validation';

/** A record holding only the (possibly nested) field, with a value any column accepts. */
function recordWith(path: string): Record<string, unknown> {
  const [head, ...rest] = path.split('.');
  return { [head]: rest.length ? recordWith(rest.join('.')) : 'x' };
}

/** The columns a record field is written to. */
function columnsOf(table: string, field: string): string[] {
  const row = recordToRow(table, recordWith(field));
  return Object.keys(row).filter((c) => row[c] !== null && row[c] !== undefined);
}

interface LocalTable {
  table: string;
  required: string[];
  unique: string[][];
}

async function localTable(db: SqlHandle, table: string): Promise<LocalTable> {
  const cols = await db.select<{ name: string; notnull: number; dflt_value: unknown; pk: number }>(
    `SELECT name, "notnull", dflt_value, pk FROM pragma_table_info('${table}')`,
  );
  const indexes = await db.select<{ name: string }>(
    `SELECT name FROM pragma_index_list('${table}') WHERE "unique" = 1 AND origin != 'pk'`,
  );
  const unique: string[][] = [];
  for (const { name } of indexes) {
    const parts = await db.select<{ name: string }>(
      `SELECT name FROM pragma_index_info('${name}')`,
    );
    unique.push(parts.map((p) => p.name).sort());
  }
  // The server gives every record its school: a required school is never missing.
  const required = cols
    .filter((c) => c.notnull && c.dflt_value === null && !c.pk && c.name !== 'school_id')
    .map((c) => c.name);
  return { table, required, unique };
}

/** The columns of the local table that no entry of the shared table checks. */
function unchecked(local: LocalTable): string[] {
  const keys = STORE_KEYS[local.table] ?? {};
  const requiredCols = new Set(
    (keys.required ?? []).flatMap((f) =>
      requiredFieldNames(f).flatMap((name) => columnsOf(local.table, name)),
    ),
  );
  const faults = local.required
    .filter((c) => !requiredCols.has(c))
    .map((c) => `${local.table}.${c} NOT NULL`);
  for (const index of local.unique) {
    const withSchool = index.includes('school_id');
    const described = (keys.unique ?? []).some((k) => {
      const cols = new Set(k.fields.flatMap((f) => columnsOf(local.table, f)));
      if (withSchool) cols.add('school_id');
      return [...cols].sort().join() === index.join();
    });
    if (!described) faults.push(`${local.table}(${index.join(', ')}) UNIQUE`);
  }
  return faults;
}

let t: TestDb;
let db: SqlHandle;
let pulledTables: string[];

beforeAll(async () => {
  t = await startTestDb();
  db = await t.db.init({ dbName: 'storekeys' });
  const tables = new Set(
    (await db.select<{ name: string }>("SELECT name FROM sqlite_master WHERE type = 'table'")).map(
      (r) => r.name,
    ),
  );
  const stores = Object.values(STORE_OPERATIONS_BY_ROLE).flatMap((ops) => ops.map((o) => o.store));
  pulledTables = [...new Set(stores.map(tableNameOf))].filter((name) => tables.has(name)).sort();
});
afterAll(() => t.stop());

describe('store keys against the local schema', () => {
  it('describes every required and unique column of every table a computer pulls', async () => {
    expect(pulledTables.length).toBeGreaterThan(40);
    const faults: string[] = [];
    for (const table of pulledTables) faults.push(...unchecked(await localTable(db, table)));
    expect(faults).toEqual([]);
    // The server checks its own stores by these names: a table only this computer keeps has
    // no place here.
    expect(Object.keys(STORE_KEYS).filter((store) => !pulledTables.includes(store))).toEqual([]);
  });

  it('finds a column the shared table leaves out', async () => {
    await db.execute(
      'CREATE TABLE drifted (id TEXT PRIMARY KEY, school_id TEXT, code TEXT NOT NULL)',
    );
    await db.execute('CREATE UNIQUE INDEX idx_drifted_name ON drifted(school_id, code)');
    expect(unchecked(await localTable(db, 'drifted'))).toEqual([
      'drifted.code NOT NULL',
      'drifted(code, school_id) UNIQUE',
    ]);
    // The subjects' name, described, passes.
    expect(unchecked(await localTable(db, 'subjects'))).toEqual([]);
  });
});

describe('the page reads the same required fields', () => {
  it.each([
    ['duty_rosters', { id: 'd1', staffId: 's1' }, 'missing required fields: wardId, date'],
    ['duty_rosters', { id: 'd1', ward: { id: 'w1' }, staffId: 's1', date: '2026-01-05' }, null],
    [
      'equipment_assignments',
      { id: 'e1', equipmentId: 'q', assignedTo: { model: 'Teacher' }, quantity: 1 },
      null,
    ],
    ['subjects', { id: 's1' }, 'missing required fields: name'],
    // A staff member's own sign-in answer names the role as nonTeachingRole.
    [
      'non_teaching_staff',
      {
        id: 'n1',
        firstName: 'Bola',
        lastName: 'Adeyemi',
        email: 'bola@school.test',
        nonTeachingRole: 'LAB_TECHNICIAN',
        roleCategory: 'SPECIALIZED',
      },
      null,
    ],
    [
      'non_teaching_staff',
      { id: 'n1', firstName: 'Bola', lastName: 'Adeyemi', email: 'b@s.t', roleCategory: 'X' },
      'missing required fields: role',
    ],
  ])('%s %j', (store, record, error) => {
    const found = validationError(store, record);
    if (error === null) expect(found).toBeNull();
    else expect(found).toContain(error);
    expect(missingRequiredFields(store, record).length === 0).toBe(error === null);
  });
});
