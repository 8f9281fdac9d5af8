import {
  Kind,
  parse,
  valueFromASTUntyped,
  type DocumentNode,
  type FieldNode,
  type FragmentDefinitionNode,
  type OperationDefinitionNode,
} from 'graphql';
import { GqlError } from './errors.js';
import { checkLimits } from './limits.js';
import { collectFields, project, type ProjectContext } from './project.js';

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
  const vars =
    variables && typeof variables === 'object' ? (variables as Record<string, unknown>) : {};
  checkLimits(operation, fragments, vars);
  return {
    document,
    operation,
    operationName: operation.name?.value ?? null,
    fragments,
    variables: vars,
  };
}

export function argumentsOf(field: FieldNode, variables: Record<string, unknown>) {
  const args: Record<string, unknown> = {};
  for (const arg of field.arguments ?? [])
    args[arg.name.value] = valueFromASTUntyped(arg.value, variables);
  return args;
}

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

/** Runs a query or mutation: root fields one after another, each error beside its null field. */
export async function execute<Ctx>(
  schema: Schema<Ctx>,
  prepared: PreparedOperation,
  ctx: Ctx,
  resolveRef: ProjectContext['resolveRef'],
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
  const data: Record<string, unknown> = {};
  const errors: GraphQLError[] = [];
  for (const field of rootFieldsOf(prepared, projectCtx)) {
    const name = field.name.value;
    const key = field.alias?.value ?? name;
    if (name === '__typename') {
      data[key] = kind === 'query' ? 'Query' : 'Mutation';
      continue;
    }
    const root = roots[name];
    if (!root) {
      data[key] = null;
      errors.push({
        message: `Cannot query field "${name}" on type "${kind === 'query' ? 'Query' : 'Mutation'}".`,
        path: [key],
        extensions: { code: 'GRAPHQL_VALIDATION_FAILED' },
      });
      continue;
    }
    try {
      const value = await root.resolve(argumentsOf(field, prepared.variables), ctx, {
        field,
        operation: prepared.operation,
        operationName: prepared.operationName,
        fragments: prepared.fragments,
        variables: prepared.variables,
      });
      data[key] = project(value, field.selectionSet, projectCtx, root.type);
    } catch (err) {
      data[key] = null;
      errors.push(toGraphQLError(err, [key]));
    }
  }
  return errors.length ? { data, errors } : { data };
}
