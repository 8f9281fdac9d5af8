import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import { installSqlBridge, type SqlBridge } from '../sqlbridge';
import { Devserver, type Seeded } from './devserverProcess';
import { openEngineClient, type ClientOptions, type EngineClient } from './engineHarness';

/** What a test gives of an engine client; the server, token and database name come from here. */
export type EngineClientOptions = Partial<ClientOptions> & { stores: string[] };

/**
 * One devserver and one SQL bridge for a test file, the server reset before each test, and
 * engine clients, each on a database of its own, closed after the test that opened them.
 */
export function engineSuite(name: string) {
  let server: Devserver | undefined;
  let bridge: SqlBridge | undefined;
  let seeded: Seeded | undefined;
  let open: EngineClient[] = [];
  let databases = 0;

  beforeAll(async () => {
    server = await Devserver.shared();
    bridge = await installSqlBridge();
  });
  afterAll(async () => {
    await bridge?.stop();
  });
  beforeEach(async () => {
    seeded = undefined;
    await server!.reset();
  });
  afterEach(() => {
    for (const c of open) c.close();
    open = [];
  });

  return {
    get server(): Devserver {
      if (!server) throw new Error('the devserver is not started yet');
      return server;
    },
    /** What the last `seed` of this test made: the school, its token, the records. */
    get seeded(): Seeded {
      if (!seeded) throw new Error('nothing is seeded in this test yet');
      return seeded;
    },
    /** `people`: the seed's other parts besides the records (its teachers, its staff). */
    async seed(
      records: Record<string, unknown[]> = {},
      people: Record<string, unknown> = {},
    ): Promise<Seeded> {
      seeded = await this.server.seed({ ...people, records });
      return seeded;
    },
    /** A client of the seeded school, signed in with its token. */
    async client(options: EngineClientOptions): Promise<EngineClient> {
      databases += 1;
      const c = await openEngineClient({
        serverUrl: this.server.url,
        token: this.seeded.school.token,
        schoolId: this.seeded.school.id,
        dbName: `${name}-${process.pid}-${databases}`,
        ...options,
      });
      open.push(c);
      return c;
    },
  };
}
