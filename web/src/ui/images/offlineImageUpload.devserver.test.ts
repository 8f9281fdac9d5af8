/* eslint-disable @typescript-eslint/no-explicit-any -- records are checked as loose JSON */
import 'fake-indexeddb/auto';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { installSqlBridge, type SqlBridge } from '../../../test/sqlbridge';
import { Devserver, type Seeded } from '../../../test/support/devserverProcess';
import { openEngineClient, type EngineClient } from '../../../test/support/engineHarness';
import { OfflineImageStore } from './offlineImageStore';
import { postToServer } from './postToServer';
import { pushedStoresOf, replaceImageRefs, uploadOfflineImages } from './offlineImageUpload';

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
  seeded = await server.seed();
});
afterEach(() => {
  for (const c of open) c.close();
  open = [];
});

async function schoolClient() {
  dbCounter += 1;
  const c = await openEngineClient({
    serverUrl: server.url,
    token: seeded.school.token,
    schoolId: seeded.school.id,
    dbName: `offline-images-${process.pid}-${dbCounter}`,
    stores: ['school'],
  });
  open.push(c);
  expect(await c.engine.syncOne('school')).toBe(true);
  return c;
}

const post = (body: Parameters<typeof postToServer>[0], path: string) =>
  postToServer(body, path, 'post', { serverOrigin: server.url, token: () => seeded.school.token });

async function serverSchool() {
  const { records } = await server.control<{ records: { id: string; branding?: unknown }[] }>(
    'GET',
    `/records?store=schools&school=${seeded.school.id}`,
  );
  return records.find((r) => r.id === seeded.school.id)!;
}

/** The school's logo picked while offline: the picture kept locally, the record queued. */
async function logoPickedOffline(c: EngineClient, images: OfflineImageStore) {
  const ref = await images.store(new Blob(['logo-bytes'], { type: 'image/png' }), 'branding');
  const school = (await c.db.get('school', seeded.school.id)) as Record<string, unknown>;
  await c.db.put(
    'school',
    {
      ...school,
      branding: { ...(school.branding as object), logo: ref },
      profile: { motto: `see ${ref}` },
    },
    true,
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
    expect(link).toMatch(new RegExp(`^${server.url}/files/[0-9a-f]{24}/image\\.jpg$`));
    expect(result.kept).toEqual([]);
    const [upload] = await server.requests('/image');
    expect(upload.variables).toMatchObject({ folder: 'branding' });

    const local = (await c.db.get('school', seeded.school.id)) as Record<string, any>;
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
    await server.control('POST', '/fail', { operation: '/image', code: 'X', message: 'disk full' });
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
    const local = (await c.db.get('school', seeded.school.id)) as Record<string, any>;
    expect(local.branding.logo).toBe(ref);
    expect((await images.all()).map((i) => i.key)).toEqual([ref]);

    // The next reconnect finishes the job.
    const again = await uploadOfflineImages({ images, db: c.db, stores: ['school'], post });
    expect(Object.keys(again.moved)).toEqual([ref]);
    expect(await images.all()).toEqual([]);
  });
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
