import { gql } from '@apollo/client';
import WebSocket from 'ws';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createGraphQLClient, type GraphQLClientHandle } from './graphqlClient';
import { ConnectivityMonitor, type ConnectivityEnvironment } from './connectivity';
import { operationDocument } from './operations/library';
import { serverSettingsFrom } from './serverSettings';
import { Devserver } from '../../test/support/devserverProcess';
import { FakeTimers } from '../../test/support/fakeTimers';
import { MemoryStorage } from '../../test/support/memoryStorage';

const MY_JOIN_CODE = gql`
  query MySchoolJoinCode {
    mySchoolJoinCode
  }
`;
const MARK_READ = gql`
  mutation MarkNotificationRead($id: ID!) {
    markNotificationRead(id: $id) {
      id
    }
  }
`;
const CREATE_STUDENT = gql`
  mutation createStudent($input: CreateStudentInput!) {
    createStudent(input: $input) {
      id
    }
  }
`;

let server: Devserver;
beforeAll(async () => {
  server = await Devserver.shared();
});

interface Harness {
  handle: GraphQLClientHandle;
  session: MemoryStorage;
  local: MemoryStorage;
  calls: string[];
  setPath(path: string): void;
}

let open: Harness[] = [];

function harness(): Harness {
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  const calls: string[] = [];
  let path = '/admin/students';
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local },
    webSocketImpl: WebSocket,
    currentPath: () => path,
    callbacks: {
      stopTokenRefresh: () => calls.push('stopTokenRefresh'),
      alert: (header, message) => calls.push(`alert ${header} | ${message}`),
      navigate: (url) => calls.push(`navigate ${url}`),
    },
  });
  const h = {
    handle,
    session,
    local,
    calls,
    setPath: (p: string) => (path = p),
  };
  open.push(h);
  return h;
}

beforeEach(async () => {
  await server.reset();
});
afterEach(async () => {
  for (const h of open) await h.handle.dispose();
  open = [];
});

describe('GraphQL client against the school server', () => {
  it('sends the bearer token, or an empty authorization, and variables without __typename', async () => {
    const { handle, session } = harness();
    const input = {
      __typename: 'StudentQueryInput',
      class: { id: 'c1', __typename: 'ClassRef' },
      ids: [{ id: 's1', __typename: 'StudentRef' }],
      limit: 50,
    };
    session.setItem('token', 'tok-123');
    await handle.client.query({
      query: operationDocument('GetStudents'),
      variables: { input },
      fetchPolicy: 'no-cache',
    });
    session.removeItem('token');
    await handle.client.query({
      query: operationDocument('GetStudents'),
      variables: { input: { limit: 1, __typename: 'X' } },
      fetchPolicy: 'no-cache',
    });
    const seen = await server.requests('GetStudents');
    // The server's request log keeps the scheme and never the token itself.
    expect(seen.map((r) => r.headers.authorization)).toEqual(['Bearer [redacted]', '']);
    expect(seen[0].variables).toEqual({
      input: { class: { id: 'c1' }, ids: [{ id: 's1' }], limit: 50 },
    });
    expect(seen[1].variables).toEqual({ input: { limit: 1 } });
  });

  it('ends an expired session once when two requests are refused together', async () => {
    const { school } = await server.seed();
    const { handle, session, local, calls } = harness();
    session.setItem('token', school.token);
    local.setItem('auth', JSON.stringify({ id: school.id, type: 'admin' }));
    const before = await handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' });
    expect(before.errors ?? []).toEqual([]);
    await server.control('POST', '/revoke', { all: true });
    const answers = await Promise.all([
      handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' }),
      handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' }),
    ]);
    for (const answer of answers) {
      expect(answer.errors?.[0]?.extensions?.code).toBe('UNAUTHENTICATED');
    }
    expect(calls).toEqual([
      'stopTokenRefresh',
      'alert Session Expired | Your session has expired. Please log in again.',
      'navigate /login/admin',
    ]);
    expect(session.getItem('token')).toBeNull();
  });

  it('leaves a session without a token alone when the server refuses a request', async () => {
    const { handle, calls } = harness();
    const answer = await handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' });
    expect(answer.errors?.[0]?.extensions?.code).toBe('UNAUTHENTICATED');
    expect(calls).toEqual([]);
    expect(handle.sessionExpiry.expired).toBe(false);
  });

  it.each([
    [90_000, 0],
    [180_000, 180_000],
    [-200_000, -200_000],
  ])('reads a server clock %i ms ahead as a skew of about %i ms', async (ahead, skew) => {
    const { handle } = harness();
    await server.control('POST', '/clock', { dateSkewMs: ahead });
    await handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' });
    // the header has whole seconds
    expect(Math.abs(handle.serverClock.skewMs - skew)).toBeLessThanOrEqual(1_500);
    if (skew === 0) expect(handle.serverClock.skewMs).toBe(0);
  });

  it('marks the page of a lost foreground request, never a lost sync request, and clears it on the next answer', async () => {
    const { handle, setPath } = harness();
    for (const operation of ['GetStudentChanges', 'SyncStudent', 'GetStudents']) {
      await server.control('POST', '/fail', { operation, drop: true });
    }
    const input = { storeName: 'students', changes: [], auth: { id: 'x', type: 'admin' } };
    await expect(
      handle.client.query({
        query: operationDocument('GetStudentChanges'),
        variables: { input: { storeName: 'students', limit: 50 } },
        fetchPolicy: 'no-cache',
      }),
    ).rejects.toMatchObject({ networkError: expect.anything() });
    await expect(
      handle.client.mutate({ mutation: operationDocument('SyncStudent'), variables: { input } }),
    ).rejects.toMatchObject({ networkError: expect.anything() });
    expect(handle.failedRequests.route).toBeNull();
    await expect(
      handle.client.query({
        query: operationDocument('GetStudents'),
        variables: { input: {} },
        fetchPolicy: 'no-cache',
      }),
    ).rejects.toMatchObject({ networkError: expect.anything() });
    expect(handle.failedRequests.route).toBe('/admin/students');
    setPath('/admin/staff');
    await handle.client.query({ query: MY_JOIN_CODE, fetchPolicy: 'no-cache' });
    expect(handle.failedRequests.route).toBeNull();
  });

  it('counts a save in flight until it ends, and not the background mutations', async () => {
    const { handle } = harness();
    const seen: number[] = [];
    handle.saving.subscribe((n) => seen.push(n));
    await server.control('POST', '/fail', { operation: 'createStudent', hang: true });
    const pending = handle.client
      .mutate({ mutation: CREATE_STUDENT, variables: { input: {} } })
      .then(
        () => 'answered',
        (error: unknown) => error,
      );
    await vi.waitFor(async () => expect(await server.requests('createStudent')).toHaveLength(1), {
      timeout: 10_000,
    });
    expect(handle.saving.count).toBe(1);
    await handle.client.mutate({ mutation: MARK_READ, variables: { id: 'n1' } });
    expect(handle.saving.count).toBe(1);
    await server.reset(); // drops the hanging request
    expect(await pending).toMatchObject({ networkError: expect.anything() });
    expect(handle.saving.count).toBe(0);
    expect(seen).toEqual([1, 0]);
  });

  it('delivers OnStoresChanged notices over the subscription socket', async () => {
    const { school } = await server.seed();
    const { handle, session } = harness();
    session.setItem('token', school.token);
    const received: unknown[] = [];
    const sub = handle.client
      .subscribe({ query: operationDocument('OnStoresChanged'), variables: { school: school.id } })
      .subscribe({ next: (value) => received.push(value.data) });
    try {
      await publishUntilDelivered(school.id, ['students', 'classes']);
      await vi.waitFor(() => expect(received.length).toBeGreaterThan(0), { timeout: 10_000 });
      expect(received[0]).toMatchObject({
        storesChanged: { school: school.id, stores: ['students', 'classes'] },
      });
    } finally {
      sub.unsubscribe();
    }
  });
});

async function publishUntilDelivered(schoolId: string, stores: string[]) {
  await vi.waitFor(
    async () => {
      const { delivered } = await server.control<{ delivered: number }>('POST', '/publish', {
        channel: 'storesChanged',
        school: schoolId,
        stores,
      });
      expect(delivered).toBeGreaterThan(0);
    },
    { timeout: 15_000, interval: 100 },
  );
}

describe('subscription socket', () => {
  it('reconnects after the connection drops and keeps delivering', async () => {
    const { school } = await server.seed();
    const { handle, session } = harness();
    session.setItem('token', school.token);
    const received: unknown[] = [];
    const sub = handle.client
      .subscribe({ query: operationDocument('OnStoresChanged'), variables: { school: school.id } })
      .subscribe({ next: (value) => received.push(value.data) });
    try {
      await publishUntilDelivered(school.id, ['terms']);
      await vi.waitFor(() => expect(received).toHaveLength(1), { timeout: 10_000 });
      await server.control('POST', '/connections', { up: false });
      await server.control('POST', '/connections', { up: true });
      await publishUntilDelivered(school.id, ['exams']);
      await vi.waitFor(() => expect(received).toHaveLength(2), { timeout: 30_000 });
      expect(received[1]).toMatchObject({ storesChanged: { stores: ['exams'] } });
    } finally {
      sub.unsubscribe();
    }
  });
});

describe('connectivity probes against the school server', () => {
  const page: ConnectivityEnvironment = {
    isBrowserOnline: () => true,
    isHidden: () => false,
    onVisibilityChange: () => () => {},
    onOnline: () => () => {},
    onOffline: () => () => {},
  };

  it('goes offline after two failed rounds and online again after one good round', async () => {
    const timers = new FakeTimers();
    let settled = 0;
    const counting: typeof fetch = (input, init) =>
      fetch(input, init).finally(() => {
        settled += 1;
      });
    const monitor = new ConnectivityMonitor({
      probeUrls: serverSettingsFrom({}).probeUrls.map((u) =>
        u.replace('http://127.0.0.1:4100', server.url),
      ),
      fetch: counting,
      timers,
      environment: page,
    });
    const round = async (expectSettled: number) => {
      await vi.waitFor(() => expect(settled).toBe(expectSettled), { timeout: 10_000 });
      await timers.advance(0);
    };
    monitor.start();
    await round(1);
    expect(monitor.online).toBe(true);
    await server.control('POST', '/probes', { up: false });
    await timers.advance(10_000);
    await round(3);
    expect(monitor.online).toBe(true);
    await timers.advance(10_000);
    await round(5);
    expect(monitor.online).toBe(false);
    await server.control('POST', '/probes', { up: true });
    await timers.advance(10_000);
    await round(6);
    expect(monitor.online).toBe(true);
    monitor.stop();
  });
});
