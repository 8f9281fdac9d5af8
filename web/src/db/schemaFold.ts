// The schema script replays every release's steps: tables in their first form with their later
// columns added by ALTER TABLE, views and indexes dropped and made again. On a file that holds
// nothing yet that history is only cost, so a new file gets what the script leaves behind
// instead: each table created with all its columns, each view and index with its last
// definition only. The fold works on the statements themselves, so a statement added to the
// script later is folded in as well, and a shape it does not know makes it give up (the caller
// then runs the script as written).

type Kind = 'table' | 'virtual' | 'view' | 'index' | 'trigger';

interface Made {
  readonly kind: Kind;
  /** Where its statement sits in the folded list. */
  readonly slot: number;
  /** The table an index or trigger belongs to. */
  readonly on?: string;
}

interface TableForm {
  text: string;
  readonly columns: Set<string>;
}

const NAME = String.raw`("[^"]+"|\w+)`;
const IF_NOT_EXISTS = String.raw`(?:IF\s+NOT\s+EXISTS\s+)?`;
const CREATE_TABLE = new RegExp(String.raw`^CREATE\s+TABLE\s+${IF_NOT_EXISTS}${NAME}\s*\(`, 'i');
const CREATE_VIRTUAL = new RegExp(
  String.raw`^CREATE\s+VIRTUAL\s+TABLE\s+${IF_NOT_EXISTS}${NAME}`,
  'i',
);
const CREATE_VIEW = new RegExp(String.raw`^CREATE\s+VIEW\s+${IF_NOT_EXISTS}${NAME}`, 'i');
const CREATE_INDEX = new RegExp(
  String.raw`^CREATE\s+(?:UNIQUE\s+)?INDEX\s+${IF_NOT_EXISTS}${NAME}\s+ON\s+${NAME}`,
  'i',
);
const CREATE_TRIGGER = new RegExp(
  String.raw`^CREATE\s+TRIGGER\s+${IF_NOT_EXISTS}${NAME}\s[\s\S]*?\bON\s+${NAME}`,
  'i',
);
const ADD_COLUMN = new RegExp(
  String.raw`^ALTER\s+TABLE\s+${NAME}\s+ADD\s+(?:COLUMN\s+)?([\s\S]+)$`,
  'i',
);
const DROP = new RegExp(
  String.raw`^DROP\s+(TABLE|VIEW|INDEX|TRIGGER)\s+IF\s+EXISTS\s+${NAME}$`,
  'i',
);
const DEFINITION = /^(CREATE|DROP|ALTER)\b/i;
const TABLE_CONSTRAINT = /^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\b/i;

function bare(name: string): string {
  return (name.startsWith('"') ? name.slice(1, -1).replace(/""/g, '"') : name).toLowerCase();
}

/** The parts of a column list at its top level: commas inside brackets or quotes do not cut. */
function topLevelParts(body: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let quote: string | null = null;
  let current = '';
  for (const c of body) {
    if (quote) {
      if (c === quote) quote = null;
    } else if (c === "'" || c === '"' || c === '`') {
      quote = c;
    } else if (c === '(') {
      depth += 1;
    } else if (c === ')') {
      depth -= 1;
    } else if (c === ',' && depth === 0) {
      parts.push(current.trim());
      current = '';
      continue;
    }
    current += c;
  }
  if (current.trim()) parts.push(current.trim());
  return parts;
}

// What may follow a table's column list: the column list is still the last parenthesis.
const TABLE_OPTIONS = /^\s*((WITHOUT\s+ROWID|STRICT)\s*(,\s*(WITHOUT\s+ROWID|STRICT)\s*)*)?$/i;

function columnName(definition: string): string {
  return bare(/^("[^"]+"|\S+)/.exec(definition.trim())?.[1] ?? '');
}

function tableForm(statement: string): TableForm | null {
  const open = statement.indexOf('(');
  const close = statement.lastIndexOf(')');
  // A table made from a query, or with anything but table options after its column list, is
  // kept as written.
  if (open < 0 || close < open || !TABLE_OPTIONS.test(statement.slice(close + 1))) return null;
  const columns = new Set(
    topLevelParts(statement.slice(open + 1, close))
      .filter((part) => !TABLE_CONSTRAINT.test(part))
      .map(columnName),
  );
  return { text: statement, columns };
}

/**
 * The column goes after the table's last column, as ALTER TABLE ADD COLUMN puts it; table
 * constraints stay after every column, where SQLite's grammar wants them.
 */
function withColumn(form: TableForm, definition: string): string {
  const open = form.text.indexOf('(');
  const close = form.text.lastIndexOf(')');
  const parts = topLevelParts(form.text.slice(open + 1, close));
  const constraints = parts.filter((part) => TABLE_CONSTRAINT.test(part));
  const columns = parts.filter((part) => !TABLE_CONSTRAINT.test(part));
  const body = [...columns, definition.trim(), ...constraints].join(',\n  ');
  return `${form.text.slice(0, open + 1).trimEnd()}\n  ${body}\n${form.text.slice(close)}`;
}

/**
 * What the statements leave on a file that holds nothing, as statements that make it directly;
 * null when a statement has a shape the fold cannot follow. Statements that change rows stay
 * where they were.
 */
export function foldForNewFile(statements: readonly string[]): string[] | null {
  const slots: (string | null)[] = [];
  const made = new Map<string, Made>();
  const tables = new Map<number, TableForm>();
  // Row statements kept, by slot, so a table they touch is not folded away under them.
  const rowStatements = new Map<number, string>();

  const append = (statement: string): number => slots.push(statement) - 1;
  const remove = (name: string): void => {
    const entry = made.get(name);
    if (!entry) return;
    slots[entry.slot] = null;
    tables.delete(entry.slot);
    made.delete(name);
  };
  const touchedLater = (name: string, from: number): boolean => {
    const word = new RegExp(`\\b${name.replace(/[^\w]/g, '')}\\b`, 'i');
    for (const [slot, text] of rowStatements) if (slot > from && word.test(text)) return true;
    return false;
  };
  const create = (name: string, kind: Kind, statement: string, on?: string): void => {
    // A second CREATE fails on the file ("already exists") or, with IF NOT EXISTS, does nothing.
    if (made.has(name)) return;
    made.set(name, { kind, slot: append(statement), on });
  };

  for (const statement of statements) {
    let m: RegExpExecArray | null;
    if ((m = CREATE_VIRTUAL.exec(statement))) {
      create(bare(m[1]), 'virtual', statement);
    } else if ((m = CREATE_TABLE.exec(statement))) {
      const name = bare(m[1]);
      if (made.has(name)) continue;
      const form = tableForm(statement);
      if (!form) return null;
      create(name, 'table', statement);
      tables.set(made.get(name)!.slot, form);
    } else if ((m = CREATE_VIEW.exec(statement))) {
      create(bare(m[1]), 'view', statement);
    } else if ((m = CREATE_INDEX.exec(statement))) {
      create(bare(m[1]), 'index', statement, bare(m[2]));
    } else if ((m = CREATE_TRIGGER.exec(statement))) {
      create(bare(m[1]), 'trigger', statement, bare(m[2]));
    } else if ((m = ADD_COLUMN.exec(statement))) {
      const entry = made.get(bare(m[1]));
      const form = entry?.kind === 'table' ? tables.get(entry.slot) : undefined;
      if (!entry || !form) return null;
      const column = columnName(m[2]);
      // On the file this fails with "duplicate column name": the column is there already.
      if (form.columns.has(column)) continue;
      form.text = withColumn(form, m[2]);
      form.columns.add(column);
      slots[entry.slot] = form.text;
    } else if ((m = DROP.exec(statement))) {
      const kind = m[1].toLowerCase();
      const name = bare(m[2]);
      const entry = made.get(name);
      if (!entry) continue;
      const sameKind =
        kind === 'table' ? entry.kind === 'table' || entry.kind === 'virtual' : entry.kind === kind;
      if (!sameKind) return null;
      if (kind === 'table') {
        if (touchedLater(name, entry.slot)) return null;
        for (const [other, dependent] of [...made]) if (dependent.on === name) remove(other);
      }
      remove(name);
    } else if (DEFINITION.test(statement)) {
      return null;
    } else {
      rowStatements.set(append(statement), statement);
    }
  }
  return slots.filter((s): s is string => s !== null);
}
