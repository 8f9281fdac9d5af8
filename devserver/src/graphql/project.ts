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

function typeNameFor(field: string): string {
  const base = field
    .replace(/Ids?$/, '')
    .replace(/ies$/, 'y')
    .replace(/([^s])s$/, '$1');
  return base.charAt(0).toUpperCase() + base.slice(1);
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
  for (const field of collectFields(set, ctx)) {
    const name = field.name.value;
    const key = field.alias?.value ?? name;
    if (name === '__typename') {
      out[key] = typeof source.__typename === 'string' ? source.__typename : typename;
      continue;
    }
    out[key] = project(fieldValue(source, name), field.selectionSet, ctx, typeNameFor(name));
  }
  return out;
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
