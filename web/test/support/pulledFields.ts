// The fields a pulled record carries and the local columns they are written to.
import type { DocumentNode, FragmentDefinitionNode, SelectionSetNode } from 'graphql';
import { recordToRow } from '../../src/db/rowMapping';
import { tableNameOf } from '../../src/db/stores';
import { withoutNeverWritten } from '../../src/db/validation';

/**
 * The record a selection answers, every field filled: an object where the field has a selection
 * of its own. Null when `items` has no selection (the server sends each record as one value).
 */
export function selectedFields(doc: DocumentNode, field: string): Record<string, unknown> | null {
  const fragments = new Map<string, FragmentDefinitionNode>();
  for (const d of doc.definitions)
    if (d.kind === 'FragmentDefinition') fragments.set(d.name.value, d);
  const fieldsOf = (set: SelectionSetNode, out: Record<string, unknown>) => {
    for (const s of set.selections) {
      if (s.kind === 'Field')
        out[s.alias?.value ?? s.name.value] = s.selectionSet ? { id: 'x' } : 'x';
      else if (s.kind === 'InlineFragment') fieldsOf(s.selectionSet, out);
      else {
        const fragment = fragments.get(s.name.value);
        if (fragment) fieldsOf(fragment.selectionSet, out);
      }
    }
    return out;
  };
  for (const d of doc.definitions) {
    if (d.kind !== 'OperationDefinition') continue;
    for (const s of d.selectionSet.selections) {
      if (s.kind !== 'Field' || s.name.value !== field || !s.selectionSet) continue;
      for (const inner of s.selectionSet.selections) {
        if (inner.kind === 'Field' && inner.name.value === 'items')
          return inner.selectionSet ? fieldsOf(inner.selectionSet, {}) : null;
      }
    }
  }
  throw new Error(`no items under ${field}`);
}

/** Columns that writing `record` to the store's table names and the table lacks. */
export async function missingColumns(
  store: string,
  record: Record<string, unknown>,
  columnsOf: (table: string) => Promise<ReadonlySet<string>>,
): Promise<string[]> {
  const table = tableNameOf(store);
  const known = await columnsOf(table);
  const row = recordToRow(table, withoutNeverWritten(record));
  return Object.keys(row).filter((c) => !known.has(c));
}
