import { afterEach, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import { NOT_INITIALISED } from './context';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.stop();
  t = null;
});

describe('opening and closing', () => {
  it('shares one open between callers of one name, and opens again for a second name', async () => {
    t = await startTestDb();
    const [a, b] = await Promise.all([
      t.db.init({ dbName: 'same' }),
      t.db.init({ dbName: 'same' }),
    ]);
    expect(a).toBe(b);
    expect(t.loads()).toBe(1);

    const first = t.db.init({ dbName: 'one' });
    const second = t.db.init({ dbName: 'two' });
    expect(second).not.toBe(first);
    await Promise.all([first, second]);
    expect(t.loads()).toBe(3);

    // Once settled, the same name opens again.
    await t.db.init({ dbName: 'same' });
    expect(t.loads()).toBe(4);
  });

  it.each([
    ['getMeta', (t: TestDb) => t.db.getMeta('x')],
    ['setMeta', (t: TestDb) => t.db.setMeta('x', '1')],
    ['getMetaPrefix', (t: TestDb) => t.db.getMetaPrefix('x')],
    ['resetSyncCursors', (t: TestDb) => t.db.resetSyncCursors(['students'])],
    ['countLocal', (t: TestDb) => t.db.countLocal('students')],
    ['baseTablesOf', (t: TestDb) => t.db.baseTablesOf('students')],
    ['wipeAll', (t: TestDb) => t.db.wipeAll()],
    ['checkpoint', (t: TestDb) => t.db.checkpoint()],
  ])('%s before init fails with the not-initialised error', async (_name, call) => {
    t = await startTestDb();
    await expect(call(t)).rejects.toThrow(NOT_INITIALISED);
    expect(NOT_INITIALISED).toBe('DB not initialised — call DB.init() first');
  });

  it('fails every operation after close until the next init, and keeps the data', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'closing' });
    await t.db.setMeta('k', 'v');
    await t.db.close();
    expect(t.db._getDb()).toBeNull();
    await expect(t.db.getMeta('k')).rejects.toThrow(NOT_INITIALISED);
    await t.db.close();

    await t.db.init({ dbName: 'closing' });
    expect(await t.db.getMeta('k')).toBe('v');
  });

  it('puts a change left in syncing back to pending', async () => {
    t = await startTestDb();
    const db = await t.db.init({ dbName: 'queue' });
    await db.execute(
      `INSERT INTO sync_log (id, store_name, record_id, operation, status, created_at) VALUES
       ('a', 'students', 's1', 'update', 'syncing', '2026-01-01'),
       ('b', 'students', 's2', 'update', 'failed', '2026-01-01'),
       ('c', 'students', 's3', 'update', 'synced', '2026-01-01')`,
    );
    await t.db.init({ dbName: 'queue' });
    expect(await db.select('SELECT id, status FROM sync_log ORDER BY id')).toEqual([
      { id: 'a', status: 'pending' },
      { id: 'b', status: 'failed' },
      { id: 'c', status: 'synced' },
    ]);
  });

  it('reads the key version from the file, and wipeAll sets it back', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'keys' });
    expect(t.ctx.keyVersion).toBe(1);
    await t.db.setMeta('kek_version', 4);
    await t.db.init({ dbName: 'keys' });
    expect(t.ctx.keyVersion).toBe(4);
    await t.db.setMeta('kek_version', 'not a number');
    await t.db.init({ dbName: 'keys' });
    expect(t.ctx.keyVersion).toBe(1);
    await t.db.setMeta('kek_version', 5);
    await t.db.init({ dbName: 'keys' });
    await t.db.wipeAll();
    expect(t.ctx.keyVersion).toBe(1);
  });

  it('opens a file being wiped only once the wipe is over, so the next user gets the whole schema', async () => {
    t = await startTestDb();
    const handle = await t.db.init({ dbName: 'leaving' });
    const schema =
      "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name";
    const whole = await handle.select(schema);
    await t.db.setMeta('lastSync_subjects', '2026-01-01');

    // The next sign-in opens the file while the sign-out is still dropping its tables.
    const wiped = t.db.wipeAll();
    const reopened = t.db.init({ dbName: 'leaving' });
    await Promise.all([wiped, reopened]);

    expect(await handle.select(schema)).toEqual(whole);
    expect(await t.db.getMeta('lastSync_subjects')).toBeNull();
  });

  it('refuses a database name that is not a plain file name, and a failed load reaches the caller', async () => {
    t = await startTestDb();
    await expect(t.db.init({ dbName: '../escape' })).rejects.toThrow(
      'Invalid database name: "../escape"',
    );
    expect(t.loads()).toBe(0);

    const failing = await startTestDb({
      load: () => Promise.reject(new Error('cannot open')),
    });
    try {
      await expect(failing.db.init({ dbName: 'broken' })).rejects.toThrow('cannot open');
      expect(failing.db._getDb()).toBeNull();
      // The in-flight marker is cleared: a new init runs again.
      await expect(failing.db.init({ dbName: 'broken' })).rejects.toThrow('cannot open');
    } finally {
      await failing.stop();
    }
  });

  it('uses the default name when none is given, and checkpoints the log', async () => {
    t = await startTestDb();
    await t.db.init();
    const files = await import('node:fs').then((fs) => fs.readdirSync(t!.bridge.configDir));
    expect(files).toContain('tarven.db');
    await t.db.setMeta('k', 'v');
    await expect(t.db.checkpoint()).resolves.toBeUndefined();
  });
});
