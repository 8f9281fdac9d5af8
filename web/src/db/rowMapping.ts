// Records (camelCase objects) ↔ rows (snake_case columns) for one table or view.
import { columnOfField, TABLE_JSON_COLUMNS, WHOLE_JSON_COLUMNS } from './stores';
import { toCamel, toSnake } from './naming';
import { viewJsonColumns } from './viewJsonColumns';
import { blankObject, ShapePlans } from './shapePlans';
import { fillKeyColumns, KEY_COLUMN_PREFIX } from './tableForms';

export type DbRecord = Record<string, unknown>;
export type Row = Record<string, unknown>;

function isPlainObject(v: unknown): v is Record<string, unknown> {
  return typeof v === 'object' && v !== null && !Array.isArray(v);
}

function idOf(v: Record<string, unknown>): string | null {
  if (v._id !== undefined && v._id !== null) return String(v._id);
  if (v.id !== undefined && v.id !== null) return String(v.id);
  return null;
}

/** Columns of a table or view whose text is JSON when read back. */
function jsonColumnsOf(object: string): ReadonlySet<string> {
  return new Set([...(TABLE_JSON_COLUMNS[object] ?? []), ...viewJsonColumns(object)]);
}

/** How a table's fields are written; the tables are fixed, so each is worked out once. */
interface WriteShape {
  jsonColumns: ReadonlySet<string>;
  wholeJson: ReadonlySet<string>;
  /** Field → how it is written. */
  columns: Map<string, FieldWrite>;
}

/** A field's column and whether its value is written as JSON text (and as a whole value). */
interface FieldWrite {
  readonly column: string;
  readonly json: boolean;
  readonly whole: boolean;
}

const writeShapes = new Map<string, WriteShape>();

function writeShapeOf(table: string): WriteShape {
  let shape = writeShapes.get(table);
  if (!shape) {
    shape = {
      jsonColumns: new Set(TABLE_JSON_COLUMNS[table] ?? []),
      wholeJson: new Set(WHOLE_JSON_COLUMNS[table] ?? []),
      columns: new Map(),
    };
    writeShapes.set(table, shape);
  }
  return shape;
}

/** Fields a table's column cache keeps at most: records with ever new field names stay bounded. */
const MAX_CACHED_FIELDS = 1_000;

/** How a record field is written, worked out once per field: a page writes it many times. */
function writeOfField(shape: WriteShape, table: string, field: string): FieldWrite {
  let known = shape.columns.get(field);
  if (!known) {
    const snake = toSnake(field);
    const column = columnOfField(table, field);
    known = {
      column,
      json: shape.jsonColumns.has(column) || shape.jsonColumns.has(snake),
      whole: shape.wholeJson.has(column),
    };
    if (shape.columns.size < MAX_CACHED_FIELDS) shape.columns.set(field, known);
  }
  return known;
}

function jsonText(value: unknown, whole: boolean): string | null {
  if (value === null || value === undefined) return null;
  if (!whole && Array.isArray(value)) {
    return JSON.stringify(value.map((el) => (isPlainObject(el) ? (idOf(el) ?? el) : el)));
  }
  return JSON.stringify(value);
}

function plainValue(value: unknown): unknown {
  if (typeof value === 'boolean') return value ? 1 : 0;
  if (value instanceof Date) return value.toISOString();
  if (Array.isArray(value)) return JSON.stringify(value);
  if (isPlainObject(value)) return idOf(value);
  if (typeof value === 'number' && !Number.isFinite(value)) return null;
  return value;
}

/** The row layout of one record shape: each field's write in order, and a blank row to clone. */
interface RowPlan {
  readonly writes: readonly FieldWrite[];
  /** The columns in the order the fields first name them, each null; null: built key by key. */
  readonly blank: Row | null;
}

const rowPlans = new Map<string, ShapePlans<RowPlan>>();

function rowPlansOf(table: string): ShapePlans<RowPlan> {
  let plans = rowPlans.get(table);
  if (!plans) {
    const shape = writeShapeOf(table);
    plans = new ShapePlans((fields) => {
      const writes = fields.map((field) => writeOfField(shape, table, field));
      return { writes, blank: blankObject([...new Set(writes.map((w) => w.column))]) };
    });
    rowPlans.set(table, plans);
  }
  return plans;
}

function rowValue(write: FieldWrite, value: unknown): unknown {
  return write.json ? jsonText(value, write.whole) : plainValue(value);
}

/**
 * Builds the row of a record for table `table`; undefined fields name no column. `stamps` (the
 * write's bookkeeping fields, such as its update time) are written as if spread over the record,
 * without copying the record to do so.
 */
export function recordToRow(table: string, record: DbRecord, stamps?: DbRecord): Row {
  const fields = Object.keys(record);
  if (stamps)
    for (const field of Object.keys(stamps)) if (!hasOwn(record, field)) fields.push(field);
  const valueOf = (field: string) =>
    stamps && hasOwn(stamps, field) ? stamps[field] : record[field];
  const { writes, blank } = rowPlansOf(table).of(fields);
  // A clone of the shape's blank row holds every column its fields name: it is only the row
  // when every field is defined.
  let row: Row | null = blank ? { ...blank } : null;
  for (let i = 0; row && i < fields.length; i++) {
    const value = valueOf(fields[i]);
    if (value === undefined) row = null;
    else row[writes[i].column] = rowValue(writes[i], value);
  }
  if (!row) {
    row = {};
    for (let i = 0; i < fields.length; i++) {
      const value = valueOf(fields[i]);
      if (value !== undefined) row[writes[i].column] = rowValue(writes[i], value);
    }
  }
  applyFixedRules(table, record, row);
  fillKeyColumns(table, record, row);
  return row;
}

function hasOwn(object: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(object, key);
}

function applyFixedRules(table: string, record: DbRecord, row: Row): void {
  if (table === 'equipment_assignments') {
    const to = record.assignedTo;
    if (isPlainObject(to) && to.model != null) row.assigned_to_model = to.model;
  } else if (table === 'maintenance_logs') {
    const ref = record.ref;
    if (isPlainObject(ref) && ref.model != null) {
      row.item_type = ref.model;
      if (ref.id != null) row.item_id = String(ref.id);
    }
    if (row.item_type != null && row.item_type_ref == null) row.item_type_ref = row.item_type;
  } else if (table === 'disciplinary_records') {
    if (record.category != null) row.type = record.category;
  } else if (table === 'mid_term_reports' && 'mid_term_period' in row) {
    // The server sends the covered window as one object; the table keeps its two days.
    const period = isPlainObject(record.midTermPeriod) ? record.midTermPeriod : {};
    row.midterm_period_start = period.startDate ?? null;
    row.midterm_period_end = period.endDate ?? null;
    delete row.mid_term_period;
  }
}

function parseJsonColumn(value: unknown): unknown {
  if (value === null || value === undefined || value === '' || value === 0) return null;
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return value;
  }
}

function parseList(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  if (typeof value !== 'string') return [];
  try {
    const parsed = JSON.parse(value) as unknown;
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

/** Maps a row of table or view `object` to a record; only JSON columns are parsed. */
export function rowToRecord(object: string, row: Row): DbRecord {
  const jsonCols = jsonColumnsOf(object);
  const record: DbRecord = {};
  for (const [column, value] of Object.entries(row)) {
    // A key column is the table's own comparison of a field the record already carries.
    if (column.startsWith(KEY_COLUMN_PREFIX)) continue;
    record[toCamel(column)] = jsonCols.has(column) ? parseJsonColumn(value) : value;
  }
  if (object === 'sessions_with_terms') {
    const terms = parseJsonColumn(record.terms);
    if (Array.isArray(terms)) {
      record.terms = terms.map((t: unknown) =>
        isPlainObject(t)
          ? {
              ...t,
              cass: parseList(t.cassIds),
              ...(typeof t.holidayIds === 'string' ? { holidayIds: parseList(t.holidayIds) } : {}),
            }
          : t,
      );
    }
  }
  return record;
}
