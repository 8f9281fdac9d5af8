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

const print = (fields: readonly FieldNode[]): string =>
  fields.map((f) => (f.fields ? `${f.name} { ${print(f.fields)} }` : f.name)).join(' ');

function pathsOf(fields: readonly FieldNode[], prefix = ''): string[] {
  return fields.flatMap((f) => {
    const path = prefix + f.name;
    return f.fields ? [path, ...pathsOf(f.fields, `${path}.`)] : [path];
  });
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
  const fields = parseFields(notation);
  if (!pick) return print(fields);
  const known = new Set(pathsOf(fields));
  const paths = 'only' in pick ? pick.only : pick.omit;
  const unknown = paths.filter((p) => !known.has(p));
  if (unknown.length) throw new Error(`No such field in the list: ${unknown.join(', ')}`);
  const under = (path: string) => paths.some((p) => p.startsWith(`${path}.`));
  const named = new Set(paths);
  const selected =
    'only' in pick
      ? keep(fields, (path) => (named.has(path) ? 'all' : under(path) ? 'part' : 'none'))
      : keep(fields, (path) => (named.has(path) ? 'none' : under(path) ? 'part' : 'all'));
  if (selected.length === 0) throw new Error('A pick leaves no field selected');
  return print(selected);
}
