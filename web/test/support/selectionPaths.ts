import { Kind, parse, type DocumentNode, type SelectionSetNode } from 'graphql';

// Flattens a selection set into dotted field paths ("school.id", "items" for a leaf), so two
// selections compare as sets regardless of field order or layout.
export function selectionPaths(set: SelectionSetNode | undefined, prefix = ''): string[] {
  if (!set) return [];
  return set.selections.flatMap((sel) => {
    if (sel.kind !== Kind.FIELD) throw new Error(`Unexpected ${sel.kind} in a record selection`);
    const path = prefix + sel.name.value;
    return sel.selectionSet ? selectionPaths(sel.selectionSet, `${path}.`) : [path];
  });
}

/** Paths of the written notation "a b {c d}". */
export function notationPaths(notation: string): string[] {
  const doc = parse(`{ ${notation} }`);
  const op = doc.definitions[0];
  if (op.kind !== Kind.OPERATION_DEFINITION) throw new Error('not an operation');
  return selectionPaths(op.selectionSet);
}

/** The top-level field of a one-field operation, e.g. `getSubjectChanges(input: $input)`. */
export function rootField(doc: DocumentNode) {
  const op = doc.definitions.find((d) => d.kind === Kind.OPERATION_DEFINITION);
  if (!op || op.kind !== Kind.OPERATION_DEFINITION) throw new Error('no operation');
  const field = op.selectionSet.selections[0];
  if (field.kind !== Kind.FIELD) throw new Error('root is not a field');
  return { op, field };
}

export function diffPaths(actual: string[], expected: string[]) {
  const a = new Set(actual);
  const e = new Set(expected);
  const dupes = actual.filter((p, i) => actual.indexOf(p) !== i);
  return {
    missing: [...e].filter((p) => !a.has(p)),
    extra: [...a].filter((p) => !e.has(p)),
    duplicated: dupes,
  };
}
