// Each declared store's local table as its shape describes it: a column per field (its SQL type,
// NOT NULL and default from the field), the bookkeeping columns every record table ends with,
// and each unique key as a UNIQUE index. A key that compares its text normalised keeps that text
// in a column of its own, filled by the key's one normalisation at every write, and its index is
// on that column: "Mathematics " and "mathematics" are one name to the table as to the server.
// A second index on the text as written keeps a row SQL writes past the record layer once too.
import { TABLE_SHAPES, keyPartText } from '@tvh/common/stores/storeKeys';
import {
  TODAY,
  type FieldShape,
  type StoreShape,
  type UniqueKeyShape,
} from '@tvh/common/stores/storeShape';
import { quoteIdentifier } from './connection';
import { columnOfField } from './stores';

export type SqlType = 'TEXT' | 'REAL' | 'INTEGER';

export interface ColumnForm {
  readonly name: string;
  readonly type: SqlType;
  readonly notNull: boolean;
  /** The default as SQL text (as SQLite reports it back), or null. */
  readonly default: string | null;
}

/** A column holding one text field of a key as the key compares it. */
export interface KeyColumn {
  readonly name: string;
  readonly field: string;
  /** The column holding the field's own value. */
  readonly source: string;
  readonly key: UniqueKeyShape;
}

export interface UniqueIndexForm {
  readonly name: string;
  readonly columns: readonly string[];
}

export interface TableForm {
  readonly table: string;
  /** The described columns, in the order the shape lists their fields. */
  readonly columns: readonly ColumnForm[];
  readonly keyColumns: readonly KeyColumn[];
  readonly unique: readonly UniqueIndexForm[];
}

/** The bookkeeping columns every record table ends with, after its described ones. */
export const BOOKKEEPING_COLUMNS: readonly ColumnForm[] = [
  ['enc_payload', 'TEXT'],
  ['dek_iv', 'TEXT'],
  ['dek_cipher', 'TEXT'],
  ['updated_at', 'TEXT'],
  ['created_at', 'TEXT'],
  ['is_dirty', 'INTEGER', '0'],
  ['_deleted', 'INTEGER', '0'],
  ['deleted_at', 'TEXT'],
].map(([name, type, dflt]) => ({
  name,
  type: type as SqlType,
  notNull: false,
  default: dflt ?? null,
}));

/** Key columns are named with this prefix: no record field reads them back. */
export const KEY_COLUMN_PREFIX = '_key_';

/** The SQL type a field's values are kept in. */
export function sqlTypeOf(field: FieldShape): SqlType {
  switch (field.type.kind) {
    case 'number':
      return 'REAL';
    case 'whole':
    case 'boolean':
      return 'INTEGER';
    default:
      return 'TEXT';
  }
}

/** The field's default as SQL text, as SQLite reports a column's default back. */
export function defaultSql(field: FieldShape): string | null {
  const value = field.default;
  if (value === undefined) return null;
  if (value === TODAY) return "date('now')";
  if (typeof value === 'boolean') return value ? '1' : '0';
  if (typeof value === 'number') return String(value);
  return `'${String(value).replace(/'/g, "''")}'`;
}

function columnsOfShape(table: string, shape: StoreShape): ColumnForm[] {
  const columns = new Map<string, ColumnForm>();
  for (const [name, field] of Object.entries(shape.fields)) {
    const column = columnOfField(table, name);
    if (column === 'id' || columns.has(column)) continue;
    columns.set(column, {
      name: column,
      type: sqlTypeOf(field),
      notNull: !!field.notNull,
      default: defaultSql(field),
    });
  }
  return [...columns.values()];
}

function keyFormsOf(table: string, shape: StoreShape) {
  const keyColumns: KeyColumn[] = [];
  const unique: UniqueIndexForm[] = [];
  for (const key of shape.unique ?? []) {
    const written = key.fields.map((field) => columnOfField(table, field));
    const name = `idx_key_${table}_${written.join('_')}`;
    const compared = key.fields.map((field, i) => {
      if (!key.normalise?.length || shape.fields[field]?.type.kind === 'ref') return written[i];
      const column = `${KEY_COLUMN_PREFIX}${written[i]}`;
      if (!keyColumns.some((k) => k.name === column))
        keyColumns.push({ name: column, field, source: written[i], key });
      return column;
    });
    unique.push({ name, columns: compared });
    // A row written by SQL of its own, past the record layer that fills the key columns, is
    // still refused a second holder of the same text.
    if (compared.some((c, i) => c !== written[i]))
      unique.push({ name: `${name}_as_written`, columns: written });
  }
  return { keyColumns, unique };
}

function formOf(table: string, shape: StoreShape): TableForm {
  return { table, columns: columnsOfShape(table, shape), ...keyFormsOf(table, shape) };
}

/** Table → its form, for every store with a shape. */
export const TABLE_FORMS: ReadonlyMap<string, TableForm> = new Map(
  [...TABLE_SHAPES].map(([table, shape]) => [table, formOf(table, shape)]),
);

export function columnDefinition(column: ColumnForm): string {
  const parts = [quoteIdentifier(column.name), column.type];
  if (column.notNull) parts.push('NOT NULL');
  if (column.default !== null)
    parts.push(`DEFAULT ${/^\w+\(/.test(column.default) ? `(${column.default})` : column.default}`);
  return parts.join(' ');
}

/** Every column of the table in its current form, in order. */
export function allColumns(form: TableForm): ColumnForm[] {
  return [
    { name: 'id', type: 'TEXT', notNull: false, default: null },
    ...form.columns,
    ...BOOKKEEPING_COLUMNS,
    ...form.keyColumns.map((k) => ({
      name: k.name,
      type: 'TEXT' as const,
      notNull: false,
      default: null,
    })),
  ];
}

/** The table's CREATE statement; `kept` are columns a file's earlier form had beyond these. */
export function createTableSql(form: TableForm, kept: readonly string[] = []): string {
  const [id, ...rest] = allColumns(form);
  const body = [
    `${quoteIdentifier(id.name)} TEXT PRIMARY KEY`,
    ...rest.map(columnDefinition),
    ...kept,
  ].join(', ');
  return `CREATE TABLE IF NOT EXISTS ${form.table} (${body})`;
}

export function uniqueIndexSql(form: TableForm, index: UniqueIndexForm): string {
  return `CREATE UNIQUE INDEX IF NOT EXISTS ${index.name} ON ${form.table}(${index.columns
    .map(quoteIdentifier)
    .join(', ')})`;
}

// SQLite adds a column to a table's rows only where each row can hold it without a value given.
const addable = (column: ColumnForm) =>
  (!column.notNull || column.default !== null) && !/^\w+\(/.test(column.default ?? '');

/**
 * The statements that make the table, or bring a file's earlier form of it up: the table, each
 * column it may lack (on a file that has it the ALTER fails as "duplicate column name", which the
 * schema's runner expects) and its unique indexes.
 */
export function tableStatements(form: TableForm): string[] {
  return [
    createTableSql(form),
    ...allColumns(form)
      .slice(1)
      .filter(addable)
      .map((c) => `ALTER TABLE ${form.table} ADD COLUMN ${columnDefinition(c)}`),
    ...form.unique.map((index) => uniqueIndexSql(form, index)),
  ];
}

/** Every declared table's statements, as one block of the schema script. */
export function declaredTablesScript(): string {
  return [...TABLE_FORMS.values()]
    .flatMap(tableStatements)
    .map((s) => `${s};`)
    .join('\n');
}

/** The column whose value a key column holds as its key compares it, or the column itself. */
export const comparedColumn = (table: string, column: string): string =>
  TABLE_FORMS.get(table)?.keyColumns.find((k) => k.name === column)?.source ?? column;

/** A key column's value for its field's value: the text as the key compares it. */
export const keyColumnValue = (column: KeyColumn, value: unknown): string | null =>
  value === null || value === undefined ? null : keyPartText(column.key, value);

/** Writes into the row the key columns of the record's fields it carries. */
export function fillKeyColumns(
  table: string,
  record: Readonly<Record<string, unknown>>,
  row: Record<string, unknown>,
): void {
  const form = TABLE_FORMS.get(table);
  if (!form) return;
  for (const k of form.keyColumns)
    if (record[k.field] !== undefined) row[k.name] = keyColumnValue(k, record[k.field]);
}
