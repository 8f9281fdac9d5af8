import { afterEach, beforeEach } from 'vitest';
import { startServer, type RunningServer } from '../../src/server.js';

export interface GqlAnswer {
  status: number;
  headers: Headers;
  data: Record<string, unknown> | null;
  errors?: { message: string; extensions: { code: string } }[];
}

export class Client {
  /**
   * `storableOnly`: the server refuses a seeded record that a school's computers could not
   * store, so a fixture holds only what a real school can.
   */
  constructor(
    readonly server: RunningServer,
    private readonly storableOnly = true,
  ) {}

  get url() {
    return this.server.url;
  }

  async gql(
    query: string,
    variables: Record<string, unknown> = {},
    token?: string | null,
    headers: Record<string, string> = {},
  ): Promise<GqlAnswer> {
    const res = await fetch(`${this.url}/graphql`, {
      method: 'POST',
      headers: {
        'content-type': 'application/json',
        ...(token ? { authorization: `Bearer ${token}` } : {}),
        ...headers,
      },
      body: JSON.stringify({ query, variables }),
    });
    const body = (await res.json()) as Omit<GqlAnswer, 'status' | 'headers'>;
    return { status: res.status, headers: res.headers, ...body };
  }

  async control(method: string, path: string, body?: unknown) {
    const sent =
      method === 'POST' && path === '/seed' && this.storableOnly
        ? { storableOnly: true, ...(body as object) }
        : body;
    const res = await fetch(`${this.url}/__test${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: sent === undefined ? undefined : JSON.stringify(sent),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`control ${path}: ${res.status} ${JSON.stringify(json)}`);
    return json as Record<string, unknown>;
  }

  /** A verified school with its administrator token, plus optional teachers and records. */
  async seed(body: Record<string, unknown> = {}) {
    return (await this.control('POST', '/seed', {
      school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
      ...body,
    })) as {
      school: { id: string; token: string; joinCode: string };
      teachers: { id: string; token: string; email: string }[];
      staff: { id: string; token: string; email: string }[];
      records: Record<string, string[]>;
    };
  }
}

/** A fresh in-memory server with the test-control API per test. */
export function useServer(opts: { testControl?: boolean; storableOnly?: boolean } = {}) {
  /** `printed`: the lines the server wrote to its outbox in this test. */
  const ref: { client: Client; printed: string[] } = { printed: [] } as unknown as {
    client: Client;
    printed: string[];
  };
  let server: RunningServer;
  beforeEach(async () => {
    ref.printed = [];
    server = await startServer({
      port: 0,
      testControl: opts.testControl ?? true,
      outbox: (line) => ref.printed.push(line),
    });
    ref.client = new Client(server, opts.storableOnly ?? true);
  });
  afterEach(async () => {
    await server.close();
  });
  return ref;
}

export const codeOf = (a: GqlAnswer) => a.errors?.[0]?.extensions.code;

const EVERY_DAY = ['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY', 'SUNDAY'];

/** A weekly duty running today for `staff`, lending `permissions` for the day. */
export function dutyRunningToday(staff: string, permissions: string[]) {
  const today = new Date().toISOString().slice(0, 10);
  return {
    staff,
    startDate: `${today}T00:00:00.000Z`,
    endDate: `${today}T00:00:00.000Z`,
    weekdays: EVERY_DAY,
    permissions,
    isActive: true,
  };
}
