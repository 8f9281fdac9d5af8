import {
  Kind,
  parse,
  print,
  type DocumentNode,
  type FieldNode,
  type FragmentDefinitionNode,
  type OperationDefinitionNode,
} from 'graphql';
import { metered, ReadMeter } from '../readMeter.js';
import { documentTooLarge, MAX_DOCUMENT_BYTES, tooManyReads } from './cost.js';
import { GqlError } from './errors.js';
import { argumentsOf, withVariableDefaults } from './fieldArguments.js';
import { checkDocumentLimits } from './limits.js';
import { collectFields, project, type ProjectContext } from './project.js';
import { ReadBudget, ReadHistory } from './readBudget.js';

export interface FieldInfo {
  field: FieldNode;
  operation: OperationDefinitionNode;
  operationName: string | null;
  /** What the field's selection needs to be read: the document's fragments and variables. */
  fragments: Record<string, FragmentDefinitionNode>;
  variables: Record<string, unknown>;
}

export interface RootField<Ctx> {
  /** `__typename` of the answer's root object. */
  type: string;
  resolve: (args: Record<string, unknown>, ctx: Ctx, info: FieldInfo) => unknown;
  /**
   * How many stored records the resolver will read for these arguments, worked out before it
   * runs (from the indexes, not the records). A field without it is weighed by what it read
   * the last time it ran for the school.
   */
  reads?: (args: Record<string, unknown>, ctx: Ctx) => number;
}

export type RootFields<Ctx> = Record<string, RootField<Ctx>>;

export interface Schema<Ctx> {
  query: RootFields<Ctx>;
  mutation: RootFields<Ctx>;
  subscription: RootFields<Ctx>;
}

export interface GraphQLError {
  message: string;
  path?: string[];
  extensions: { code: string } & Record<string, unknown>;
}

export interface ExecutionResult {
  data?: Record<string, unknown> | null;
  errors?: GraphQLError[];
}

export interface PreparedOperation {
  /** The request's query as it was sent. */
  text: string;
  document: DocumentNode;
  operation: OperationDefinitionNode;
  operationName: string | null;
  fragments: Record<string, FragmentDefinitionNode>;
  variables: Record<string, unknown>;
}

/** Parses a request and picks its operation; throws GqlError for a bad document. */
export function prepare(
  query: unknown,
  operationName: unknown,
  variables: unknown,
): PreparedOperation {
  if (typeof query !== 'string' || !query.trim())
    throw new GqlError('GRAPHQL_PARSE_FAILED', 'The request has no query.');
  // Parsing a flood of tokens costs seconds before any limit could look at it. A UTF-16 length
  // over the limit is over it in bytes too; only a length near it needs counting.
  if (
    query.length > MAX_DOCUMENT_BYTES ||
    (query.length * 3 > MAX_DOCUMENT_BYTES && Buffer.byteLength(query) > MAX_DOCUMENT_BYTES)
  )
    throw documentTooLarge();
  let document: DocumentNode;
  try {
    document = parse(query);
  } catch (err) {
    throw new GqlError('GRAPHQL_PARSE_FAILED', (err as Error).message);
  }
  const operations = document.definitions.filter(
    (d): d is OperationDefinitionNode => d.kind === Kind.OPERATION_DEFINITION,
  );
  const wanted = typeof operationName === 'string' && operationName ? operationName : null;
  const operation = wanted
    ? operations.find((o) => o.name?.value === wanted)
    : operations.length === 1
      ? operations[0]
      : undefined;
  if (!operation)
    throw new GqlError(
      'GRAPHQL_VALIDATION_FAILED',
      wanted ? `Unknown operation named "${wanted}".` : 'Name the operation to run.',
    );
  const fragments: Record<string, FragmentDefinitionNode> = {};
  for (const d of document.definitions)
    if (d.kind === Kind.FRAGMENT_DEFINITION) fragments[d.name.value] = d;
  const vars = withVariableDefaults(
    operation,
    variables && typeof variables === 'object' ? (variables as Record<string, unknown>) : {},
  );
  checkDocumentLimits(operations, fragments, vars);
  return {
    text: query,
    document,
    operation,
    operationName: operation.name?.value ?? null,
    fragments,
    variables: vars,
  };
}

export { argumentsOf };

export function toGraphQLError(err: unknown, path?: string[]): GraphQLError {
  if (err instanceof GqlError)
    return {
      message: err.message,
      ...(path ? { path } : {}),
      extensions: { ...err.extra, code: err.code },
    };
  console.error('[devserver] resolver failed:', err);
  return {
    message: 'Internal server error.',
    ...(path ? { path } : {}),
    extensions: { code: 'INTERNAL_SERVER_ERROR' },
  };
}

export function rootFieldsOf(prepared: PreparedOperation, projectCtx: ProjectContext) {
  return collectFields(prepared.operation.selectionSet, projectCtx);
}

/** JSON with object keys in order, so arguments written in another order read the same. */
function canonical(value: unknown): string {
  return JSON.stringify(value, (_k, v: unknown) =>
    v && typeof v === 'object' && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : v,
  );
}

/** One resolver run of a request and every root field whose answer it gives. */
interface RootCall<Ctx> {
  name: string;
  root: RootField<Ctx>;
  args: Record<string, unknown>;
  field: FieldNode;
}

const histories = new WeakMap<object, ReadHistory>();

function historyOf(schema: object): ReadHistory {
  let history = histories.get(schema);
  if (!history) histories.set(schema, (history = new ReadHistory()));
  return history;
}

/**
 * Runs a query or mutation: root fields one after another, each error beside its null field.
 * A query's root fields asking the same thing (same field, arguments and selection, whatever
 * their aliases) are resolved once and answered alike. Before anything runs the request is
 * weighed by the records its resolvers read (`school` names whose records they are).
 */
export async function execute<Ctx>(
  schema: Schema<Ctx>,
  prepared: PreparedOperation,
  ctx: Ctx,
  resolveRef: ProjectContext['resolveRef'],
  school: string | null = null,
): Promise<ExecutionResult> {
  const kind = prepared.operation.operation;
  if (kind === 'subscription')
    throw new GqlError(
      'GRAPHQL_VALIDATION_FAILED',
      'Subscriptions are served over the WebSocket transport.',
    );
  const roots = kind === 'query' ? schema.query : schema.mutation;
  const projectCtx: ProjectContext = {
    fragments: prepared.fragments,
    variables: prepared.variables,
    resolveRef,
  };
  const fields = rootFieldsOf(prepared, projectCtx);
  // Which call answers each root field; mutations each run, as each is a write of its own.
  const callOf = new Map<FieldNode, RootCall<Ctx>>();
  const calls = new Map<string, RootCall<Ctx>>();
  // Only a field asked twice can share a call: the others need no key written out.
  const asked = new Map<string, number>();
  for (const field of fields) asked.set(field.name.value, (asked.get(field.name.value) ?? 0) + 1);
  for (const [i, field] of fields.entries()) {
    const name = field.name.value;
    const root = name === '__typename' ? undefined : roots[name];
    if (!root) continue;
    const args = argumentsOf(field, prepared.variables);
    const key =
      kind === 'query' && asked.get(name)! > 1
        ? `${name}\n${canonical(args)}\n${field.selectionSet ? print(field.selectionSet) : ''}`
        : String(i);
    let call = calls.get(key);
    if (!call) calls.set(key, (call = { name, root, args, field }));
    callOf.set(field, call);
  }
  const history = historyOf(schema);
  const estimate = (call: RootCall<Ctx>) => {
    if (!call.root.reads) return history.get(school, call.name);
    try {
      return call.root.reads(call.args, ctx);
    } catch {
      return 0; // the resolver refuses these arguments itself, before it reads
    }
  };
  ReadBudget.refuseOver([...calls.values()].map(estimate));

  const budget = new ReadBudget();
  const answers = new Map<RootCall<Ctx>, { value: unknown } | { error: unknown }>();
  const run = async (call: RootCall<Ctx>) => {
    if (budget.exhausted()) return { error: tooManyReads() };
    const meter = new ReadMeter();
    try {
      const value = await metered(meter, () =>
        call.root.resolve(call.args, ctx, {
          field: call.field,
          operation: prepared.operation,
          operationName: prepared.operationName,
          fragments: prepared.fragments,
          variables: prepared.variables,
        }),
      );
      return { value };
    } catch (error) {
      return { error };
    } finally {
      budget.spend(meter.rows);
      if (!call.root.reads) history.set(school, call.name, meter.rows);
    }
  };

  const data: Record<string, unknown> = {};
  const errors: GraphQLError[] = [];
  for (const field of fields) {
    const name = field.name.value;
    const key = field.alias?.value ?? name;
    if (name === '__typename') {
      data[key] = kind === 'query' ? 'Query' : 'Mutation';
      continue;
    }
    const call = callOf.get(field);
    if (!call) {
      data[key] = null;
      errors.push({
        message: `Cannot query field "${name}" on type "${kind === 'query' ? 'Query' : 'Mutation'}".`,
        path: [key],
        extensions: { code: 'GRAPHQL_VALIDATION_FAILED' },
      });
      continue;
    }
    let answer = answers.get(call);
    if (!answer) answers.set(call, (answer = await run(call)));
    if ('error' in answer) {
      data[key] = null;
      errors.push(toGraphQLError(answer.error, [key]));
      continue;
    }
    try {
      data[key] = project(answer.value, field.selectionSet, projectCtx, call.root.type);
    } catch (err) {
      data[key] = null;
      errors.push(toGraphQLError(err, [key]));
    }
  }
  return errors.length ? { data, errors } : { data };
}
