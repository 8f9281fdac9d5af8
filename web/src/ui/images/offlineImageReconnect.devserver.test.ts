/* eslint-disable @typescript-eslint/no-explicit-any -- records are checked as loose JSON */
// Coming back online with a student registered offline whose picture waits on this computer:
// the engine's reconnection pass and the picture upload run side by side, as in the window.
import 'fake-indexeddb/auto';
import { afterAll, afterEach, beforeAll, expect, it, vi } from 'vitest';
import { installSqlBridge, type SqlBridge } from '../../../test/sqlbridge';
import { Devserver, type Seeded } from '../../../test/support/devserverProcess';
import { openEngineClient, type EngineClient } from '../../../test/support/engineHarness';
import { adminSyncConfigs } from '../../sync/operations/library';
import { OfflineImageStore } from './offlineImageStore';
import { postToServer } from './postToServer';
import { pushedStoresOf, uploadOfflineImages } from './offlineImageUpload';

vi.setConfig({ testTimeout: 180_000 });

let server: Devserver;
let bridge: SqlBridge;
let seeded: Seeded;
let c: EngineClient | null = null;

beforeAll(async () => {
  server = await Devserver.start();
  bridge = await installSqlBridge();
});
afterAll(async () => {
  await bridge?.stop();
  await server?.stop();
});
afterEach(() => {
  c?.close();
  c = null;
});

async function until(what: string, predicate: () => Promise<boolean>, ms = 120_000) {
  const end = Date.now() + ms;
  while (!(await predicate())) {
    if (Date.now() > end) throw new Error(`${what} did not happen within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

it('the candidate takes its server id and its picture reaches the server without waiting for the interval', async () => {
  seeded = await server.seed();
  const stores = adminSyncConfigs().map((e) => e.storeName);
  c = await openEngineClient({
    serverUrl: server.url,
    token: seeded.school.token,
    schoolId: seeded.school.id,
    dbName: `offline-reconnect-${process.pid}`,
    stores,
    engine: { intervalMs: 3_600_000 },
  });
  const engine = c.engine;
  const db = c.db;
  const images = new OfflineImageStore();
  const post = (body: Parameters<typeof postToServer>[0], path: string) =>
    postToServer(body, path, 'post', {
      serverOrigin: server.url,
      token: () => seeded.school.token,
    });
  // The uploader as the role area runs it: on reconnecting and after every pass.
  let running = false;
  const upload = () => {
    if (running || !engine.isOnline() || engine.isLocked()) return;
    running = true;
    void uploadOfflineImages({ images, db, stores: pushedStoresOf('admin'), post }).finally(
      () => (running = false),
    );
  };
  engine.on('online', upload);
  engine.on('syncComplete', upload);
  const completes = () => c!.events.filter((e) => e.event === 'syncComplete').length;

  engine.start();
  await until('the first pass', async () => completes() === 1);

  engine.setOnline(false);
  const ref = await images.store(new Blob(['face-bytes'], { type: 'image/png' }), 'students');
  const tempId = 'stu_1797000000000_ab12cd';
  await db.put(
    'students',
    {
      id: tempId,
      firstName: 'amaka',
      lastName: 'obi',
      studentId: 'ex01',
      isExternalCandidate: true,
      image: ref,
    },
    true,
  );

  engine.setOnline(true);
  let held: Record<string, any> | undefined;
  await until('the server holding the candidate with the picture', async () => {
    const { records } = await server.control<{ records: Record<string, any>[] }>(
      'GET',
      `/records?store=students&school=${seeded.school.id}`,
    );
    held = records.find((r) => r.firstName === 'amaka');
    return typeof held?.image === 'string' && held.image.startsWith(`${server.url}/files/`);
  });
  await until('this computer settling', async () => {
    if (engine.isSyncing() || running) return false;
    const counts = await db.getSyncQueueCounts();
    return counts.waiting === 0 && counts.attention === 0;
  });
  const local = (await db.getAll('students')) as Record<string, any>[];
  expect(local.map((r) => [r.id, r.image])).toEqual([[held!.id, held!.image]]);
  expect(await images.all()).toEqual([]);
  expect(await server.requests('/image')).toHaveLength(1);
});
