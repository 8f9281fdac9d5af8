import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import {
  Kind,
  type FragmentDefinitionNode,
  type OperationDefinitionNode,
  type SelectionSetNode,
} from 'graphql';
import { describe, expect, it } from 'vitest';
import type { App, RequestCtx } from '../../src/appTypes.js';
import type { RootField } from '../../src/graphql/execute.js';
import { SERVER_MODULES } from '../../src/ops/index.js';
import { composeServer, domainModule } from '../../src/ops/platform/serverModule.js';
import { routesOf } from '../../src/transport/testControl.js';
import { applicationDocuments } from '../support/applicationDocuments.js';

const OPS_DIR = new URL('../../src/ops/', import.meta.url);

const field = (type: string): RootField<RequestCtx> => ({ type, resolve: () => type });
const route = () => ({ ok: true });

/** The root fields an operation asks for, through its fragments too. */
function rootFieldsOf(
  set: SelectionSetNode,
  fragments: Record<string, FragmentDefinitionNode>,
): string[] {
  return set.selections.flatMap((s) => {
    if (s.kind === Kind.FIELD) return s.name.value.startsWith('__') ? [] : [s.name.value];
    if (s.kind === Kind.INLINE_FRAGMENT) return rootFieldsOf(s.selectionSet, fragments);
    return rootFieldsOf(fragments[s.name.value].selectionSet, fragments);
  });
}

describe('the server composed from its domain modules', () => {
  it.each<[string, string, Parameters<typeof domainModule>[1]]>([
    ['query', 'a', { fields: [{ query: { a: field('A') } }] }],
    ['mutation', 'a', { fields: [{ mutation: { a: field('A') } }] }],
    ['subscription', 'a', { fields: [{ subscription: { a: field('A') } }] }],
    ['store write', 'books', { fields: [], storeWrites: { books: { none: 'kept' } } }],
    ['test-control route', 'POST /x', { fields: [], controlRoutes: [{ 'POST /x': route }] }],
  ])('refuses two modules that both define the %s "%s"', (what, name, parts) => {
    const other = domainModule('two', { fields: [] });
    expect(() => composeServer([domainModule('one', parts), other])).not.toThrow();
    expect(() => composeServer([domainModule('one', parts), domainModule('two', parts)])).toThrow(
      `one and two both define the ${what} "${name}"`,
    );
  });

  it('refuses one domain listing a field twice', () => {
    expect(() =>
      domainModule('one', { fields: [{ query: { a: field('A') } }, { query: { a: field('B') } }] }),
    ).toThrow('one and one both define the query "a"');
  });

  it("lets a module answer a generic read its own way, in the generic read's place", () => {
    const generic = domainModule('platform', {
      fields: [{ query: { students: field('Generic'), teachers: field('Teachers') } }],
    });
    const own = domainModule('students', {
      fields: [{ query: { students: field('Own') } }],
      replaces: ['students'],
    });
    for (const order of [
      [generic, own],
      [own, generic],
    ]) {
      const { query } = composeServer(order).schema;
      expect(query.students.type).toBe('Own');
      expect(query.teachers.type).toBe('Teachers');
    }
  });

  it('refuses a replacement the module does not define itself', () => {
    expect(() => domainModule('students', { fields: [], replaces: ['students'] })).toThrow(
      'students replaces the query "students" but does not define it',
    );
  });

  it('refuses a replacement of a read no other module answers', () => {
    const own = domainModule('students', {
      fields: [{ query: { students: field('Own') } }],
      replaces: ['students'],
    });
    expect(() => composeServer([own])).toThrow(
      'students replaces the query "students", which no other module defines',
    );
  });

  it('holds one module for each domain folder, and they compose', () => {
    const folders = readdirSync(fileURLToPath(OPS_DIR), { withFileTypes: true })
      .filter((e) => e.isDirectory())
      .map((e) => e.name)
      .sort();
    expect(SERVER_MODULES.map((m) => m.name).sort()).toEqual(folders);
    expect(() => composeServer(SERVER_MODULES)).not.toThrow();
  });

  it('answers every root field of every document the application sends', async () => {
    const { schema } = composeServer(SERVER_MODULES);
    const documents = await applicationDocuments();
    expect(documents.size).toBeGreaterThan(100);
    const unanswered: string[] = [];
    for (const [name, document] of documents) {
      const fragments: Record<string, FragmentDefinitionNode> = {};
      for (const d of document.definitions)
        if (d.kind === Kind.FRAGMENT_DEFINITION) fragments[d.name.value] = d;
      const operations = document.definitions.filter(
        (d): d is OperationDefinitionNode => d.kind === Kind.OPERATION_DEFINITION,
      );
      for (const operation of operations)
        for (const root of rootFieldsOf(operation.selectionSet, fragments))
          if (!(root in schema[operation.operation])) unanswered.push(`${name}: ${root}`);
    }
    expect(unanswered).toEqual([]);
  });

  it("joins the domains' test-control routes with the transport's own, refusing a clash", () => {
    const app = (controlRoutes: App['controlRoutes']) => ({ controlRoutes }) as unknown as App;
    const joined = routesOf(app({ 'POST /phone/movement': route }));
    expect(joined['POST /phone/movement']).toBe(route);
    expect(joined['POST /reset']).toBeTypeOf('function');
    expect(() => routesOf(app({ 'POST /reset': route }))).toThrow(
      'the test control and the domains both define the test-control route "POST /reset"',
    );
  });
});
