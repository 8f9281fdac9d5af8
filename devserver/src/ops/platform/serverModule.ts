import type { ControlRoute, RequestCtx } from '../../appTypes.js';
import type { RootFields, Schema } from '../../graphql/execute.js';
import type { PushRuleTable } from '../../rules/storeWrite.js';

// The server is a list of domain modules (src/ops/<domain>/index.ts), each one object of the
// same shape: the root fields it answers, the writes of the stores it owns and its test-control
// routes. The server is composed from that list alone, so a domain joins the server by joining
// the list, and two domains answering one name stop the server at start instead of silently
// shadowing one another.

export type ControlRoutes = Readonly<Record<string, ControlRoute>>;

/** The kinds of root field a module answers. */
export type FieldKind = 'query' | 'mutation' | 'subscription';

/** Root fields as the operation files export them, any of the three kinds. */
export type FieldGroup = Partial<Record<FieldKind, RootFields<RequestCtx>>>;

export interface ServerModule extends Readonly<Record<FieldKind, RootFields<RequestCtx>>> {
  /** The domain's folder under src/ops. */
  readonly name: string;
  /**
   * Every store a client may push that this domain owns, with its store write: where the
   * store's writes are decided, called alike by its operations, the sync push, imports and the
   * scheduler. The rule alone where storing the fields is the whole write, a `StoreWrite` where
   * the write also checks keys or references, takes dependants on delete or makes follow-on
   * writes, or `{ none }` with the reason a store needs no rule beyond ownership and class
   * scope (which every push checks).
   */
  readonly storeWrites: PushRuleTable;
  readonly controlRoutes: ControlRoutes;
  /**
   * Generic store reads of the sync operations that this domain answers its own way: its
   * field of that name takes the generic one's place rather than clashing with it.
   */
  readonly replaces: readonly string[];
  /**
   * The domain's part of the published schema (SDL): its root fields with their arguments, the
   * inputs they take, the types they answer and what it adds to its stores' record types.
   */
  readonly typeDefs: string;
}

/** A text a test-control route needs from its request, or the route's refusal. */
export function controlText(value: unknown, what: string): string {
  if (typeof value !== 'string' || !value) throw new Error(`Give ${what}.`);
  return value;
}

/** Joins named maps into one, refusing a name that two of them define. */
export function joinUnique<T>(
  what: string,
  parts: readonly [string, Readonly<Record<string, T>>][],
) {
  const joined: Record<string, T> = {};
  const ownerOf = new Map<string, string>();
  for (const [owner, part] of parts) {
    for (const [name, value] of Object.entries(part)) {
      const earlier = ownerOf.get(name);
      if (earlier !== undefined)
        throw new Error(`${earlier} and ${owner} both define the ${what} "${name}"`);
      ownerOf.set(name, owner);
      joined[name] = value;
    }
  }
  return joined;
}

/** A domain's module from its operation files' fields, its store writes and control routes. */
export function domainModule(
  name: string,
  parts: {
    fields: readonly FieldGroup[];
    storeWrites?: PushRuleTable;
    controlRoutes?: readonly ControlRoutes[];
    replaces?: readonly string[];
    typeDefs?: string;
  },
): ServerModule {
  const fieldsOf = (kind: FieldKind) =>
    joinUnique(
      kind,
      parts.fields.map((group): [string, RootFields<RequestCtx>] => [name, group[kind] ?? {}]),
    );
  const query = fieldsOf('query');
  for (const replaced of parts.replaces ?? [])
    if (!(replaced in query))
      throw new Error(`${name} replaces the query "${replaced}" but does not define it`);
  return {
    name,
    query,
    mutation: fieldsOf('mutation'),
    subscription: fieldsOf('subscription'),
    storeWrites: parts.storeWrites ?? {},
    controlRoutes: joinUnique(
      'test-control route',
      (parts.controlRoutes ?? []).map((routes): [string, ControlRoutes] => [name, routes]),
    ),
    replaces: parts.replaces ?? [],
    typeDefs: parts.typeDefs ?? '',
  };
}

/** The server the modules make together. */
export interface ComposedServer {
  readonly schema: Schema<RequestCtx>;
  readonly storeWrites: PushRuleTable;
  readonly controlRoutes: ControlRoutes;
}

/**
 * One kind of root field of every module. A field a module `replaces` takes the place of the
 * one other module that defines it; any other name defined twice is refused, as is a
 * replacement of a name nobody else defines.
 */
function composeFields(kind: FieldKind, modules: readonly ServerModule[]): RootFields<RequestCtx> {
  const replacing = (module: ServerModule, name: string) =>
    kind === 'query' && module.replaces.includes(name);
  const replaced = new Set(
    modules.flatMap((module) => Object.keys(module[kind]).filter((n) => replacing(module, n))),
  );
  const kept = modules.map((module): [string, RootFields<RequestCtx>] => [
    module.name,
    Object.fromEntries(
      Object.entries(module[kind]).filter(([n]) => !replaced.has(n) || replacing(module, n)),
    ),
  ]);
  const joined = joinUnique(kind, kept);
  for (const module of modules)
    for (const name of module.replaces)
      if (kind === 'query' && !modules.some((m) => m !== module && name in m.query))
        throw new Error(
          `${module.name} replaces the query "${name}", which no other module defines`,
        );
  return joined;
}

/** The server of these modules: its schema, store writes and test-control routes. */
export function composeServer(modules: readonly ServerModule[]): ComposedServer {
  return {
    schema: {
      query: composeFields('query', modules),
      mutation: composeFields('mutation', modules),
      subscription: composeFields('subscription', modules),
    },
    storeWrites: joinUnique(
      'store write',
      modules.map((m): [string, PushRuleTable] => [m.name, m.storeWrites]),
    ),
    controlRoutes: joinUnique(
      'test-control route',
      modules.map((m): [string, ControlRoutes] => [m.name, m.controlRoutes]),
    ),
  };
}
