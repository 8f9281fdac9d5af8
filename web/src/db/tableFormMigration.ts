// Brings a file's tables to the forms the stores' shapes describe, once per change of those
// forms. The schema script adds a column a table lacks, but SQLite changes no column's NOT NULL,
// default or type in place, nor drops a column's own UNIQUE: such a table is made again in its
// current form with every row copied across (unsent ones too, under the same rowid, which the
// search tables key their rows by). A unique index no shape describes is dropped, and the key
// columns are filled from the rows' own values by the keys' one normalisation.
import { quoteIdentifier, type Sql } from './connection';
import type { DbLogger } from './context';
import {
  allColumns,
  createTableSql,
  declaredTablesScript,
  keyColumnValue,
  TABLE_FORMS,
  uniqueIndexSql,
  type ColumnForm,
  type TableForm,
} from './tableForms';

interface StoredColumn {
  t: string;
  name: string;
  type: string;
  notnull: number;
  dflt_value: string | null;
}

interface StoredIndex {
  t: string;
  name: string;
  unique: number;
  origin: string;
  sql: string | null;
}

interface Statement {
  readonly query: string;
  readonly values?: unknown[];
}

/** A short name of the declared tables' forms: a migration keyed by it runs once per form. */
export function tableFormsMark(): string {
  let hash = 0x811c9dc5;
  for (const c of declaredTablesScript()) {
    hash ^= c.charCodeAt(0);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(16).padStart(8, '0');
}

const sameColumn = (want: ColumnForm, have: StoredColumn | undefined) =>
  !!have &&
  have.type.toUpperCase() === want.type &&
  !!Number(have.notnull) === want.notNull &&
  (have.dflt_value ?? null) === want.default;

/** Whether the stored table cannot be brought to its form in place. */
function needsRebuild(form: TableForm, columns: StoredColumn[], indexes: StoredIndex[]): boolean {
  const byName = new Map(columns.map((c) => [c.name, c]));
  // The id column's own form is the primary key's.
  const described = allColumns(form).slice(1);
  if (described.some((c) => byName.has(c.name) && !sameColumn(c, byName.get(c.name)))) return true;
  if (described.some((c) => !byName.has(c.name))) return true;
  return indexes.some((i) => i.origin === 'u');
}

/** A column's value as the new form takes it: a NOT NULL column's empty value its default. */
function copiedValue(column: ColumnForm): string {
  const name = quoteIdentifier(column.name);
  if (!column.notNull || column.default === null) return name;
  const dflt = /^\w+\(/.test(column.default) ? `(${column.default})` : column.default;
  return `COALESCE(${name}, ${dflt})`;
}

function rebuildStatements(
  form: TableForm,
  columns: StoredColumn[],
  indexes: StoredIndex[],
): Statement[] {
  const table = form.table;
  const kept = `temp.${quoteIdentifier(`${table}_kept`)}`;
  const described = allColumns(form);
  const stored = new Set(columns.map((c) => c.name));
  // A column the form no longer names keeps its values, after the described ones.
  const extra = columns.filter((c) => !described.some((d) => d.name === c.name));
  const copied = described.filter((c) => stored.has(c.name));
  const targets = [...copied, ...extra].map((c) => quoteIdentifier(c.name));
  const sources = [...copied.map(copiedValue), ...extra.map((c) => quoteIdentifier(c.name))];
  const extraDefinitions = extra.map((c) => `${quoteIdentifier(c.name)} ${c.type}`.trim());
  return [
    `DROP TABLE IF EXISTS ${kept}`,
    `CREATE TEMP TABLE ${quoteIdentifier(`${table}_kept`)} AS SELECT rowid AS _kept_rowid, * FROM main.${table}`,
    `DROP TABLE main.${table}`,
    createTableSql(form, extraDefinitions),
    `INSERT INTO main.${table} (rowid, ${targets.join(', ')}) SELECT _kept_rowid, ${sources.join(', ')} FROM ${kept}`,
    `DROP TABLE ${kept}`,
    // The table's own indexes and triggers go with it: each is made again as it was.
    ...indexes
      .filter((i) => i.origin === 'c' && i.sql && !(i.unique && !isDescribed(form, i.name)))
      .map((i) => i.sql!),
  ].map((query) => ({ query }));
}

const isDescribed = (form: TableForm, index: string) => form.unique.some((u) => u.name === index);

interface KeyRow {
  r: number;
  [column: string]: unknown;
}

/**
 * Fills the table's key columns from the rows' values. Two rows whose values the key compares
 * as one (pulled before the server settled its twins) cannot both hold it: the later keeps its
 * key column empty, so the table keeps both until the server's copy settles them.
 */
async function keyFills(db: Sql, form: TableForm, logger: DbLogger): Promise<Statement[]> {
  if (!form.keyColumns.length) return [];
  const sources = [...new Set(form.keyColumns.map((k) => k.source))];
  const indexColumns = [...new Set(form.unique.flatMap((u) => u.columns))].filter(
    (c) => !form.keyColumns.some((k) => k.name === c),
  );
  const rows = await db.select<KeyRow>(
    `SELECT rowid AS r, ${[...sources, ...indexColumns].map(quoteIdentifier).join(', ')} FROM main.${form.table} ORDER BY rowid`,
  );
  const held = new Map<string, Set<string>>(form.unique.map((u) => [u.name, new Set()]));
  const out: Statement[] = [];
  for (const row of rows) {
    const keys: Record<string, string | null> = {};
    for (const k of form.keyColumns) keys[k.name] = keyColumnValue(k, row[k.source]);
    for (const index of form.unique) {
      const parts = index.columns.map((c) => (c in keys ? keys[c] : row[c]));
      if (parts.some((p) => p === null || p === undefined)) continue;
      const value = JSON.stringify(parts.map(String));
      const seen = held.get(index.name)!;
      if (seen.has(value)) {
        for (const c of index.columns) if (c in keys) keys[c] = null;
        logger.warn(
          `[DB] ${form.table}: a second record holds ${value} of ${index.name}; kept unchecked until the server settles it`,
        );
      } else seen.add(value);
    }
    const names = Object.keys(keys);
    out.push({
      query: `UPDATE main.${form.table} SET ${names.map((n) => `${quoteIdentifier(n)} = ?`).join(', ')} WHERE rowid = ?`,
      values: [...names.map((n) => keys[n]), row.r],
    });
  }
  return out;
}

/** The statements that bring the named tables (every declared one by default) to their forms. */
export async function tableFormStatements(
  db: Sql,
  logger: DbLogger,
  tables: readonly string[] = [...TABLE_FORMS.keys()],
): Promise<Statement[]> {
  const columns = await db.select<StoredColumn>(
    `SELECT m.name AS t, p.name, p.type, p."notnull", p.dflt_value FROM sqlite_master m
       JOIN pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid`,
  );
  const indexes = await db.select<StoredIndex>(
    `SELECT m.name AS t, i.name, i."unique", i.origin, s.sql FROM sqlite_master m
       JOIN pragma_index_list(m.name) i LEFT JOIN sqlite_master s ON s.name = i.name
       WHERE m.type = 'table'`,
  );
  const triggers = await db.select<{ t: string; sql: string }>(
    "SELECT tbl_name AS t, sql FROM sqlite_master WHERE type = 'trigger' AND sql IS NOT NULL",
  );
  const out: Statement[] = [];
  for (const table of tables) {
    const form = TABLE_FORMS.get(table);
    const own = columns.filter((c) => c.t === table);
    if (!form || own.length === 0) continue;
    const ownIndexes = indexes.filter((i) => i.t === table);
    if (needsRebuild(form, own, ownIndexes)) {
      out.push(...rebuildStatements(form, own, ownIndexes));
      out.push(...triggers.filter((tr) => tr.t === table).map((tr) => ({ query: tr.sql })));
    } else {
      for (const index of ownIndexes)
        if (index.unique && index.origin === 'c' && !isDescribed(form, index.name))
          out.push({ query: `DROP INDEX IF EXISTS ${quoteIdentifier(index.name)}` });
    }
    out.push(...(await keyFills(db, form, logger)));
    out.push(...form.unique.map((u) => ({ query: uniqueIndexSql(form, u) })));
  }
  return out;
}
