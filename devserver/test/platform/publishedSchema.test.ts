import {
  buildClientSchema,
  buildSchema,
  getIntrospectionQuery,
  getNamedType,
  isObjectType,
  OperationTypeNode,
  parse,
  printSchema,
  type GraphQLEnumType,
  type GraphQLObjectType,
  type IntrospectionQuery,
} from 'graphql';
import { describe, expect, it, vi } from 'vitest';
import type { StoreDeclaration } from '@tvh/common/stores/storeDeclaration';
import { f, type FieldShape } from '@tvh/common/stores/storeShape';
import type { RequestCtx } from '../../src/appTypes.js';
import { prepare, type RootField, type Schema } from '../../src/graphql/execute.js';
import { changeTypeOf } from '../../src/graphql/changeTypes.js';
import { enumTypeDef } from '../../src/graphql/enumType.js';
import { buildPublishedSchema, PublishedSchema } from '../../src/graphql/published.js';
import { storeTypeDefs } from '../../src/graphql/storeTypes.js';
import { SERVER_MODULES } from '../../src/ops/index.js';
import { QUALITY_ACTION_STATUSES } from '../../src/ops/lessons/qualityActions.js';
import { publishedSchemaOf } from '../../src/ops/platform/publishedSchema.js';
import { composeServer } from '../../src/ops/platform/serverModule.js';
import { codeOf, useServer } from '../support/harness.js';
import { listen } from '../support/liveSubscription.js';

const field = (type: string): RootField<RequestCtx> => ({ type, resolve: () => null });
const roots = (query: Record<string, RootField<RequestCtx>>): Schema<RequestCtx> => ({
  query,
  mutation: {},
  subscription: {},
});

const books: StoreDeclaration = {
  name: 'books',
  fields: 'id title rack { id } author { name born } notes',
  shape: {
    fields: {
      title: f.text({ notNull: true }),
      pages: f.whole(),
      rackId: f.ref('racks'),
      author: f.json(),
    },
  },
};
const racks: StoreDeclaration = { name: 'racks', shape: { fields: { label: f.text() } } };

describe('the published schema over HTTP', () => {
  const s = useServer();

  it('answers the standard introspection query with every root field the server answers', async () => {
    const answer = await s.client.gql(getIntrospectionQuery());
    expect(answer.errors).toBeUndefined();
    const schema = buildClientSchema(answer.data as unknown as IntrospectionQuery);
    const { schema: composed } = composeServer(SERVER_MODULES);
    for (const kind of ['query', 'mutation', 'subscription'] as const)
      expect(
        Object.keys(schema.getRootType(kind as OperationTypeNode)!.getFields()).sort(),
      ).toEqual(Object.keys(composed[kind]).sort());
    // A store's record type is its declaration's shape: each field with its kind's type, a
    // reference as its id and as the record; a field every record holds is never null.
    const invoice = schema.getType('Invoice') as GraphQLObjectType;
    const typeOf = (name: string) => String(invoice.getFields()[name]?.type);
    expect([typeOf('totalAmount'), typeOf('studentId'), typeOf('student')]).toEqual([
      'Float!',
      'ID!',
      'Student',
    ]);
    expect(getNamedType(invoice.getFields().items.type).name).toBe('AmountLine');
  });

  it('lists a pull’s items as changes where the record’s type could not hold a removal', async () => {
    const answer = await s.client.gql(getIntrospectionQuery());
    const schema = buildClientSchema(answer.data as unknown as IntrospectionQuery);
    const typeOf = (type: string, field: string) =>
      String((schema.getType(type) as GraphQLObjectType | undefined)?.getFields()[field]?.type);
    expect(typeOf('SubjectChanges', 'items')).toBe('[SubjectChange!]');
    // Only the id of a removal is sure: every other field of the change may be absent.
    expect([
      typeOf('Subject', 'name'),
      typeOf('SubjectChange', 'name'),
      typeOf('SubjectChange', 'id'),
      typeOf('SubjectChange', '_deleted'),
    ]).toEqual(['String!', 'String', 'ID!', 'Boolean']);
    // A field a domain adds to the record is the change's too.
    expect(typeOf('Invoice', 'items')).toMatch(/^\[AmountLine.*\]/);
    expect(typeOf('InvoiceChange', 'items')).toBe(typeOf('Invoice', 'items').replace(/!$/, ''));
    // A record none of whose other fields is ever null holds a removal as it is.
    expect(typeOf('SessionChanges', 'items')).toBe('[Session!]');
  });

  it('answers a removal a pull brings as the type its page lists', async () => {
    const { school, records } = await s.client.seed({ records: { subjects: [{ name: 'Art' }] } });
    const [id] = records.subjects;
    const PULL = `query Pull($input: SyncInput!) {
      getSubjectChanges(input: $input) { lastSync items { __typename id name _deleted } }
    }`;
    const pulled = async (since: string | null) => {
      const input = { storeName: 'subjects', since, auth: { id: school.id, type: 'admin' } };
      const answer = await s.client.gql(PULL, { input }, school.token);
      expect(answer.errors).toBeUndefined();
      return answer.data!.getSubjectChanges as { lastSync: string; items: unknown[] };
    };
    const first = await pulled(null);
    expect(first.items).toEqual([
      { __typename: 'SubjectChange', id, name: 'Art', _deleted: false },
    ]);
    await s.client.control('POST', '/edit', { store: 'subjects', id, delete: true });
    const later = await pulled(first.lastSync);
    expect(later.items).toEqual([
      expect.objectContaining({ __typename: 'SubjectChange', id, _deleted: true }),
    ]);
  });

  it('answers a question about one type', async () => {
    const answer = await s.client.gql('{ __type(name: "DeleteResult") { kind fields { name } } }');
    expect(answer.data).toEqual({
      __type: {
        kind: 'OBJECT',
        fields: [{ name: 'success' }, { name: 'message' }, { name: 'id' }],
      },
    });
  });

  it('publishes a closed set of values as an enum of the values its resolver takes', async () => {
    const answer = await s.client.gql(
      '{ __type(name: "QualityActionStatus") { kind enumValues { name } } }',
    );
    expect(answer.data).toEqual({
      __type: { kind: 'ENUM', enumValues: QUALITY_ACTION_STATUSES.map((name) => ({ name })) },
    });
  });

  it.each([
    [
      'a field the type lacks',
      'mutation { createSubject(input: {name: "Art"}) { id colour } }',
      'GRAPHQL_VALIDATION_FAILED',
      'Cannot query field "colour" on type "Subject".',
    ],
    [
      'an argument the field lacks',
      'mutation { createSubject(input: {name: "Art"}, force: true) { id } }',
      'GRAPHQL_VALIDATION_FAILED',
      'Unknown argument "force" on field "Mutation.createSubject".',
    ],
    [
      'a variable of a type the server does not have',
      'mutation Make($input: SubjectInput!) { createSubject(input: $input) { id } }',
      'GRAPHQL_VALIDATION_FAILED',
      'Unknown type "SubjectInput".',
    ],
    [
      'a value its argument cannot take',
      'mutation { setMySignature(url: 42) }',
      'BAD_USER_INPUT',
      'String cannot represent a non string value: 42',
    ],
    [
      'a value its enum does not name, in another case',
      '{ qualityActions(status: [open]) { id } }',
      'BAD_USER_INPUT',
      'Value "open" does not exist in "QualityActionStatus" enum.',
    ],
    [
      'the schema asked beside the server’s fields',
      '{ __schema { queryType { name } } mySchoolJoinCode }',
      'GRAPHQL_VALIDATION_FAILED',
      'Ask for the schema in a request of its own.',
    ],
  ])('refuses %s in words, before anything runs', async (_what, query, code, message) => {
    const { school } = await s.client.seed();
    const answer = await s.client.gql(query, { input: { name: 'Art' } }, school.token);
    expect(codeOf(answer)).toBe(code);
    expect(answer.errors!.map((e) => e.message)).toContainEqual(expect.stringContaining(message));
    expect(answer.data ?? null).toBeNull();
    expect((await s.client.control('GET', '/records?store=subjects')).records).toEqual([]);
  });

  describe('the variables, read as the operation declares them', () => {
    const MAKE =
      'mutation Make($input: CreateSubjectInput) { createSubject(input: $input) { name } }';
    const subjects = async () =>
      (
        (await s.client.control('GET', '/records?store=subjects')).records as { name: string }[]
      ).map((r) => r.name);

    it.each([
      [
        'a value its enum does not name',
        MAKE,
        { input: { name: 'Art', category: 'SPORT' } },
        'Variable "$input" got invalid value "SPORT" at "input.category"; Value "SPORT" does not exist in "Subject_Category_Enum" enum. Did you mean the enum value "CORE"?',
      ],
      [
        'a whole number sent as text',
        'query History($limit: Int) { schoolHealthReportHistory(limit: $limit) { id } }',
        { limit: '5' },
        'Variable "$limit" got invalid value "5"; Int cannot represent non-integer value: "5"',
      ],
      [
        'a required variable not sent',
        'mutation Make($name: String!) { createSubject(input: { name: $name }) { name } }',
        {},
        'Variable "$name" of required type "String!" was not provided.',
      ],
    ])(
      'refuses %s in GraphQL’s words, before anything runs',
      async (_what, query, variables, message) => {
        const { school } = await s.client.seed();
        const answer = await s.client.gql(query, variables, school.token);
        expect(codeOf(answer)).toBe('BAD_USER_INPUT');
        expect(answer.errors!.map((e) => e.message)).toEqual([message]);
        expect(answer.data ?? null).toBeNull();
        expect(await subjects()).toEqual([]);
      },
    );

    it('passes on a field its input does not declare as sent, and names it in the log', async () => {
      const { school } = await s.client.seed();
      const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
      const answer = await s.client.gql(
        MAKE,
        { input: { name: 'Art', colour: 'red' } },
        school.token,
      );
      const logged = warned.mock.calls.map((call) => String(call[0]));
      warned.mockRestore();
      expect(answer.errors).toBeUndefined();
      expect(answer.data).toEqual({ createSubject: { name: 'Art' } });
      expect(await subjects()).toEqual(['Art']);
      expect(logged).toContainEqual(
        '[graphql] Make sent input fields its schema does not declare, passed on as sent: Field "colour" is not defined by type "CreateSubjectInput"',
      );
    });

    it('runs a request whose variables fit, with the values its types make of them', async () => {
      const { school } = await s.client.seed();
      const answer = await s.client.gql(
        MAKE,
        { input: { name: 'Art', category: 'CORE' } },
        school.token,
      );
      expect(answer.errors).toBeUndefined();
      expect(answer.data).toEqual({ createSubject: { name: 'Art' } });
      expect(await subjects()).toEqual(['Art']);
    });

    it('puts in a variable’s default where the request sent none', async () => {
      const { school } = await s.client.seed();
      const answer = await s.client.gql(
        'mutation Make($input: CreateSubjectInput = { name: "Music" }) { createSubject(input: $input) { name } }',
        {},
        school.token,
      );
      expect(answer.errors).toBeUndefined();
      expect(answer.data).toEqual({ createSubject: { name: 'Music' } });
      expect(await subjects()).toEqual(['Music']);
    });

    it('refuses a subscription whose variable its type cannot take, over the socket', async () => {
      const { school } = await s.client.seed();
      const live = await listen(
        s.client,
        school.token,
        'subscription Live($school: ID) { storesChanged(school: $school) { stores } }',
        { school: true },
      );
      const refused = live.messages.find((m) => m.type === 'error');
      live.close();
      expect(refused?.payload.map((e: { message: string }) => e.message)).toEqual([
        'Variable "$school" got invalid value true; ID cannot represent value: true',
      ]);
    });
  });

  it('refuses a subscription the schema lacks over the socket, in words', async () => {
    const { school } = await s.client.seed();
    const live = await listen(s.client, school.token, 'subscription { storesChanged { colour } }');
    const refused = live.messages.find((m) => m.type === 'error');
    live.close();
    expect(refused?.payload.map((e: { message: string }) => e.message)).toEqual([
      'Cannot query field "colour" on type "StoresChanged".',
    ]);
  });

  it('keeps the depth limit for questions about the schema too', async () => {
    const deep = `{ __schema { types { fields { type ${'{ ofType '.repeat(14)}{ name }${' }'.repeat(15)} } } }`;
    const answer = await s.client.gql(deep);
    expect(codeOf(answer)).toBe('GRAPHQL_VALIDATION_FAILED');
    expect(answer.errors![0].message).toBe('Selections nest deeper than 15 levels.');
  });
});

describe('building the published schema', () => {
  it('is the SDL every module declares, printed whole', () => {
    const published = publishedSchemaOf(SERVER_MODULES, composeServer(SERVER_MODULES).schema);
    const printed = printSchema(published.schema);
    expect(printed).toContain('type Query {');
    expect(() => parse(printed)).not.toThrow();
  });

  it('describes each record once: no two object types of four or more fields read alike', () => {
    const { schema } = publishedSchemaOf(SERVER_MODULES, composeServer(SERVER_MODULES).schema);
    const records = Object.values(schema.getTypeMap()).filter(
      (t): t is GraphQLObjectType =>
        isObjectType(t) && !t.name.startsWith('__') && Object.keys(t.getFields()).length >= 4,
    );
    // Alike: the same fields, each of the same type or JSON on one side.
    const alike = (a: GraphQLObjectType, b: GraphQLObjectType) => {
      const [fa, fb] = [a.getFields(), b.getFields()];
      const names = Object.keys(fa);
      return (
        names.length === Object.keys(fb).length &&
        names.every((n) => {
          const [ta, tb] = [String(fa[n].type), String(fb[n]?.type)];
          return fb[n] && (ta === tb || ta === 'JSON' || tb === 'JSON');
        })
      );
    };
    // A record's change type is written from the record itself, not a second description of it.
    const ownChange = (a: GraphQLObjectType, b: GraphQLObjectType) =>
      b.name === changeTypeOf(a.name) || a.name === changeTypeOf(b.name);
    const pairs = records.flatMap((a, i) =>
      records
        .slice(i + 1)
        .flatMap((b) => (alike(a, b) && !ownChange(a, b) ? [`${a.name} ~ ${b.name}`] : [])),
    );
    expect(pairs).toEqual([]);
  });

  it.each([
    [
      'a resolver without a declaration',
      { books: field('Book'), shelves: field('Shelf') },
      'type Book { id: ID }\ntype Shelf { id: ID }\nextend type Query { books: Book }',
      'query shelves has a resolver but no declaration',
    ],
    [
      'a declaration nothing answers',
      {},
      'type Book { id: ID }\nextend type Query { books: Book }',
      'query books is declared but nothing answers it',
    ],
    [
      'a declared result the resolver does not answer',
      { books: field('Shelf') },
      'type Book { id: ID }\ntype Shelf { id: ID }\nextend type Query { books: [Book] }',
      'query books is declared to answer Book, its resolver answers Shelf',
    ],
  ])('refuses %s', (_what, query, typeDefs, fault) => {
    expect(() => buildPublishedSchema(roots(query), [typeDefs], [])).toThrow(fault);
  });

  it('writes a change type from the record and its extensions only where a removal needs one', () => {
    const schema = buildPublishedSchema(
      roots({ books: field('BookChanges'), shelves: field('ShelfChanges') }),
      [
        'type Book { id: ID!\n title: String!\n tags: [String!]! }',
        'extend type Book { pages: Int! }',
        'type Shelf { id: ID!\n label: String }',
        'type BookChanges { items: [Book!]\n cursor: String }',
        'type ShelfChanges { items: [Shelf!] }',
        'extend type Query { books: BookChanges\n shelves: ShelfChanges }',
      ],
      [],
      new Set(['BookChanges', 'ShelfChanges']),
    );
    const fields = (type: string) =>
      Object.fromEntries(
        Object.values((schema.getType(type) as GraphQLObjectType).getFields()).map((f) => [
          f.name,
          String(f.type),
        ]),
      );
    expect(fields('BookChanges')).toEqual({ items: '[BookChange!]', cursor: 'String' });
    expect(fields('BookChange')).toEqual({
      id: 'ID!',
      title: 'String',
      tags: '[String!]',
      pages: 'Int',
    });
    expect(fields('Book')).toMatchObject({ title: 'String!', pages: 'Int!' });
    expect(fields('ShelfChanges')).toEqual({ items: '[Shelf!]' });
    expect(schema.getType('ShelfChange')).toBeUndefined();
  });

  it.each([
    ['a value GraphQL cannot name', ['PAID', 'part-paid'], 'cannot hold part-paid'],
    ['a value GraphQL keeps for itself', ['true'], 'cannot hold true'],
    ['no values', [], 'cannot hold no values'],
  ])('refuses an enum of %s', (_what, values, fault) => {
    expect(() => enumTypeDef('FeeStatus', values, 'How much is paid.')).toThrow(fault);
  });

  it('takes the variables its scalars are sent as, each as the resolvers read it', () => {
    const published = new PublishedSchema(
      buildPublishedSchema(
        roots({ books: field('Book') }),
        [
          'type Book { id: ID }',
          'input Find { limit: PageSize, where: JSON, at: DateTime, shelf: ID, first: Int }',
          'extend type Query { books(find: Find, n: Int): Book }',
        ],
        [],
      ),
    );
    const text = 'query Q($find: Find, $n: Int = 3) { books(find: $find, n: $n) { id } }';
    const sent = (find: unknown) => published.withVariables(prepare(text, null, { find }));
    const where = { name: ['Ada', 2], nested: { on: true } };
    expect(
      sent({ limit: '20', where, at: '2026-01-05T08:00:00.000Z', shelf: 7, first: 2 }),
    ).toEqual({
      prepared: expect.objectContaining({
        variables: {
          find: { limit: '20', where, at: '2026-01-05T08:00:00.000Z', shelf: '7', first: 2 },
          n: 3,
        },
      }),
    });
    expect(sent({ first: 2.5 })).toEqual({
      errors: [
        {
          message:
            'Variable "$find" got invalid value 2.5 at "find.first"; Int cannot represent non-integer value: 2.5',
          extensions: { code: 'BAD_USER_INPUT' },
        },
      ],
    });
  });

  it('keeps the verdict on a document by its text', () => {
    const published = new PublishedSchema(
      buildPublishedSchema(
        roots({ books: field('Book') }),
        ['type Book { id: ID }\nextend type Query { books: Book }'],
        [],
      ),
    );
    const text = '{ books { id title } }';
    const first = published.check(text, parse(text));
    expect(first.map((e) => e.message)).toEqual(['Cannot query field "title" on type "Book".']);
    expect(published.check(text, parse(text))).toBe(first);
    expect(published.check('{ books { id } }', parse('{ books { id } }'))).toEqual([]);
  });
});

describe("a store's record type", () => {
  const bookType = (typedElsewhere: Record<string, string[]>) => {
    const sdl = storeTypeDefs(
      [books, racks],
      new Map(Object.entries(typedElsewhere).map(([k, v]) => [k, new Set(v)])),
    );
    return sdl.slice(sdl.indexOf('type Book {'), sdl.indexOf('}', sdl.indexOf('type Book {')) + 1);
  };

  it('has each field of its shape, its stamps and what its selection names', () => {
    expect(
      bookType({ Book: ['author'] })
        .split('\n')
        .slice(1, -1)
        .map((l) => l.trim()),
    ).toEqual([
      'title: String!',
      'pages: Int',
      'rackId: ID',
      'rack: Rack',
      'id: ID!',
      '_deleted: Boolean',
      'deletedAt: String',
      'createdAt: String',
      'updatedAt: String',
      'notes: JSON',
    ]);
  });

  it('says a field is never null only where every stored record holds it', () => {
    const cases: [string, FieldShape, string[]][] = [
      ['a field a record may lack', f.text(), ['code: String']],
      ['a field no record lacks', f.text({ notNull: true }), ['code: String!']],
      // Left out of a record, the local table fills it: the server's copy may lack it.
      ['a field with a default', f.text({ notNull: true, default: 'A' }), ['code: String']],
      // The value may be held under the other name only.
      [
        'a field also held under another name',
        f.text({ notNull: true, alsoAs: ['label'] }),
        ['code: String', 'label: String'],
      ],
      ['an enum no record lacks', f.oneOf(['A'], { notNull: true }), ['code: Book_Code_Enum!']],
      // The record it names may be out of reach, and is answered then as its id alone.
      ['a reference no record lacks', f.ref('racks', { notNull: true }), ['code: ID!']],
      [
        "a reference by its id's name",
        f.ref('racks', { notNull: true }),
        ['codeId: ID!', 'code: Rack'],
      ],
    ];
    for (const [what, shape, lines] of cases) {
      const name = lines[0].split(':')[0];
      const declaration: StoreDeclaration = { name: 'books', shape: { fields: { [name]: shape } } };
      const sdl = storeTypeDefs([declaration, racks], new Map());
      const book = sdl.slice(
        sdl.indexOf('type Book {'),
        sdl.indexOf('}', sdl.indexOf('type Book {')),
      );
      const fields = book
        .split('\n')
        .slice(1)
        .map((l) => l.trim());
      expect(fields.slice(0, lines.length), what).toEqual(lines);
    }
  });

  it('types a field of a closed set of values as the enum of those values', () => {
    const covers: StoreDeclaration = {
      name: 'books',
      shape: { fields: { binding: f.oneOf(['HARD', 'SOFT']) } },
    };
    const schema = buildSchema(storeTypeDefs([covers], new Map()));
    const binding = (schema.getType('Book') as GraphQLObjectType).getFields().binding.type;
    expect(String(binding)).toBe('Book_Binding_Enum');
    expect((binding as GraphQLEnumType).getValues().map((v) => v.name)).toEqual(['HARD', 'SOFT']);
  });

  it.each([
    ['a JSON field its selection reads inside, typed nowhere', {}, 'reads inside author'],
    ['a field its shape types, typed again', { Book: ['author', 'pages'] }, 'Book.pages is typed'],
  ])('refuses %s', (_what, typedElsewhere, fault) => {
    expect(() => bookType(typedElsewhere)).toThrow(fault);
  });
});
