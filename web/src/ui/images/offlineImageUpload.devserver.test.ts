/* eslint-disable @typescript-eslint/no-explicit-any -- records are checked as loose JSON */
import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { type EngineClient } from '@test/support/engineHarness';
import { engineSuite } from '@test/support/engineSuite';
import { OfflineImageStore } from './offlineImageStore';
import { adminSyncConfigs } from '../../sync/operations/library';
import type { WriteOptions } from '../../db/writes';
import { postToServer } from './postToServer';
import { pushedStoresOf, replaceImageRefs, uploadOfflineImages } from './offlineImageUpload';

const suite = engineSuite('offline-images');

beforeEach(async () => {
  await suite.seed();
});
afterEach(async () => {
  // The pictures' store outlives a test: what one test kept must not be uploaded by the next.
  const images = new OfflineImageStore();
  for (const { key } of await images.all()) await images.remove(key);
});

async function schoolClient(stores = ['school']) {
  const c = await suite.client({ stores });
  for (const store of stores) expect(await c.engine.syncOne(store)).toBe(true);
  return c;
}

const post = (body: Parameters<typeof postToServer>[0], path: string) =>
  postToServer(body, path, 'post', {
    serverOrigin: suite.server.url,
    token: () => suite.seeded.school.token,
  });

async function serverSchool() {
  const { records } = await suite.server.control<{ records: { id: string; branding?: unknown }[] }>(
    'GET',
    `/records?store=schools&school=${suite.seeded.school.id}`,
  );
  return records.find((r) => r.id === suite.seeded.school.id)!;
}

/** The school's logo picked while offline: the picture kept locally, the record queued. */
async function logoPickedOffline(c: EngineClient, images: OfflineImageStore) {
  const ref = await images.store(new Blob(['logo-bytes'], { type: 'image/png' }), 'branding');
  const school = (await c.db.get('school', suite.seeded.school.id)) as Record<string, unknown>;
  await c.db.put(
    'school',
    {
      ...school,
      branding: { ...(school.branding as object), logo: ref },
      profile: { motto: `see ${ref}` },
    },
    { queue: true },
  );
  return ref;
}

describe('offline pictures on reconnect', () => {
  it('uploads the picture, queues the link in the record and empties the offline store', async () => {
    const c = await schoolClient();
    const images = new OfflineImageStore();
    const ref = await logoPickedOffline(c, images);

    const result = await uploadOfflineImages({ images, db: c.db, stores: ['school'], post });
    const link = result.moved[ref];
    expect(link).toMatch(new RegExp(`^${suite.server.url}/files/[0-9a-f]{24}/image\\.png$`));
    expect(result.kept).toEqual([]);
    const [upload] = await suite.server.requests('/image');
    expect(upload.variables).toMatchObject({ folder: 'branding' });

    const local = (await c.db.get('school', suite.seeded.school.id)) as Record<string, any>;
    expect(local.branding.logo).toBe(link);
    expect(local.profile.motto).toBe(`see ${link}`);
    expect(await images.all()).toEqual([]);

    expect(await c.engine.syncOne('school')).toBe(true);
    const peer = (await serverSchool()) as Record<string, any>;
    expect(peer.branding.logo).toBe(link);
    expect(await (await fetch(link)).text()).toBe('logo-bytes');
  });

  it('keeps the picture and the record as they were when the upload fails', async () => {
    const c = await schoolClient();
    const images = new OfflineImageStore();
    const ref = await logoPickedOffline(c, images);
    await suite.server.control('POST', '/fail', {
      operation: '/image',
      code: 'X',
      message: 'disk full',
    });
    const logs: unknown[] = [];
    const result = await uploadOfflineImages({
      images,
      db: c.db,
      stores: ['school'],
      post,
      log: (m, d) => logs.push([m, d]),
    });
    expect(result).toEqual({ moved: {}, kept: [ref] });
    expect(logs).toEqual([
      ['[offlineImages] upload failed, kept for the next reconnect:', 'disk full'],
    ]);
    const local = (await c.db.get('school', suite.seeded.school.id)) as Record<string, any>;
    expect(local.branding.logo).toBe(ref);
    expect((await images.all()).map((i) => i.key)).toEqual([ref]);

    // The next reconnect finishes the job.
    const again = await uploadOfflineImages({ images, db: c.db, stores: ['school'], post });
    expect(Object.keys(again.moved)).toEqual([ref]);
    expect(await images.all()).toEqual([]);
  });
});

describe('a record that cannot be written', () => {
  it('keeps the picture and the record, and says so once', async () => {
    const c = await schoolClient();
    const images = new OfflineImageStore();
    const ref = await logoPickedOffline(c, images);
    const refusing = {
      get: (store: string, id: unknown) => c.db.get(store, id),
      getAll: (store: string) => c.db.getAll(store),
      put: () => Promise.reject(new Error('disk is read-only')),
    };
    const logs: unknown[] = [];
    const result = await uploadOfflineImages({
      images,
      db: refusing,
      stores: ['school'],
      post,
      log: (m, d) => logs.push([m, (d as Error).message]),
    });
    expect(result).toEqual({ moved: {}, kept: [ref] });
    expect(logs).toEqual([['[offlineImages] could not write school:', 'disk is read-only']]);
    expect(((await c.db.get('school', suite.seeded.school.id)) as any).branding.logo).toBe(ref);
    expect((await images.all()).map((i) => i.key)).toEqual([ref]);
  });
});

describe('a new record whose create goes out while its picture uploads', () => {
  const TEMP_ID = 'stu_1797000000000_ab12cd';

  /** A candidate registered offline with a picture kept on this computer. */
  async function candidateOffline(c: EngineClient, images: OfflineImageStore) {
    const ref = await images.store(new Blob(['face-bytes'], { type: 'image/png' }), 'students');
    await c.db.put(
      'students',
      {
        id: TEMP_ID,
        firstName: 'amaka',
        lastName: 'obi',
        studentId: 'ex01',
        isExternalCandidate: true,
        image: ref,
      },
      { queue: true },
    );
    return ref;
  }

  async function serverCandidate() {
    const { records } = await suite.server.control<{ records: Record<string, any>[] }>(
      'GET',
      `/records?store=students&school=${suite.seeded.school.id}`,
    );
    return records.filter((r) => r.firstName === 'amaka');
  }

  it('puts the link on the record under its server id, once, and sends it', async () => {
    const c = await schoolClient(['students']);
    const images = new OfflineImageStore();
    const ref = await candidateOffline(c, images);
    // The engine's pass sends the create, and gives the record its server id, between the
    // uploader's read of the store and its write.
    let raced = false;
    const racing = {
      get: (store: string, id: unknown) => c.db.get(store, id),
      getAll: (store: string) => c.db.getAll(store),
      async put(store: string, record: Record<string, unknown>, options?: WriteOptions) {
        if (!raced) {
          raced = true;
          expect(await c.engine.syncOne('students')).toBe(true);
        }
        return c.db.put(store, record, options);
      },
    };
    const logs: unknown[] = [];
    const result = await uploadOfflineImages({
      images,
      db: racing,
      stores: ['students'],
      post,
      log: (m, d) => logs.push([m, d]),
    });

    expect(raced).toBe(true);
    expect(logs).toEqual([]);
    const link = result.moved[ref];
    expect(link).toMatch(/\/files\/[0-9a-f]{24}\/image\.png$/);
    expect(await images.all()).toEqual([]);
    const [held] = await serverCandidate();
    expect(await c.db.get('students', TEMP_ID)).toBeFalsy();
    const local = (await c.db.getAll('students')) as Record<string, any>[];
    expect(local.map((r) => [r.id, r.image])).toEqual([[held.id, link]]);
    expect(await suite.server.requests('/image')).toHaveLength(1);

    expect(await c.engine.syncOne('students')).toBe(true);
    const after = await serverCandidate();
    expect(after.map((r) => [r.id, r.image])).toEqual([[held.id, link]]);
    expect(await c.queue('students')).not.toContainEqual(
      expect.objectContaining({ status: 'pending' }),
    );
  });
});

async function until(what: string, predicate: () => Promise<boolean>, ms = 120_000) {
  const end = Date.now() + ms;
  while (!(await predicate())) {
    if (Date.now() > end) throw new Error(`${what} did not happen within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

describe('coming back online with a student registered offline and a picture kept here', () => {
  it('the student takes its server id and its picture reaches the server without waiting for the interval', async () => {
    const stores = adminSyncConfigs().map((e) => e.storeName);
    const c = await suite.client({ stores, engine: { intervalMs: 3_600_000 } });
    const engine = c.engine;
    const db = c.db;
    const images = new OfflineImageStore();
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
    const completes = () => c.events.filter((e) => e.event === 'syncComplete').length;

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
      { queue: true },
    );

    engine.setOnline(true);
    let held: Record<string, any> | undefined;
    await until('the server holding the candidate with the picture', async () => {
      const { records } = await suite.server.control<{ records: Record<string, any>[] }>(
        'GET',
        `/records?store=students&school=${suite.seeded.school.id}`,
      );
      held = records.find((r) => r.firstName === 'amaka');
      return typeof held?.image === 'string' && held.image.startsWith(`${suite.server.url}/files/`);
    });
    await until('this computer settling', async () => {
      if (engine.isSyncing() || running) return false;
      const counts = await db.getSyncQueueCounts();
      return counts.waiting === 0 && counts.attention === 0;
    });
    const local = (await db.getAll('students')) as Record<string, any>[];
    expect(local.map((r) => [r.id, r.image])).toEqual([[held!.id, held!.image]]);
    expect(await images.all()).toEqual([]);
    expect(await suite.server.requests('/image')).toHaveLength(1);
  }, 180_000);
});

describe('reference replacement', () => {
  it('replaces references in nested fields and texts, and reports which it found', () => {
    const links = new Map([
      ['local_img_a', 'https://s/a.png'],
      ['local_img_b', 'https://s/b.png'],
    ]);
    const { value, found } = replaceImageRefs(
      {
        logo: 'local_img_a',
        list: [{ pic: 'local_img_a' }, 3, null],
        html: '<img src="local_img_b">',
        n: 1,
      },
      links,
    );
    expect(value).toEqual({
      logo: 'https://s/a.png',
      list: [{ pic: 'https://s/a.png' }, 3, null],
      html: '<img src="https://s/b.png">',
      n: 1,
    });
    expect([...found].sort()).toEqual(['local_img_a', 'local_img_b']);
    expect(replaceImageRefs({ x: 'nothing' }, links).found.size).toBe(0);
  });

  it('looks in the stores whose changes reach the server', () => {
    expect(pushedStoresOf('admin')).toContain('school');
    expect(pushedStoresOf('teacher')).not.toContain('schools');
    expect(pushedStoresOf('non-teaching-staff')).toEqual([]);
  });
});
