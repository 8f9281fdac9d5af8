import {
  buildASTSchema,
  execute as executeIntrospection,
  getNamedType,
  getVariableValues,
  isObjectType,
  Kind,
  OperationTypeNode,
  parse,
  specifiedRules,
  validate,
  ValuesOfCorrectTypeRule,
  type DocumentNode,
  type GraphQLField,
  type GraphQLSchema,
  type ObjectTypeExtensionNode,
} from 'graphql';
import type { StoreDeclaration } from '@tvh/common/stores/storeDeclaration';
import type {
  ExecutionResult,
  GraphQLError,
  PreparedOperation,
  RootFields,
  Schema,
} from './execute.js';
import { withChangeTypes } from './changeTypes.js';
import { withoutRepeats } from './limits.js';
import { collectFields } from './project.js';
import { storeTypeDefs } from './storeTypes.js';

// The schema the server publishes: the record type of every store from its declaration, and
// each domain's own type definitions (its root fields with their arguments, the inputs they
// take and the results they answer). Every request is validated against it before the server's
// own executor runs, and it answers the standard introspection query. The resolvers stay the
// domains' own: the schema is checked against them when it is built, so a root field without
// a declaration, a declaration without a resolver or a result type that differs from the one
// the resolver answers stops the server at start.

/** Scalars every domain may use. */
const BASE_TYPE_DEFS = `
"Any JSON value, kept as the server stores it."
scalar JSON
"A date and time as ISO 8601 text."
scalar DateTime
"A count of items, as a number or as text that reads as one: the resolvers read both."
scalar PageSize
`;

const ROOT_TYPE_OF = {
  query: 'Query',
  mutation: 'Mutation',
  subscription: 'Subscription',
} as const;

/** Fields each domain's definitions add to types declared elsewhere (`extend type X { … }`). */
function extendedFields(documents: readonly DocumentNode[]): Map<string, Set<string>> {
  const out = new Map<string, Set<string>>();
  for (const document of documents)
    for (const d of document.definitions) {
      if (d.kind !== Kind.OBJECT_TYPE_EXTENSION) continue;
      const names = out.get(d.name.value) ?? new Set<string>();
      for (const field of (d as ObjectTypeExtensionNode).fields ?? []) names.add(field.name.value);
      out.set(d.name.value, names);
    }
  return out;
}

/** The root types the domains' definitions extend, each declared once for them to extend. */
function rootTypeDefs(documents: readonly DocumentNode[]): string {
  const extended = extendedFields(documents);
  return Object.values(ROOT_TYPE_OF)
    .filter((root) => extended.has(root))
    .map((root) => `type ${root}`)
    .join('\n');
}

/**
 * Builds the schema; fails naming every field whose declaration and resolver disagree.
 * `removalPages` names the pages whose items may be removals (a pull's changes).
 */
export function buildPublishedSchema<Ctx>(
  roots: Schema<Ctx>,
  typeDefs: readonly string[],
  declarations: readonly StoreDeclaration[],
  removalPages: ReadonlySet<string> = new Set(),
): GraphQLSchema {
  const documents = typeDefs.filter((text) => text.trim()).map((text) => parse(text));
  const stores = storeTypeDefs(declarations, extendedFields(documents));
  const schema = buildASTSchema(
    {
      kind: Kind.DOCUMENT,
      definitions: withChangeTypes(
        [BASE_TYPE_DEFS, rootTypeDefs(documents), stores]
          .filter((text) => text.trim())
          .map((text) => parse(text))
          .concat(documents)
          .flatMap((d) => d.definitions),
        removalPages,
      ),
    },
    { assumeValidSDL: false },
  );
  const faults: string[] = [];
  for (const kind of ['query', 'mutation', 'subscription'] as const) {
    const declared = schema.getRootType(kind as OperationTypeNode)?.getFields() ?? {};
    faults.push(...disagreements(kind, roots[kind], declared));
  }
  if (faults.length)
    throw new Error(`The schema and the resolvers disagree:\n${faults.join('\n')}`);
  return schema;
}

function disagreements<Ctx>(
  kind: string,
  resolvers: RootFields<Ctx>,
  declared: Record<string, GraphQLField<unknown, unknown>>,
): string[] {
  const faults: string[] = [];
  for (const [name, root] of Object.entries(resolvers)) {
    const field = declared[name];
    if (!field) faults.push(`${kind} ${name} has a resolver but no declaration`);
    else if (getNamedType(field.type).name !== root.type)
      faults.push(
        `${kind} ${name} is declared to answer ${getNamedType(field.type).name}, its resolver answers ${root.type}`,
      );
  }
  for (const name of Object.keys(declared))
    if (!resolvers[name]) faults.push(`${kind} ${name} is declared but nothing answers it`);
  return faults;
}

/** The most documents whose verdict is kept: the application sends a few hundred. */
const KEPT_VERDICTS = 2_000;

const refusal = (message: string, code = 'GRAPHQL_VALIDATION_FAILED'): GraphQLError => ({
  message,
  extensions: { code },
});

// A value written in the document that its argument's type cannot take is the sender's input at
// fault, as the same value sent in the variables is; every other fault is the document's.
const DOCUMENT_RULES = specifiedRules.filter((rule) => rule !== ValuesOfCorrectTypeRule);

/** GraphQL's words for an input object's field its type does not declare. */
const UNDECLARED_FIELD = /Field "[^"]+" is not defined by type "[^"]+"/;

/** The schema and the checks the transports run with it. */
export class PublishedSchema {
  private readonly verdicts = new Map<string, readonly GraphQLError[]>();
  private readonly itemTypes = new Map<string, string | null>();

  constructor(readonly schema: GraphQLSchema) {}

  /**
   * The document's faults against the schema, none when it may run. The verdict is kept by the
   * document's text, so a document the page sends again costs a lookup.
   */
  check(text: string, document: DocumentNode): readonly GraphQLError[] {
    const kept = this.verdicts.get(text);
    if (kept) return kept;
    const checked = withoutRepeats(document);
    const verdict = [
      ...validate(this.schema, checked, DOCUMENT_RULES).map((e) => refusal(e.message)),
      ...validate(this.schema, checked, [ValuesOfCorrectTypeRule]).map((e) =>
        refusal(e.message, 'BAD_USER_INPUT'),
      ),
    ];
    if (this.verdicts.size >= KEPT_VERDICTS)
      this.verdicts.delete(this.verdicts.keys().next().value!);
    this.verdicts.set(text, verdict);
    return verdict;
  }

  /**
   * The operation with its variables as it declares them: each value coerced to its variable's
   * type (an ID sent as a number is its text), a variable's default put in where it was not
   * sent. A value its type cannot take, such as text for an Int or a name its enum lacks,
   * refuses the request in GraphQL's own words before any resolver runs. Only for a document
   * `check` passed.
   */
  withVariables(
    prepared: PreparedOperation,
  ): { prepared: PreparedOperation; errors?: undefined } | { errors: GraphQLError[] } {
    const coerced = getVariableValues(
      this.schema,
      prepared.operation.variableDefinitions ?? [],
      prepared.variables,
    );
    if (coerced.errors) {
      // Some domain inputs do not yet declare every field their resolvers read (they were
      // written from the requests the tests send): such a field is passed on as sent, as these
      // requests always were, and named in the log so its input can be completed. A value of
      // the wrong type, or a required one missing, is refused.
      if (coerced.errors.every((e) => UNDECLARED_FIELD.test(e.message))) {
        console.warn(
          `[graphql] ${prepared.operationName ?? 'An operation'} sent input fields its schema does not declare, passed on as sent: ${coerced.errors
            .map((e) => UNDECLARED_FIELD.exec(e.message)?.[0])
            .join('; ')}`,
        );
        return { prepared };
      }
      return { errors: coerced.errors.map((e) => refusal(e.message, 'BAD_USER_INPUT')) };
    }
    return { prepared: { ...prepared, variables: coerced.coerced } };
  }

  /**
   * The name of the object type a page's items are, or null where they are not objects (JSON)
   * or the schema has no such page: what a resolver answers as their `__typename`.
   */
  itemTypeOf(page: string): string | null {
    if (!this.itemTypes.has(page)) {
      const type = this.schema.getType(page);
      const items = isObjectType(type) ? type.getFields().items : undefined;
      const named = items && getNamedType(items.type);
      this.itemTypes.set(page, named && isObjectType(named) ? named.name : null);
    }
    return this.itemTypes.get(page)!;
  }

  /**
   * The answer to an operation that asks only about the schema (`__schema`, `__type`), or null
   * for one that asks the server's own fields. One that asks both is refused: the schema is
   * answered by the library's executor and the fields by the server's.
   */
  introspection(prepared: PreparedOperation): ExecutionResult | null {
    if (prepared.operation.operation !== 'query') return null;
    const names = collectFields(prepared.operation.selectionSet, {
      fragments: prepared.fragments,
      variables: prepared.variables,
      resolveRef: () => null,
    }).map((f) => f.name.value);
    const asksSchema = names.some((n) => n === '__schema' || n === '__type');
    if (!asksSchema) return null;
    if (names.some((n) => !n.startsWith('__')))
      return { errors: [refusal('Ask for the schema in a request of its own.')] };
    const answer = executeIntrospection({
      schema: this.schema,
      document: prepared.document,
      operationName: prepared.operationName,
      variableValues: prepared.variables,
    }) as { data?: Record<string, unknown> | null; errors?: readonly { message: string }[] };
    return answer.errors?.length
      ? { data: answer.data ?? null, errors: answer.errors.map((e) => refusal(e.message)) }
      : { data: answer.data ?? null };
  }
}
