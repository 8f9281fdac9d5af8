// The sync engine against the local school server, on the real SQL plugin.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { installSqlBridge, type SqlBridge } from '../../../test/sqlbridge';
import { Devserver, type Seeded } from '../../../test/support/devserverProcess';
import { openEngineClient, type ClientOptions, type EngineClient } from './engineHarness';

let server: Devserver;
let bridge: SqlBridge;
let seeded: Seeded;
let open: EngineClient[] = [];
let dbCounter = 0;

beforeAll(async () => {
  server = await Devserver.start();
  bridge = await installSqlBridge();
});
afterAll(async () => {
  await bridge?.stop();
  await server?.stop();
});
beforeEach(async () => {
  await server.reset();
});
afterEach(() => {
  for (const c of open) c.close();
  open = [];
});

async function seed(records: Record<string, unknown[]> = {}) {
  seeded = await server.seed({ records });
  return seeded;
}

async function client(stores: string[], extra: Partial<ClientOptions> = {}) {
  dbCounter += 1;
  const c = await openEngineClient({
    serverUrl: server.url,
    token: seeded.school.token,
    schoolId: seeded.schoolId ?? seeded.school.id,
    dbName: `engine-${process.pid}-${dbCounter}`,
    stores,
    ...extra,
  });
  open.push(c);
  return c;
}

const hex = (n: number) => n.toString(16).padStart(24, '0');

function students(count: number, from = 1) {
  return Array.from({ length: count }, (_, i) => ({
    id: hex(from + i),
    firstName: `First${from + i}`,
    lastName: `Last${from + i}`,
    studentId: `S-${from + i}`,
  }));
}

describe('pulls', () => {
  it('pulls 120 records in pages of 50 and sends the saved cursor next time', async () => {
    await seed({ students: students(120) });
    const c = await client(['students']);
    expect(await c.engine.syncOne('students')).toBe(true);
    const pages = c.events.filter((e) => e.event === 'syncPage').map((e) => e.payload);
    expect(pages.map((p) => (p as { pulled: number }).pulled)).toEqual([50, 50, 20]);
    expect(await c.db.getAll('students')).toHaveLength(120);
    const cursor = await c.db.getMeta('lastSync_students');
    expect(cursor).toBeTruthy();

    await server.control('POST', '/edit', {
      store: 'students',
      id: hex(7),
      set: { firstName: 'Changed' },
    });
    await server.control('DELETE', '/requests');
    expect(await c.engine.syncOne('students')).toBe(true);
    const sent = await server.requests('GetStudentChanges');
    expect((sent[0].variables as { input: { since: string } }).input.since).toBe(cursor);
    expect((await c.db.get('students', hex(7)))?.firstName).toBe('Changed');
  });
});
