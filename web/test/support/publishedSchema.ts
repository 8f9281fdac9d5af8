import {
  buildClientSchema,
  getIntrospectionQuery,
  type GraphQLSchema,
  type IntrospectionQuery,
} from 'graphql';
import { Devserver } from './devserverProcess';

/** The schema the local school server publishes, read as any tool reads it: by introspection. */
export async function publishedSchema(): Promise<GraphQLSchema> {
  const server = await Devserver.shared();
  const response = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ query: getIntrospectionQuery() }),
  });
  const answer = (await response.json()) as { data?: IntrospectionQuery; errors?: unknown[] };
  if (!answer.data)
    throw new Error(`The server did not describe its schema: ${JSON.stringify(answer.errors)}`);
  return buildClientSchema(answer.data);
}
