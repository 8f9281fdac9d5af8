// @vitest-environment page
import {
  buildSchema,
  Kind,
  print,
  printSchema,
  validate,
  type DocumentNode,
  type GraphQLSchema,
  type OperationDefinitionNode,
} from 'graphql';
import { beforeAll, describe, expect, it } from 'vitest';
import { pageDocuments, type PageDocument } from '@test/support/pageDocuments';
import { publishedSchema } from '@test/support/publishedSchema';

// Every document the page can send is checked against the schema the server publishes, so a
// field the page asks for that the server lacks is found here rather than by a school.

let schema: GraphQLSchema;
let documents: PageDocument[];
let unreached: string[];

beforeAll(async () => {
  schema = await publishedSchema();
  ({ documents, unreached } = await pageDocuments());
}, 60_000);

/** Each document's faults against the schema, as `where: fault` lines. */
const faultsAgainst = (against: GraphQLSchema, docs: readonly PageDocument[]) =>
  docs.flatMap(({ source, document }) =>
    validate(against, document).map((error) => `${source}: ${error.message}`),
  );

const rootFieldOf = (document: DocumentNode) => {
  const operation = document.definitions.find(
    (d): d is OperationDefinitionNode => d.kind === Kind.OPERATION_DEFINITION,
  )!;
  const field = operation.selectionSet.selections.find((s) => s.kind === Kind.FIELD);
  return { kind: operation.operation, name: field?.kind === Kind.FIELD ? field.name.value : '' };
};

describe("the page's documents", () => {
  it('are found wherever they lie, every operation written in the page reached', () => {
    expect(unreached).toEqual([]);
    const kinds = new Set(documents.map((d) => rootFieldOf(d.document).kind));
    expect([...kinds].sort()).toEqual(['mutation', 'query', 'subscription']);
    // The store pulls made from the declarations are among them, not only the written ones.
    expect(documents.some((d) => print(d.document).includes('getStudentChanges'))).toBe(true);
  });

  it('each validate against the schema the server publishes', () => {
    expect(faultsAgainst(schema, documents)).toEqual([]);
  });

  it('are refused once the server renames a field one of them asks for', () => {
    const { kind, name } = rootFieldOf(documents[0].document);
    const root = kind === 'query' ? 'Query' : kind === 'mutation' ? 'Mutation' : 'Subscription';
    const renamed = buildSchema(
      printSchema(schema).replace(
        new RegExp(`(type ${root} \\{[^}]*\\n  )${name}\\b`),
        `$1${name}Renamed`,
      ),
    );
    expect(renamed.getRootType(kind)!.getFields()[`${name}Renamed`]).toBeDefined();
    expect(faultsAgainst(renamed, documents)).toEqual(
      expect.arrayContaining([
        expect.stringContaining(
          `${documents[0].source}: Cannot query field "${name}" on type "${root}".`,
        ),
      ]),
    );
  });
});
