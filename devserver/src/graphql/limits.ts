import {
  Kind,
  type FieldNode,
  type FragmentDefinitionNode,
  type OperationDefinitionNode,
  type SelectionSetNode,
} from 'graphql';
import { MAX_COST, pageSizeOf, ROOT_FIELD_COST, tooCostly } from './cost.js';
import { GqlError } from './errors.js';

/** Aliased fields one request may hold, fragments counted each time they are spread. */
export const MAX_ALIASES = 100;
/** How deep selections may nest; the application's own deepest selection is well inside it. */
export const MAX_DEPTH = 15;

/**
 * Refuses requests whose shape alone costs the server: many aliases of one expensive field,
 * selections nested without end, fragments that spread themselves, and more work in all than
 * one request may ask for (see cost.ts). Each limit is checked as the walk reaches it, so a
 * document that would expand without end is refused in as many steps as the limits allow.
 * Answers the request's cost.
 */
export function checkLimits(
  operation: OperationDefinitionNode,
  fragments: Record<string, FragmentDefinitionNode>,
  variables: Record<string, unknown>,
  maxCost = MAX_COST,
): number {
  let aliases = 0;
  let cost = 0;
  // A field reached many times through fragments has its arguments read once.
  const pageSizes = new Map<FieldNode, number>();
  const pageSize = (field: FieldNode, root: boolean) => {
    let size = pageSizes.get(field);
    if (size === undefined) pageSizes.set(field, (size = pageSizeOf(field, variables, root)));
    return size;
  };
  const visit = (
    set: SelectionSetNode,
    depth: number,
    multiplier: number,
    root: boolean,
    path: readonly string[],
  ) => {
    if (depth > MAX_DEPTH)
      throw new GqlError(
        'GRAPHQL_VALIDATION_FAILED',
        `Selections nest deeper than ${MAX_DEPTH} levels.`,
      );
    for (const sel of set.selections) {
      if (sel.kind === Kind.FIELD) {
        if (sel.alias && ++aliases > MAX_ALIASES)
          throw new GqlError(
            'GRAPHQL_VALIDATION_FAILED',
            `The request uses more than ${MAX_ALIASES} aliases.`,
          );
        cost += multiplier * (root ? ROOT_FIELD_COST : 1);
        if (cost > maxCost) throw tooCostly();
        if (sel.selectionSet)
          visit(sel.selectionSet, depth + 1, multiplier * pageSize(sel, root), false, path);
      } else if (sel.kind === Kind.INLINE_FRAGMENT) {
        visit(sel.selectionSet, depth, multiplier, root, path);
      } else {
        const name = sel.name.value;
        if (path.includes(name))
          throw new GqlError('GRAPHQL_VALIDATION_FAILED', `The fragment ${name} spreads itself.`);
        const fragment = fragments[name];
        if (fragment) visit(fragment.selectionSet, depth, multiplier, root, [...path, name]);
      }
    }
  };
  visit(operation.selectionSet, 1, 1, true, []);
  return cost;
}
