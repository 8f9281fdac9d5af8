import {
  Kind,
  print,
  visit as visitDocument,
  type DocumentNode,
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
 * In how many different ways one answer key may be asked for in one place (directly, through
 * inline fragments and the fragments spread there), and how many fragments one place may spread.
 * The schema's check compares every two fields of one key and every two fragments of one place,
 * so a document asking one key in thousands of ways would hold the server for seconds before any
 * of it ran. The same field asked again is no new way: the check reads it once (`withoutRepeats`).
 */
export const MAX_VARIANTS = 10;
export const MAX_SPREADS = 20;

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
  /** Collects the names of the fragments the operation spreads. */
  spread = new Set<string>(),
): number {
  let aliases = 0;
  let cost = 0;
  let shapeFault: string | undefined;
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
    place: Place = { keys: new Map(), spreads: new Set() },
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
        const key = sel.alias?.value ?? sel.name.value;
        const variants = place.keys.get(key) ?? new Set<string>();
        place.keys.set(key, variants.add(print(sel)));
        if (variants.size > MAX_VARIANTS)
          shapeFault ??= `The request asks for ${key} in more than ${MAX_VARIANTS} ways in one place.`;
        cost += multiplier * (root ? ROOT_FIELD_COST : 1);
        if (cost > maxCost) throw tooCostly();
        if (sel.selectionSet)
          visit(sel.selectionSet, depth + 1, multiplier * pageSize(sel, root), false, path);
      } else if (sel.kind === Kind.INLINE_FRAGMENT) {
        visit(sel.selectionSet, depth, multiplier, root, path, place);
      } else {
        const name = sel.name.value;
        if (path.includes(name))
          throw new GqlError('GRAPHQL_VALIDATION_FAILED', `The fragment ${name} spreads itself.`);
        if (place.spreads.add(name).size > MAX_SPREADS)
          shapeFault ??= `The request spreads more than ${MAX_SPREADS} fragments in one place.`;
        const fragment = fragments[name];
        spread.add(name);
        if (fragment) visit(fragment.selectionSet, depth, multiplier, root, [...path, name], place);
      }
    }
  };
  visit(operation.selectionSet, 1, 1, true, []);
  // Refused once the walk is done, so that a request over the cost limit is told so first.
  if (shapeFault) throw new GqlError('GRAPHQL_VALIDATION_FAILED', shapeFault);
  return cost;
}

/** The fields of one place of a selection seen so far, and the fragments spread there. */
interface Place {
  /** Each answer key with the fields asked under it, as written. */
  keys: Map<string, Set<string>>;
  /** The fragments spread there, by name. */
  spreads: Set<string>;
}

/**
 * Checks every operation of a document against the limits, and refuses a fragment none of them
 * spreads: the schema's check reads the whole document, so no part of it may escape the limits.
 */
export function checkDocumentLimits(
  operations: readonly OperationDefinitionNode[],
  fragments: Record<string, FragmentDefinitionNode>,
  variables: Record<string, unknown>,
): void {
  const spread = new Set<string>();
  for (const operation of operations)
    checkLimits(operation, fragments, variables, MAX_COST, spread);
  for (const name of Object.keys(fragments))
    if (!spread.has(name))
      throw new GqlError('GRAPHQL_VALIDATION_FAILED', `Fragment "${name}" is never used.`);
}

/**
 * The document with each field asked again beside itself left out: the same document to the
 * schema's check, which would otherwise compare every copy with every other.
 */
export function withoutRepeats(document: DocumentNode): DocumentNode {
  return visitDocument(document, {
    SelectionSet(set) {
      const seen = new Set<string>();
      const selections = set.selections.filter((sel) => {
        if (sel.kind !== Kind.FIELD) return true;
        const text = print(sel);
        if (seen.has(text)) return false;
        seen.add(text);
        return true;
      });
      return selections.length === set.selections.length ? undefined : { ...set, selections };
    },
  });
}
