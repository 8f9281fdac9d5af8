import { Kind, type FragmentDefinitionNode, type OperationDefinitionNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { MAX_COST, MAX_PAGE_SIZE } from '../../src/graphql/cost.js';
import { checkLimits } from '../../src/graphql/limits.js';
import { applicationDocuments } from '../support/applicationDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

/** The largest variables the operation could be sent with: every page as large as served. */
function largestVariables(operation: OperationDefinitionNode): Record<string, unknown> {
  const page = { limit: MAX_PAGE_SIZE, first: MAX_PAGE_SIZE, pageSize: MAX_PAGE_SIZE };
  return Object.fromEntries(
    (operation.variableDefinitions ?? []).map((v) => {
      const name = v.variable.name.value;
      return [name, name in page ? MAX_PAGE_SIZE : page];
    }),
  );
}

describe('request cost limit', () => {
  const s = useServer();

  it('passes every document the application sends, at the largest page sizes, within every limit', async () => {
    const documents = await applicationDocuments();
    // The library holds every pull and push; without them this test would prove little.
    expect(documents.size).toBeGreaterThan(100);
    const costs: [string, number][] = [];
    for (const [name, document] of documents) {
      const fragments: Record<string, FragmentDefinitionNode> = {};
      for (const d of document.definitions)
        if (d.kind === Kind.FRAGMENT_DEFINITION) fragments[d.name.value] = d;
      for (const d of document.definitions)
        if (d.kind === Kind.OPERATION_DEFINITION)
          costs.push([name, checkLimits(d, fragments, largestVariables(d), Infinity)]);
    }
    const over = costs.filter(([, cost]) => cost > MAX_COST);
    expect(over).toEqual([]);
  });

  const repeated = (times: number, field: string) => Array.from({ length: times }, () => field);
  const pages = 'students(input: {limit: 1000}) { total }';

  it.each([
    ['a root field repeated without aliases', `query { ${repeated(1000, pages).join(' ')} }`],
    [
      'a fragment that repeats a root field',
      `query { ...Many } fragment Many on Query { ${repeated(2000, pages).join(' ')} }`,
    ],
    [
      'fragments that double each other',
      `query { ...F0 } ${Array.from(
        { length: 40 },
        (_, i) => `fragment F${i} on Query { ...F${i + 1} ...F${i + 1} }`,
      ).join(' ')} fragment F40 on Query { __typename }`,
    ],
  ])('refuses %s before anything runs', async (_name, query) => {
    const seeded = await s.client.seed();
    const answer = await s.client.gql(query, {}, seeded.school.token);
    expect(codeOf(answer)).toBe('QUERY_TOO_COSTLY');
    expect(answer.errors![0].message).toMatch(/too much at once/);
    expect(answer.data ?? null).toBeNull();
  });

  it.each([
    [
      'one key asked in many ways in one place',
      `query { ${Array.from({ length: 11 }, (_, i) => `students(input: {limit: ${i + 1}}) { total }`).join(' ')} }`,
      'The request asks for students in more than 10 ways in one place.',
    ],
    [
      'many fragments spread in one place',
      `query { ${Array.from({ length: 21 }, (_, i) => `...F${i}`).join(' ')} } ${Array.from(
        { length: 21 },
        (_, i) => `fragment F${i} on Query { __typename }`,
      ).join(' ')}`,
      'The request spreads more than 20 fragments in one place.',
    ],
    [
      'a fragment no operation spreads',
      `query { __typename } fragment Spare on Query { ${repeated(2000, pages).join(' ')} }`,
      'Fragment "Spare" is never used.',
    ],
    [
      'a costly operation beside the one it names',
      `query Cheap { __typename } query Costly { ${repeated(1000, pages).join(' ')} }`,
      'The request asks for too much at once (cost over 300000). Split it into smaller requests.',
    ],
  ])('refuses %s before the schema check reads it', async (_name, query, message) => {
    const seeded = await s.client.seed();
    const response = await fetch(`${s.client.url}/graphql`, {
      method: 'POST',
      headers: {
        'content-type': 'application/json',
        authorization: `Bearer ${seeded.school.token}`,
      },
      body: JSON.stringify({ query, operationName: query.includes('Cheap') ? 'Cheap' : null }),
    });
    const answer = (await response.json()) as { data?: unknown; errors: { message: string }[] };
    expect(answer.errors.map((e) => e.message)).toEqual([message]);
    expect(answer.data ?? null).toBeNull();
  });

  it('runs no resolver of a refused request, also through a fragment', async () => {
    const seeded = await s.client.seed();
    const create = (i: number) => `createSubject(input: {name: "Subject ${i}"}) { id }`;
    const direct = `mutation { ${Array.from({ length: 400 }, (_, i) => create(i)).join(' ')} }`;
    const spread = `mutation { ...Make } fragment Make on Mutation { ${Array.from(
      { length: 400 },
      (_, i) => create(i),
    ).join(' ')} }`;
    for (const query of [direct, spread])
      expect(codeOf(await s.client.gql(query, {}, seeded.school.token))).toBe('QUERY_TOO_COSTLY');
    const stored = await s.client.control('GET', '/records?store=subjects');
    expect(stored.records).toEqual([]);
  });

  it('counts the page size sent in the variables', async () => {
    const seeded = await s.client.seed();
    const query = `query Pages($input: StudentQueryInput) { ${repeated(200, 'students(input: $input) { total }').join(' ')} }`;
    const small = await s.client.gql(query, { input: { limit: 1 } }, seeded.school.token);
    expect(small.errors).toBeUndefined();
    const large = await s.client.gql(query, { input: { limit: 1000 } }, seeded.school.token);
    expect(codeOf(large)).toBe('QUERY_TOO_COSTLY');
  });
});

describe('page sizes weighed as the resolvers read them', () => {
  const s = useServer();

  /** A hundred aliased pages of students, each page's input written in by `input`. */
  const pages = (input: string, variables = '') =>
    `query Pages${variables} { ${Array.from(
      { length: 100 },
      (_, i) => `p${i}: students(input: ${input}) { total items { id firstName class { id } } }`,
    ).join(' ')} }`;

  it.each([
    ['a number', pages('{limit: 1000}'), {}],
    ['text', pages('{limit: "1000"}'), {}],
    [
      'a variable holding a number',
      pages('$input', '($input: StudentQueryInput)'),
      { input: { limit: 1000 } },
    ],
    [
      'a variable holding text',
      pages('$input', '($input: StudentQueryInput)'),
      { input: { limit: '1000' } },
    ],
    ['a number inside a variable input', pages('{limit: $n}', '($n: Int)'), { n: 1000 }],
    ['text inside a variable input', pages('{limit: $n}', '($n: Int)'), { n: '1000' }],
    ['a default number', pages('$input', '($input: StudentQueryInput = {limit: 1000})'), {}],
    ['a default text', pages('$input', '($input: StudentQueryInput = {limit: "1000"})'), {}],
    ['a page size nested deeper', pages('{paging: {limit: "1000"}}'), {}],
    ['a page size that reads as no count', pages('{limit: "many"}'), {}],
    ['no page size at all (the resolver decides)', pages('{}'), {}],
  ])('refuses a page size sent as %s', async (_what, query, variables) => {
    const seeded = await s.client.seed();
    const answer = await s.client.gql(query, variables, seeded.school.token);
    expect(codeOf(answer)).toBe('QUERY_TOO_COSTLY');
    expect(answer.data ?? null).toBeNull();
  });

  it.each([
    ['a number', pages('{limit: 1}'), {}],
    ['text', pages('{limit: "1"}'), {}],
    ['a default', pages('$input', '($input: StudentQueryInput = {limit: "1"})'), {}],
  ])(
    'answers small pages sent as %s, served at the size weighed',
    async (_what, query, variables) => {
      const seeded = await s.client.seed({
        records: {
          students: [
            { firstName: 'Ada', lastName: 'Obi', studentId: 'JS1-001' },
            { firstName: 'Bo', lastName: 'Ade', studentId: 'JS1-002' },
          ],
        },
      });
      const answer = await s.client.gql(query, variables, seeded.school.token);
      expect(answer.errors).toBeUndefined();
      const first = answer.data!.p0 as { total: number; items: unknown[] };
      expect(first.total).toBe(2);
      expect(first.items).toHaveLength(1);
    },
  );
});
