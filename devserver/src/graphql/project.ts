import {
  Kind,
  valueFromASTUntyped,
  type DirectiveNode,
  type FieldNode,
  type FragmentDefinitionNode,
  type SelectionSetNode,
} from 'graphql';

export interface ProjectContext {
  fragments: Record<string, FragmentDefinitionNode>;
  variables: Record<string, unknown>;
  /** The stored record a reference id points at, when the selection asks for more than its id. */
  resolveRef: (id: string) => Record<string, unknown> | null;
}

function included(directives: readonly DirectiveNode[] | undefined, vars: Record<string, unknown>) {
  for (const d of directives ?? []) {
    const arg = d.arguments?.find((a) => a.name.value === 'if');
    if (!arg) continue;
    const value = Boolean(valueFromASTUntyped(arg.value, vars));
    if (d.name.value === 'skip' && value) return false;
    if (d.name.value === 'include' && !value) return false;
  }
  return true;
}

/** The fields of a selection set after fragments and directives, in document order. */
export function collectFields(set: SelectionSetNode, ctx: ProjectContext): FieldNode[] {
  const out: FieldNode[] = [];
  for (const sel of set.selections) {
    if (!included(sel.directives, ctx.variables)) continue;
    if (sel.kind === Kind.FIELD) out.push(sel);
    else if (sel.kind === Kind.INLINE_FRAGMENT) out.push(...collectFields(sel.selectionSet, ctx));
    else {
      const frag = ctx.fragments[sel.name.value];
      if (frag) out.push(...collectFields(frag.selectionSet, ctx));
    }
  }
  return out;
}

const typeNames = new Map<string, string>();

function typeNameFor(field: string): string {
  let name = typeNames.get(field);
  if (name === undefined) {
    const base = field
      .replace(/Ids?$/, '')
      .replace(/ies$/, 'y')
      .replace(/([^s])s$/, '$1');
    name = base.charAt(0).toUpperCase() + base.slice(1);
    typeNames.set(field, name);
  }
  return name;
}

function referenceSource(id: string, set: SelectionSetNode, ctx: ProjectContext) {
  const wantsMore = collectFields(set, ctx).some(
    (f) => f.name.value !== 'id' && f.name.value !== '__typename',
  );
  const target = wantsMore ? ctx.resolveRef(id) : null;
  return target ? { ...target, id } : { id };
}

/**
 * Shapes a stored JSON value by a selection set: aliases, fragments and `__typename` as the
 * operation asks. A reference stored as an id answers a sub-selection as the referenced record
 * (or `{id}` when it is not known); a field without sub-selection answers its JSON value whole.
 */
export function project(
  value: unknown,
  set: SelectionSetNode | undefined,
  ctx: ProjectContext,
  typename: string,
): unknown {
  if (value === undefined || value === null) return null;
  if (!set) return value;
  if (Array.isArray(value)) return value.map((v) => project(v, set, ctx, typename));
  let source: Record<string, unknown>;
  if (typeof value === 'string') source = referenceSource(value, set, ctx);
  else if (typeof value === 'object') source = value as Record<string, unknown>;
  else return value;
  const out: Record<string, unknown> = {};
  for (const [key, fields] of groupByKey(collectFields(set, ctx))) {
    const name = fields[0].name.value;
    if (name === '__typename') {
      out[key] = typeof source.__typename === 'string' ? source.__typename : typename;
      continue;
    }
    out[key] = project(fieldValue(source, name), mergedSelection(fields), ctx, typeNameFor(name));
  }
  return out;
}

/** Fields asked for under one response key, in the order the key first appears. */
function groupByKey(fields: FieldNode[]): Map<string, FieldNode[]> {
  const groups = new Map<string, FieldNode[]>();
  for (const field of fields) {
    const key = field.alias?.value ?? field.name.value;
    const group = groups.get(key);
    if (group) group.push(field);
    else groups.set(key, [field]);
  }
  return groups;
}

/** A field selected twice (directly and through a fragment) answers both sub-selections. */
function mergedSelection(fields: FieldNode[]): SelectionSetNode | undefined {
  const sets = fields.map((f) => f.selectionSet).filter((s): s is SelectionSetNode => !!s);
  if (sets.length <= 1) return sets[0];
  return { kind: Kind.SELECTION_SET, selections: sets.flatMap((s) => s.selections) };
}

/**
 * A field of a stored record. Records keep references under their reference name (`class`),
 * so a selection of the id form (`classId`) reads the reference's id.
 */
function fieldValue(source: Record<string, unknown>, name: string): unknown {
  if (name in source) return source[name];
  if (name === 'id' && typeof source._id === 'string') return source._id;
  if (name.length > 2 && name.endsWith('Id')) {
    const ref = source[name.charAt(0).toLowerCase() + name.slice(1, -2)];
    if (typeof ref === 'string') return ref;
    if (ref && typeof ref === 'object' && 'id' in ref) return (ref as { id: unknown }).id;
  }
  return undefined;
}
