/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { io as ioClient } from 'socket.io-client';
import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { codeOf, useServer } from '../support/harness.js';

function nextMessage(ws: WebSocket): Promise<any> {
  return new Promise((resolve, reject) => {
    ws.once('message', (raw) => resolve(JSON.parse(String(raw))));
    ws.once('close', (code, reason) => reject(new Error(`closed ${code} ${reason}`)));
  });
}

async function openGraphqlWs(url: string, token: string, origin?: string) {
  const ws = new WebSocket(url.replace(/^http/, 'ws') + '/graphql', 'graphql-transport-ws', {
    headers: origin ? { origin } : {},
  });
  await new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  ws.send(
    JSON.stringify({ type: 'connection_init', payload: { authorization: `Bearer ${token}` } }),
  );
  expect(await nextMessage(ws)).toEqual({ type: 'connection_ack' });
  return ws;
}

/** A Socket.IO connection from the application's own origin, once connected. */
async function openSocket(url: string) {
  const socket = ioClient(url, {
    path: '/socket-io',
    transports: ['websocket'],
    reconnection: false,
    extraHeaders: { origin: 'tvh://localhost' },
  });
  await new Promise((resolve, reject) => {
    socket.once('connect', () => resolve(undefined));
    socket.once('connect_error', reject);
  });
  return socket;
}

describe('HTTP transport', () => {
  const s = useServer();

  it('answers the page origin with CORS, credentials and an exposed date header', async () => {
    const pre = await fetch(`${s.client.url}/graphql`, {
      method: 'OPTIONS',
      headers: {
        origin: 'tvh://localhost',
        'access-control-request-method': 'POST',
        'access-control-request-headers': 'authorization, content-type',
      },
    });
    expect(pre.status).toBe(204);
    expect(pre.headers.get('access-control-allow-origin')).toBe('tvh://localhost');
    expect(pre.headers.get('access-control-allow-credentials')).toBe('true');
    expect(pre.headers.get('access-control-allow-headers')).toContain('authorization');

    const res = await s.client.gql('query { unreadNotificationCount }', {}, null, {
      origin: 'tvh://localhost',
    });
    expect(res.headers.get('access-control-expose-headers')).toBe('date');
    expect(codeOf(res)).toBe('UNAUTHENTICATED');
    expect(res.status).toBe(200);

    const foreign = await s.client.gql('query { __typename }', {}, null, {
      origin: 'https://evil.example',
    });
    expect(foreign.status).toBe(403);
  });

  it('shifts the date header by the configured skew', async () => {
    await s.client.control('POST', '/clock', { dateSkewMs: 180_000 });
    const res = await s.client.gql('query { __typename }');
    const skew = Date.parse(res.headers.get('date')!) - Date.now();
    expect(skew).toBeGreaterThan(170_000);
    expect(skew).toBeLessThan(190_000);
  });

  it('answers a selection with aliases, a fragment and __typename in exactly that shape', async () => {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 't@school.test',
          password: 'teachpass',
          firstName: 'Ada',
          address: { city: 'Jos' },
        },
      ],
    });
    const res = await s.client.gql(
      `query GetTeachingStaffPending($input: TeacherQueryInput) {
        list: getTeachingStaff(input: $input) {
          __typename
          count: total
          items { ...Who where: address { town: city __typename } }
        }
      }
      fragment Who on Teacher { __typename id name: firstName }`,
      { input: { school: seeded.school.id } },
      seeded.school.token,
    );
    expect(res.errors).toBeUndefined();
    expect(res.data).toEqual({
      list: {
        __typename: 'TeacherPage',
        count: 1,
        items: [
          {
            __typename: 'Item',
            id: seeded.teachers[0].id,
            name: 'Ada',
            where: { town: 'Jos', __typename: 'Address' },
          },
        ],
      },
    });
    expect(Object.keys((res.data!.list as any).items[0])).toEqual([
      '__typename',
      'id',
      'name',
      'where',
    ]);
  });

  it('merges the sub-selections of a field selected twice', async () => {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 't@school.test',
          password: 'teachpass',
          address: { city: 'Jos', state: 'Plateau' },
        },
      ],
    });
    const res = await s.client.gql(
      `query GetTeachingStaffPending($input: TeacherQueryInput) {
        getTeachingStaff(input: $input) { items { address { city } ...More } }
      }
      fragment More on Teacher { address { state } }`,
      { input: {} },
      seeded.school.token,
    );
    expect((res.data!.getTeachingStaff as any).items).toEqual([
      { address: { city: 'Jos', state: 'Plateau' } },
    ]);
  });

  it('reports an unknown field and a broken document as GraphQL errors', async () => {
    expect(codeOf(await s.client.gql('query { noSuchThing }'))).toBe('GRAPHQL_VALIDATION_FAILED');
    expect(codeOf(await s.client.gql('query {'))).toBe('GRAPHQL_PARSE_FAILED');
  });

  it('answers a 20 MB body with 413 and a GraphQL error, on a connection that stays usable', async () => {
    const huge = JSON.stringify({
      query: '{ __typename }',
      variables: { pad: 'x'.repeat(20 << 20) },
    });
    const res = await fetch(`${s.client.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: huge,
    });
    expect(res.status).toBe(413);
    const body = (await res.json()) as any;
    expect(body.errors).toHaveLength(1);
    expect(body.errors[0].extensions.code).toBe('PAYLOAD_TOO_LARGE');
    expect(body.errors[0].message).toMatch(/larger than 10 MB/);
    expect((await s.client.gql('{ __typename }')).data).toEqual({ __typename: 'Query' });
  });

  it.each([
    [
      '200 aliases',
      `{ ${Array.from({ length: 200 }, (_, i) => `a${i}: __typename`).join(' ')} }`,
      /more than 100 aliases/,
    ],
    [
      'aliases multiplied through a fragment',
      `{ ${Array.from({ length: 30 }, () => '...F').join(' ')} } fragment F on Query { a: __typename b: __typename c: __typename d: __typename }`,
      /more than 100 aliases/,
    ],
    [
      'selections nested 20 deep',
      `{ ${'me { '.repeat(20)}id${' }'.repeat(20)} }`,
      /deeper than 15 levels/,
    ],
    ['a fragment that spreads itself', '{ ...F } fragment F on Query { ...F }', /spreads itself/],
  ])('refuses a request with %s', async (_name, query, message) => {
    const answer = await s.client.gql(query);
    expect(codeOf(answer)).toBe('GRAPHQL_VALIDATION_FAILED');
    expect(answer.errors![0].message).toMatch(message);
  });

  it('takes 100 aliases', async () => {
    const query = `{ ${Array.from({ length: 100 }, (_, i) => `a${i}: __typename`).join(' ')} }`;
    const answer = await s.client.gql(query);
    expect(answer.errors).toBeUndefined();
    expect(Object.keys(answer.data!)).toHaveLength(100);
  });

  it('answers the two probes, and drops them while they are down', async () => {
    expect((await fetch(`${s.client.url}/probe/a`, { method: 'HEAD' })).status).toBe(204);
    expect((await fetch(`${s.client.url}/probe/b`, { method: 'HEAD' })).status).toBe(200);
    await s.client.control('POST', '/probes', { up: false });
    await expect(fetch(`${s.client.url}/probe/a`, { method: 'HEAD' })).rejects.toThrow();
    await s.client.control('POST', '/probes', { up: true });
    expect((await fetch(`${s.client.url}/probe/a`, { method: 'HEAD' })).status).toBe(204);
  });

  it('takes probes in without answering while they hang, until they are released', async () => {
    await s.client.control('POST', '/probes', { hang: true });
    let settled = false;
    const pending = fetch(`${s.client.url}/probe/b`, { method: 'HEAD' }).finally(
      () => (settled = true),
    );
    await new Promise((r) => setTimeout(r, 300));
    expect(settled).toBe(false);
    await s.client.control('POST', '/probes', { up: true });
    await expect(pending).rejects.toThrow();
    expect((await fetch(`${s.client.url}/probe/b`, { method: 'HEAD' })).status).toBe(200);
  });
});

describe('test-control faults and request log', () => {
  const s = useServer();

  it('fails the next request of a named operation with a code, once', async () => {
    const seeded = await s.client.seed();
    await s.client.control('POST', '/fail', {
      operation: 'Count',
      code: 'FORBIDDEN',
      message: 'nope',
    });
    const q = 'query Count { unreadNotificationCount }';
    const failed = await s.client.gql(q, {}, seeded.school.token);
    expect(failed.errors).toEqual([{ message: 'nope', extensions: { code: 'FORBIDDEN' } }]);
    expect((await s.client.gql(q, {}, seeded.school.token)).data).toEqual({
      unreadNotificationCount: 0,
    });
  });

  it('hangs a request until reset, and drops requests while connections are down', async () => {
    await s.client.control('POST', '/fail', { operation: 'Slow', hang: true });
    let settled = false;
    const pending = s.client.gql('query Slow { __typename }').finally(() => (settled = true));
    await new Promise((r) => setTimeout(r, 200));
    expect(settled).toBe(false);
    await s.client.control('POST', '/reset');
    await expect(pending).rejects.toThrow();

    await s.client.control('POST', '/connections', { up: false });
    await expect(s.client.gql('query { __typename }')).rejects.toThrow();
    await s.client.control('POST', '/connections', { up: true });
    expect((await s.client.gql('query { __typename }')).data).toEqual({ __typename: 'Query' });
  });

  it('logs operation, variables (without secrets) and headers', async () => {
    await s.client.gql(
      'query Named($x: Int) { __typename }',
      {
        x: 7,
        input: {
          password: 'secret',
          accessToken: 'EAAG-token',
          appSecret: 'app-secret',
          apiKey: 'sk_live_1',
          list: [{ newPassword: 'p2', phone: '0801' }],
          missingSecret: null,
        },
      },
      'abc',
    );
    const { requests } = (await s.client.control('GET', '/requests?operation=Named')) as any;
    expect(requests).toHaveLength(1);
    expect(requests[0].variables).toEqual({
      x: 7,
      input: {
        password: '[redacted]',
        accessToken: '[redacted]',
        appSecret: '[redacted]',
        apiKey: '[redacted]',
        list: [{ newPassword: '[redacted]', phone: '0801' }],
        missingSecret: null,
      },
    });
    expect(requests[0].headers.authorization).toBe('Bearer [redacted]');
  });
});

describe('test-control API without the flag', () => {
  const s = useServer({ testControl: false });

  it('does not exist', async () => {
    const res = await fetch(`${s.client.url}/__test/reset`, { method: 'POST' });
    expect(res.status).toBe(404);
  });
});

describe('subscriptions and Socket.IO', () => {
  const s = useServer();

  it('delivers a published notification to a graphql-transport-ws subscriber', async () => {
    const seeded = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const teacher = seeded.teachers[0];
    const ws = await openGraphqlWs(s.client.url, teacher.token, 'tvh://localhost');
    ws.send(
      JSON.stringify({
        id: '1',
        type: 'subscribe',
        payload: {
          query: `subscription OnNotificationCreated($recipientId: ID!) {
            notificationCreated(recipientId: $recipientId) { ...NotificationFields }
          }
          fragment NotificationFields on Notification { id title isRead type }`,
          variables: { recipientId: teacher.id },
        },
      }),
    );
    // The server answers in order: once the pong is back, the subscription is in place.
    ws.send(JSON.stringify({ type: 'ping' }));
    expect(await nextMessage(ws)).toEqual({ type: 'pong' });
    const got = nextMessage(ws);
    await s.client.control('POST', '/publish', {
      channel: 'notification',
      recipient: teacher.id,
      title: 'Hello',
    });
    const msg = await got;
    expect(msg.type).toBe('next');
    expect(msg.id).toBe('1');
    expect(msg.payload.data.notificationCreated).toMatchObject({
      title: 'Hello',
      isRead: false,
      type: 'INFO',
    });
    ws.close();

    const count = await s.client.gql('query { unreadNotificationCount }', {}, teacher.token);
    expect(count.data).toEqual({ unreadNotificationCount: 1 });
  });

  it.each([
    ['revoked', async (token: string) => s.client.control('POST', '/revoke', { token })],
    // The close awaited below is the expiry itself.
    ['expired', async () => {}],
  ])('ends a subscription whose token is %s, and delivers nothing further', async (how, end) => {
    // Long enough for a busy machine to seed and subscribe before the token runs out.
    if (how === 'expired') await s.client.control('POST', '/token', { lifetimeSeconds: 4 });
    const seeded = await s.client.seed({
      teachers: [{ email: 't@school.test', password: 'teachpass' }],
    });
    const teacher = seeded.teachers[0];
    const ws = await openGraphqlWs(s.client.url, teacher.token, 'tvh://localhost');
    const received: any[] = [];
    ws.on('message', (raw) => received.push(JSON.parse(String(raw))));
    const closed = new Promise<number>((resolve) => ws.once('close', (code) => resolve(code)));
    ws.send(
      JSON.stringify({
        id: '1',
        type: 'subscribe',
        payload: {
          query: `subscription OnNotificationCreated($recipientId: ID!) {
            notificationCreated(recipientId: $recipientId) { id title }
          }`,
          variables: { recipientId: teacher.id },
        },
      }),
    );
    ws.send(JSON.stringify({ type: 'ping' }));
    await new Promise((r) => setTimeout(r, 200));
    await end(teacher.token);
    expect(await closed).toBe(4401);
    await s.client.control('POST', '/publish', {
      channel: 'notification',
      recipient: teacher.id,
      title: 'After the end',
    });
    expect(received).toEqual([
      { type: 'pong' },
      {
        id: '1',
        type: 'error',
        payload: [{ message: 'Your session has ended.', extensions: { code: 'UNAUTHENTICATED' } }],
      },
    ]);
  });

  it('refuses a WebSocket from a foreign origin', async () => {
    const ws = new WebSocket(
      s.client.url.replace('http', 'ws') + '/graphql',
      'graphql-transport-ws',
      {
        headers: { origin: 'https://evil.example' },
      },
    );
    await expect(
      new Promise((resolve, reject) => {
        ws.once('open', resolve);
        ws.once('error', reject);
      }),
    ).rejects.toThrow(/403/);
  });

  it('refuses a Socket.IO connection from a foreign origin', async () => {
    const socket = ioClient(s.client.url, {
      path: '/socket-io',
      transports: ['websocket'],
      reconnection: false,
      extraHeaders: { origin: 'https://evil.example' },
    });
    await expect(
      new Promise((resolve, reject) => {
        socket.once('connect', () => resolve(undefined));
        socket.once('connect_error', reject);
      }),
    ).rejects.toThrow();
    socket.close();
  });

  it('connects Socket.IO on /socket-io only, joins the own school room and receives its events', async () => {
    const seeded = await s.client.seed();
    const wrong = ioClient(s.client.url, { transports: ['websocket'], reconnection: false });
    await expect(
      new Promise((resolve, reject) => {
        wrong.once('connect', () => resolve(undefined));
        wrong.once('connect_error', reject);
      }),
    ).rejects.toThrow();
    wrong.close();

    const socket = await openSocket(s.client.url);
    const refused = await socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id });
    expect(refused.ok).toBe(false);
    expect((await socket.emitWithAck('authenticate', { token: seeded.school.token })).ok).toBe(
      true,
    );
    expect((await socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id })).ok).toBe(
      true,
    );
    const got = new Promise((resolve) => socket.once('basic setup progress', resolve));
    await s.client.control('POST', '/publish', {
      channel: 'socket',
      room: `school:${seeded.school.id}`,
      event: 'basic setup progress',
      payload: { stage: 'Saving', progress: 10 },
    });
    expect(await got).toEqual({ stage: 'Saving', progress: 10 });
    socket.close();
  });

  it('records the Socket.IO events it receives, in order and without the token', async () => {
    const seeded = await s.client.seed();
    await s.client.control('DELETE', '/requests');
    const socket = await openSocket(s.client.url);
    await socket.emitWithAck('authenticate', { token: seeded.school.token });
    await socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id });
    await socket.emitWithAck('leaveSchoolRoom', { schoolId: seeded.school.id });
    socket.close();

    const { requests } = (await s.client.control('GET', '/requests?channel=socket')) as {
      requests: { operation: string; variables: unknown; channel?: string }[];
    };
    expect(requests.map((r) => [r.operation, r.variables])).toEqual([
      ['authenticate', { token: '[redacted]' }],
      ['joinSchoolRoom', { schoolId: seeded.school.id }],
      ['leaveSchoolRoom', { schoolId: seeded.school.id }],
    ]);
    expect(JSON.stringify(requests)).not.toContain(seeded.school.token);
    const graphql = (await s.client.control('GET', '/requests?channel=graphql')) as {
      requests: unknown[];
    };
    expect(graphql.requests).toEqual([]);
  });

  it('takes a Socket.IO connection out of its rooms when its token is revoked', async () => {
    const seeded = await s.client.seed();
    const socket = await openSocket(s.client.url);
    await socket.emitWithAck('authenticate', { token: seeded.school.token });
    expect((await socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id })).ok).toBe(
      true,
    );
    const told = new Promise((resolve) => socket.once('unauthorized', resolve));
    const events: unknown[] = [];
    socket.on('progress', (p) => events.push(p));
    await s.client.control('POST', '/revoke', { token: seeded.school.token });
    expect(await told).toEqual({ message: 'Your session has ended.' });
    await s.client.control('POST', '/publish', {
      channel: 'socket',
      room: `school:${seeded.school.id}`,
      event: 'progress',
      payload: { n: 1 },
    });
    // A round trip through the socket: anything published before it would have arrived.
    expect((await socket.emitWithAck('joinSchoolRoom', { schoolId: seeded.school.id })).ok).toBe(
      false,
    );
    expect(events).toEqual([]);
    socket.close();
  });
});

describe('REST uploads', () => {
  const s = useServer();

  async function upload(path: string, form: FormData, token?: string) {
    const res = await fetch(`${s.client.url}${path}`, {
      method: 'POST',
      body: form,
      headers: token ? { authorization: `Bearer ${token}` } : {},
    });
    return { status: res.status, body: (await res.json()) as Record<string, any> };
  }

  it('stores an image and serves the same bytes at the returned link', async () => {
    const seeded = await s.client.seed();
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3, 250]);
    const form = new FormData();
    form.append('image', new Blob([bytes], { type: 'image/png' }), 'logo.png');
    form.append('folder', 'events');
    const res = await upload('/image', form, seeded.school.token);
    expect(res.status).toBe(200);
    expect(res.body.link).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/files\/[0-9a-f]{24}\/logo\.png$/);
    const got = await fetch(res.body.link);
    expect(got.headers.get('content-type')).toBe('image/png');
    expect(new Uint8Array(await got.arrayBuffer())).toEqual(bytes);
  });

  it('refuses an upload without a valid token', async () => {
    const form = new FormData();
    form.append('image', new Blob([new Uint8Array([1])], { type: 'image/png' }), 'a.png');
    const res = await upload('/image', form);
    expect(res.status).toBe(401);
    expect(res.body.message).toBeTruthy();
    expect((await upload('/image', form, 'not-a-token')).status).toBe(401);
  });

  it('draws signature strokes, keeps policy PDFs and lesson-note files', async () => {
    const { school } = await s.client.seed();
    const sig = new FormData();
    sig.append(
      'strokes',
      JSON.stringify({
        strokes: [
          [
            { x: 1, y: 2 },
            { x: 30, y: 40 },
          ],
        ],
        width: 600,
        height: 220,
      }),
    );
    const drawn = await upload('/signature', sig, school.token);
    const svg = await (await fetch(drawn.body.link)).text();
    expect(svg).toContain('M1 2L30 40');

    const pdf = new FormData();
    pdf.append('pdf', new Blob(['%PDF-1.4 test']), 'Rules.pdf');
    const kept = await upload('/policy-pdf', pdf, school.token);
    expect(kept.body).toMatchObject({ fileName: 'Rules.pdf' });

    const notPdf = new FormData();
    notPdf.append('pdf', new Blob(['hello']), 'x.pdf');
    expect((await upload('/policy-pdf', notPdf, school.token)).status).toBe(400);

    const note = new FormData();
    note.append('file', new Blob(['PK..']), '../../Week plan.docx');
    const reading = await upload('/lesson-note-file', note, school.token);
    expect(reading.body).toMatchObject({
      kind: 'DOCX',
      fileName: 'Week plan.docx',
      readable: false,
      html: '',
      weeks: [],
      parts: [],
    });
  });
});
