import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';

let t: TestDb;
beforeAll(async () => {
  t = await startTestDb();
  await t.db.init({ dbName: 'meta-entries' });
});
afterAll(() => t.stop());

describe('setMetaEntries', () => {
  it('writes every key as text, replacing what was there', async () => {
    await t.db.setMeta('lastOnlineCheck', 'before');
    await t.db.setMetaEntries({ lastSuccess_students: '2026-01-01', lastOnlineCheck: 7 });
    expect(await t.db.getMeta('lastSuccess_students')).toBe('2026-01-01');
    expect(await t.db.getMeta('lastOnlineCheck')).toBe('7');
    await t.db.setMetaEntries({});
    expect(await t.db.getMeta('lastOnlineCheck')).toBe('7');
  });

  it('refuses an entry without a value and writes none of them', async () => {
    await expect(t.db.setMetaEntries({ kept: 'x', gone: null })).rejects.toThrow('"gone"');
    expect(await t.db.getMeta('kept')).toBeNull();
  });
});
