// Record selections as plain text: a store declares one field list, and each operation selects
// a part of it. Kept free of any GraphQL library so the server can load the declarations too.

import type { FieldPick } from './storeDeclaration';

interface FieldNode {
  readonly name: string;
  readonly fields: readonly FieldNode[] | null;
}

function parseFields(notation: string): FieldNode[] {
  const tokens = notation.match(/[{}]|[A-Za-z_][A-Za-z0-9_]*/g) ?? [];
  let at = 0;
  const block = (): FieldNode[] => {
    const out: FieldNode[] = [];
    while (at < tokens.length && tokens[at] !== '}') {
      const name = tokens[at++];
      if (name === '{') throw new Error('A field list opens a selection without a field name');
      let fields: FieldNode[] | null = null;
      if (tokens[at] === '{') {
        at += 1;
        fields = block();
        if (tokens[at++] !== '}') throw new Error(`The selection of ${name} is not closed`);
      }
      out.push({ name, fields });
    }
    return out;
  };
  const fields = block();
  if (at !== tokens.length) throw new Error('A field list closes a selection it never opened');
  return fields;
}

interface FieldList {
  readonly fields: readonly FieldNode[];
  /** Every path of the list, `a`, `a.b`, ... */
  readonly paths: ReadonlySet<string>;
}

// A store's one field list is selected from for each role's pull and for its plain read, all
// as the page's start-up script runs: it is read once. The trees are never changed.
const lists = new Map<string, FieldList>();

function fieldList(notation: string): FieldList {
  let list = lists.get(notation);
  if (!list) {
    const fields = parseFields(notation);
    list = { fields, paths: addPaths(fields, new Set()) };
    lists.set(notation, list);
  }
  return list;
}

const print = (fields: readonly FieldNode[]): string =>
  fields.map((f) => (f.fields ? `${f.name} { ${print(f.fields)} }` : f.name)).join(' ');

function addPaths(fields: readonly FieldNode[], into: Set<string>, prefix = ''): Set<string> {
  for (const f of fields) {
    const path = prefix + f.name;
    into.add(path);
    if (f.fields) addPaths(f.fields, into, `${path}.`);
  }
  return into;
}

/** Every path that holds a named path below it: `a` and `a.b` for `a.b.c`. */
function parentsOf(paths: readonly string[]): Set<string> {
  const parents = new Set<string>();
  for (const path of paths) {
    for (let dot = path.indexOf('.'); dot !== -1; dot = path.indexOf('.', dot + 1)) {
      parents.add(path.slice(0, dot));
    }
  }
  return parents;
}

function keep(
  fields: readonly FieldNode[],
  wanted: (path: string) => 'all' | 'part' | 'none',
  prefix = '',
): FieldNode[] {
  const out: FieldNode[] = [];
  for (const f of fields) {
    const path = prefix + f.name;
    const verdict = wanted(path);
    if (verdict === 'all') out.push(f);
    else if (verdict === 'part' && f.fields) {
      const part = keep(f.fields, wanted, `${path}.`);
      if (part.length > 0) out.push({ name: f.name, fields: part });
    }
  }
  return out;
}

/**
 * The part of a field list a pick names, in the list's own order. A path the list lacks is an
 * error rather than a field silently not pulled.
 */
export function selectFields(notation: string, pick?: FieldPick): string {
  const { fields, paths: known } = fieldList(notation);
  if (!pick) return print(fields);
  const paths = 'only' in pick ? pick.only : pick.omit;
  const unknown = paths.filter((p) => !known.has(p));
  if (unknown.length) throw new Error(`No such field in the list: ${unknown.join(', ')}`);
  const parents = parentsOf(paths);
  const under = (path: string) => parents.has(path);
  const named = new Set(paths);
  const selected =
    'only' in pick
      ? keep(fields, (path) => (named.has(path) ? 'all' : under(path) ? 'part' : 'none'))
      : keep(fields, (path) => (named.has(path) ? 'none' : under(path) ? 'part' : 'all'));
  if (selected.length === 0) throw new Error('A pick leaves no field selected');
  return print(selected);
}
