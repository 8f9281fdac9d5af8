// Every declared store's shape is its local table: each column is a described field of the type
// the column holds, NOT NULL where the shape keeps the field non-null, with the shape's default,
// and each UNIQUE index is a key of the shape. The school server checks every write against the
// same shape, so a column added here without its field there would let the server keep records
// this computer cannot store.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { STORE_DECLARATIONS } from '@tvh/common/stores/declared/index';
import { LOCAL_STORES } from '@tvh/common/stores/declared/localStores';
import { tableOf } from '@tvh/common/stores/storeCatalogue';
import { missingRequiredFields } from '@tvh/common/stores/storeKeys';
import type { FieldShape, StoreShape } from '@tvh/common/stores/storeShape';
import { startTestDb, type TestDb } from '../../test/dbService';
import type { SqlHandle } from './connection';
import { recordToRow } from './rowMapping';
import { TABLE_JSON_COLUMNS } from './stores';
import {
  BOOKKEEPING_COLUMNS,
  comparedColumn,
  defaultSql,
  KEY_COLUMN_PREFIX,
  sqlTypeOf,
} from './tableForms';
import { validationError } from './validation';

/** The bookkeeping columns every record table ends with: no store's shape names them. */
const BOOKKEEPING = ['id', ...BOOKKEEPING_COLUMNS.map((c) => c.name)];

/** A record holding only the (possibly nested) field, with a value any column accepts. */
function recordWith(path: string): Record<string, unknown> {
  const [head, ...rest] = path.split('.');
  return { [head]: rest.length ? recordWith(rest.join('.')) : 'x' };
}

/** The columns a record field is written to (a key column is its key's, read as its source). */
function columnsOf(table: string, field: string): string[] {
  const row = recordToRow(table, recordWith(field));
  return Object.keys(row).filter(
    (c) => row[c] !== null && row[c] !== undefined && !c.startsWith(KEY_COLUMN_PREFIX),
  );
}

interface Column {
  name: string;
  type: string;
  notnull: number;
  dflt_value: string | null;
}

interface LocalTable {
  table: string;
  columns: Column[];
  unique: string[][];
}

async function localTable(db: SqlHandle, table: string): Promise<LocalTable> {
  const columns = await db.select<Column>(
    `SELECT name, type, "notnull", dflt_value FROM pragma_table_info('${table}')`,
  );
  const indexes = await db.select<{ name: string }>(
    `SELECT name FROM pragma_index_list('${table}') WHERE "unique" = 1 AND origin != 'pk'`,
  );
  const unique: string[][] = [];
  for (const { name } of indexes) {
    const parts = await db.select<{ name: string }>(
      `SELECT name FROM pragma_index_info('${name}')`,
    );
    unique.push(parts.map((p) => comparedColumn(table, p.name)).sort());
  }
  const described = columns.filter(
    (c) => !BOOKKEEPING.includes(c.name) && !c.name.startsWith(KEY_COLUMN_PREFIX),
  );
  return { table, columns: described, unique };
}

/** The column type a field's type is kept in; a JSON column is told apart by its store. */
function columnTypeOf(table: string, column: string, field: FieldShape): string {
  const json = (TABLE_JSON_COLUMNS[table] ?? []).includes(column) || field.type.kind === 'json';
  return json ? 'JSON' : sqlTypeOf(field);
}

/** Where the local table and the store's shape disagree. */
function disagreements(local: LocalTable, shape: StoreShape | undefined): string[] {
  const { table } = local;
  if (!shape) return [`${table}: no shape`];
  const faults: string[] = [];
  const fieldsOf = new Map<string, [string, FieldShape][]>();
  for (const [name, field] of Object.entries(shape.fields)) {
    const columns = columnsOf(table, name);
    const present = columns.filter((c) => local.columns.some((l) => l.name === c));
    if (present.length === 0) faults.push(`${table}.${name}: no column`);
    for (const c of present) fieldsOf.set(c, [...(fieldsOf.get(c) ?? []), [name, field]]);
  }
  for (const column of local.columns) {
    const described = fieldsOf.get(column.name);
    if (!described) {
      faults.push(`${table}.${column.name}: not described`);
      continue;
    }
    const [name, field] = described[0];
    const json = (TABLE_JSON_COLUMNS[table] ?? []).includes(column.name);
    const sqlType = json ? 'JSON' : column.type.toUpperCase();
    const wanted = columnTypeOf(table, column.name, field);
    if (wanted !== sqlType) faults.push(`${table}.${name}: ${field.type.kind} kept as ${sqlType}`);
    if (!!column.notnull !== !!field.notNull)
      faults.push(`${table}.${name}: ${column.notnull ? 'NOT NULL' : 'may be null'} in the table`);
    if (column.dflt_value !== defaultSql(field))
      faults.push(`${table}.${name}: default ${column.dflt_value} in the table`);
  }
  for (const index of local.unique) {
    const withSchool = index.includes('school_id');
    const described = (shape.unique ?? []).some((k) => {
      const cols = new Set(k.fields.flatMap((f) => columnsOf(table, f)));
      if (withSchool) cols.add('school_id');
      return [...cols].sort().join() === index.join();
    });
    if (!described) faults.push(`${table}(${index.join(', ')}) UNIQUE not described`);
  }
  return faults;
}

let t: TestDb;
let db: SqlHandle;

beforeAll(async () => {
  t = await startTestDb();
  db = await t.db.init({ dbName: 'storekeys' });
});
afterAll(() => t.stop());

const LOCAL_ONLY = new Set(LOCAL_STORES.map((d) => d.name));
const SYNCED = STORE_DECLARATIONS.filter((d) => !LOCAL_ONLY.has(d.name));

describe('every store’s shape against its local table', () => {
  it('describes every column, NOT NULL, default and unique index of every synced store', async () => {
    expect(SYNCED.length).toBeGreaterThan(60);
    const faults: string[] = [];
    for (const d of SYNCED)
      faults.push(...disagreements(await localTable(db, tableOf(d)), d.shape));
    expect(faults).toEqual([]);
  });

  it('finds a column, a NOT NULL, a default and a key the shape leaves out', async () => {
    await db.execute(
      "CREATE TABLE drifted (id TEXT PRIMARY KEY, school_id TEXT, code TEXT NOT NULL, kind TEXT DEFAULT 'A', extra REAL)",
    );
    await db.execute('CREATE UNIQUE INDEX idx_drifted_code ON drifted(school_id, code)');
    const shape: StoreShape = {
      fields: {
        schoolId: { type: { kind: 'ref', store: 'schools' } },
        code: { type: { kind: 'text' } },
        kind: { type: { kind: 'text' } },
      },
    };
    expect(disagreements(await localTable(db, 'drifted'), shape)).toEqual([
      'drifted.code: NOT NULL in the table',
      "drifted.kind: default 'A' in the table",
      'drifted.extra: not described',
      'drifted(code, school_id) UNIQUE not described',
    ]);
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
