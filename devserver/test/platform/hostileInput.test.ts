/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { Client, useServer } from '../support/harness.js';

const deeplyNested = (levels: number) => `${'{"a":'.repeat(levels)}1${'}'.repeat(levels)}`;

describe('GraphQL request bodies that are not a request', () => {
  const s = useServer();

  async function post(body: string) {
    const res = await fetch(`${s.client.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body,
    });
    return { status: res.status, body: (await res.json()) as any };
  }

  it.each([
    ['null', 'null', /JSON object/],
    ['a number', '42', /JSON object/],
    ['a list', '[{"query":"{ __typename }"}]', /JSON object/],
    ['variables that are a list', '{"query":"{ __typename }","variables":[1]}', /variables/],
    [
      'variables nested 100,000 levels deep',
      `{"query":"{ __typename }","variables":${deeplyNested(100_000)}}`,
      /deeper than 64 levels/,
    ],
    [
      'a body nested 100,000 levels deep beside the variables',
      `{"query":"{ __typename }","extensions":${deeplyNested(100_000)}}`,
      /deeper than 64 levels/,
    ],
  ])('answers %s with 400 and a clear message', async (_name, body, message) => {
    const answer = await post(body);
    expect(answer.status).toBe(400);
    expect(answer.body.errors).toHaveLength(1);
    expect(answer.body.errors[0].extensions.code).toBe('BAD_REQUEST');
    expect(answer.body.errors[0].message).toMatch(message);
    // The server goes on serving.
    expect((await s.client.gql('{ __typename }')).data).toEqual({ __typename: 'Query' });
  });

  it('takes variables nested as deep as the application nests them', async () => {
    const answer = await post(`{"query":"{ __typename }","variables":${deeplyNested(40)}}`);
    expect(answer.status).toBe(200);
    expect(answer.body.data).toEqual({ __typename: 'Query' });
  });
});

describe('uploaded pictures that could carry script', () => {
  const s = useServer();
  const SVG =
    '<svg xmlns="http://www.w3.org/2000/svg"><script>alert(document.domain)</script></svg>';

  async function upload(path: string, file: Blob, name: string, token: string) {
    const form = new FormData();
    form.append('image', file, name);
    const res = await fetch(`${s.client.url}${path}`, {
      method: 'POST',
      body: form,
      headers: { authorization: `Bearer ${token}` },
    });
    return { status: res.status, body: (await res.json()) as any };
  }

  it.each([
    ['/image', 'an SVG', new Blob([SVG], { type: 'image/svg+xml' }), 'logo.svg'],
    [
      '/image',
      'an SVG with parameters',
      new Blob([SVG], { type: 'image/SVG+xml; charset=utf-8' }),
      'a.png',
    ],
    ['/image', 'an SVG named as a PNG', new Blob([SVG], { type: 'image/png' }), 'logo.png'],
    [
      '/image',
      'an .svg file of another image type',
      new Blob(['x'], { type: 'image/png' }),
      'x.svg',
    ],
    [
      '/image',
      'markup behind a byte-order mark',
      new Blob(['\uFEFF  <html><script>1</script>'], { type: 'image/gif' }),
      'a.gif',
    ],
    ['/signature', 'an SVG signature image', new Blob([SVG], { type: 'image/svg+xml' }), 's.svg'],
  ])('refuses %s %s and stores nothing', async (path, _what, file, name) => {
    const { school } = await s.client.seed();
    const answer = await upload(path, file, name, school.token);
    expect(answer.status).toBe(400);
    expect(answer.body.message).toMatch(/SVG images cannot be uploaded/);
    expect(answer.body.link).toBeUndefined();
  });

  it('keeps taking PNG, JPEG and WebP pictures', async () => {
    const { school } = await s.client.seed();
    const kinds: [string, number[]][] = [
      ['image/png', [0x89, 0x50, 0x4e, 0x47]],
      ['image/jpeg', [0xff, 0xd8, 0xff, 0xe0]],
      ['image/webp', [0x52, 0x49, 0x46, 0x46]],
    ];
    for (const [type, bytes] of kinds) {
      const answer = await upload(
        '/image',
        new Blob([new Uint8Array(bytes)], { type }),
        'p',
        school.token,
      );
      expect(answer.status).toBe(200);
      const served = await fetch(answer.body.link);
      expect(served.headers.get('content-type')).toBe(type);
    }
  });

  it('serves a lesson file with the type of its kind, never the type the client named', async () => {
    const { school } = await s.client.seed();
    const form = new FormData();
    form.append(
      'file',
      new Blob(['<script>alert(1)</script>'], { type: 'text/html' }),
      'plan.docx',
    );
    const res = await fetch(`${s.client.url}/lesson-note-file`, {
      method: 'POST',
      body: form,
      headers: { authorization: `Bearer ${school.token}` },
    });
    const body = (await res.json()) as any;
    expect(body.kind).toBe('DOCX');
    const served = await fetch(body.link);
    expect(served.headers.get('content-type')).toBe(
      'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
    );
  });
});

describe('test-control seed with its own ids', () => {
  const s = useServer();
  const shared = '0123456789abcdef01234567';

  it.each([
    [
      'a record of another school',
      { records: { students: [{ id: shared, firstName: 'B', lastName: 'Eze', studentId: 'B1' }] } },
    ],
    ['an account of another school', { teachers: [{ id: shared, email: 'b@other.test' }] }],
    ['the id as another school', { school: { id: shared, email: 'c@other.test' } }],
  ])('refuses an id held by %s and writes nothing of the seed', async (_name, second) => {
    const first = await s.client.seed({
      school: { email: 'a@one.test', password: 'adminpass' },
      records: {
        students: [{ id: shared, firstName: 'Ada', lastName: 'Obi', studentId: 'A1' }],
      },
    });
    await expect(
      s.client.control('POST', '/seed', {
        school: { email: 'other@two.test' },
        records: { subjects: [{ name: 'Written first' }] },
        ...second,
      }),
    ).rejects.toThrow(/already belongs to another record/);
    const students = (await s.client.control('GET', '/records?store=students')) as any;
    expect(students.records.map((r: any) => [r.id, r.school, r.firstName])).toEqual([
      [shared, first.school.id, 'Ada'],
    ]);
    const subjects = (await s.client.control('GET', '/records?store=subjects')) as any;
    expect(subjects.records).toEqual([]);
    const schools = (await s.client.control('GET', '/records?store=schools')) as any;
    expect(schools.records.map((r: any) => r.id)).toEqual([first.school.id]);
  });

  it('refuses one id given to records of two stores in the same seed', async () => {
    await expect(
      s.client.control('POST', '/seed', {
        school: { email: 'a@one.test' },
        records: {
          students: [{ id: shared, firstName: 'A', lastName: 'Obi', studentId: 'A1' }],
          subjects: [{ id: shared, name: 'B' }],
        },
      }),
    ).rejects.toThrow(/already belongs to another record/);
  });

  it('still lets a seed add to its own school under ids it chose', async () => {
    const first = await s.client.seed({
      records: { students: [{ id: shared, firstName: 'Ada', lastName: 'Obi', studentId: 'A1' }] },
    });
    const more = (await s.client.control('POST', '/seed', {
      schoolId: first.school.id,
      records: {
        students: [{ id: shared, firstName: 'Ada', lastName: 'Again', studentId: 'A1' }],
      },
    })) as any;
    expect(more.records.students).toEqual([shared]);
  });
});

describe('test-control seed of records a computer could not store', () => {
  const s = useServer();
  const WARD = 'a5'.padEnd(24, '0');
  const MOVE = 'a7'.padEnd(24, '0');

  const POSITION = { vehicle: WARD, event: 'POSITION', timestamp: '2026-03-02T07:15:00.000Z' };

  it.each<[string, { teachers?: unknown[]; records?: Record<string, unknown[]> }, string]>([
    [
      'a student without an admission number',
      { records: { students: [{ firstName: 'Ada', lastName: 'Obi' }] } },
      'students #1 lacks studentId',
    ],
    [
      'a vehicle movement with only its vehicle, after a complete one',
      { records: { vehicle_movements: [POSITION, { id: MOVE, vehicle: WARD }] } },
      `vehicle_movements #2 (${MOVE}) lacks event, timestamp`,
    ],
    [
      'a dozen students without admission numbers, the first ten named',
      {
        records: {
          students: Array.from({ length: 12 }, () => ({ firstName: 'A', lastName: 'B' })),
        },
      },
      `${Array.from({ length: 10 }, (_, i) => `students #${i + 1} lacks studentId`).join('; ')} and 2 more`,
    ],
    [
      'a teacher whose name is taken away from the defaults',
      { teachers: [{ email: 't@one.test', firstName: null }] },
      'teachers #1 (t@one.test) lacks firstName',
    ],
  ])(
    'refuses %s, naming the store, the record and the fields, and writes nothing',
    async (_what, incomplete, named) => {
      const seeded = s.client.control('POST', '/seed', {
        school: { email: 'a@one.test' },
        ...incomplete,
        records: { subjects: [{ name: 'Mathematics' }], ...incomplete.records },
      });
      await expect(seeded).rejects.toThrow(
        `A school's computers could not store these seeded records (missing required fields): ${named}.`,
      );
      for (const store of ['schools', 'subjects', 'teachers', 'students', 'vehicle_movements'])
        expect(((await s.client.control('GET', `/records?store=${store}`)) as any).records).toEqual(
          [],
        );
    },
  );

  it('takes a reference given as the record it names, and seeds complete records', async () => {
    const out = await s.client.seed({
      records: {
        wards: [{ id: WARD, name: 'East' }],
        rooms: [{ ward: { id: WARD }, roomNumber: '1' }],
      },
    });
    expect(out.records.rooms).toHaveLength(1);
  });

  it('still seeds an incomplete record for a caller that does not ask for the check', async () => {
    const lenient = new Client(s.client.server, false);
    const out = await lenient.seed({ records: { students: [{ firstName: 'Ada' }] } });
    expect(out.records.students).toHaveLength(1);
  });
});
