import {
  Kind,
  type FragmentDefinitionNode,
  type OperationDefinitionNode,
  type SelectionSetNode,
} from 'graphql';
import { GqlError } from './errors.js';

/** Aliased fields one request may hold, fragments counted each time they are spread. */
export const MAX_ALIASES = 100;
/** How deep selections may nest; the application's own deepest selection is well inside it. */
export const MAX_DEPTH = 15;

/**
 * Refuses requests whose shape alone costs the server: many aliases of one expensive field,
 * selections nested without end, and fragments that spread themselves.
 */
export function checkLimits(
  operation: OperationDefinitionNode,
  fragments: Record<string, FragmentDefinitionNode>,
): void {
  let aliases = 0;
  const visit = (set: SelectionSetNode, depth: number, path: readonly string[]) => {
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
        if (sel.selectionSet) visit(sel.selectionSet, depth + 1, path);
      } else if (sel.kind === Kind.INLINE_FRAGMENT) {
        visit(sel.selectionSet, depth, path);
      } else {
        const name = sel.name.value;
        if (path.includes(name))
          throw new GqlError('GRAPHQL_VALIDATION_FAILED', `The fragment ${name} spreads itself.`);
        const fragment = fragments[name];
        if (fragment) visit(fragment.selectionSet, depth, [...path, name]);
      }
    }
  };
  visit(operation.selectionSet, 1, []);
}
