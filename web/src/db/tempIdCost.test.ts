// Giving a record made here its server id costs the same however many changes the queue keeps:
// it reads and opens only the changes that mention the id.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { ADMIN_ENCRYPTED_STORES } from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  vi.restoreAllMocks();
  await t?.close();
  t = null;
});

const hex = (n: number) => n.toString(16).padStart(24, '0');

/** What one re-keying costs with `queued` other sealed changes waiting or kept as sent. */
async function rekeyCost(queued: number) {
  t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES], dbName: `cost-${queued}` });
  const { db } = t;
  db.setPassword('pw');
  await db.deriveKey('u1');
  for (let i = 0; i < queued; i++) {
    await db.put(
      'students',
      { id: hex(1000 + i), firstName: `F${i}`, lastName: 'L', studentId: `S${i}` },
      { queue: true },
    );
  }
  // Half of them sent already: the queue keeps those for a week.
  await t.sql(
    `UPDATE sync_log SET status = 'synced' WHERE rowid IN
       (SELECT rowid FROM sync_log ORDER BY rowid LIMIT ${Math.floor(queued / 2)})`,
  );
  await db.put(
    'students',
    { id: 'local_x', firstName: 'New', lastName: 'One', studentId: 'N1' },
    { queue: true },
  );
  await db.put(
    'class_sections',
    { id: 'local_s', classId: hex(5), section: 'A', studentIds: ['local_x', hex(1000)] },
    { queue: true },
  );

  const decrypt = vi.spyOn(crypto.subtle, 'decrypt');
  t.statements.length = 0;
  await db.replaceTempId('students', 'local_x', hex(1));
  const cost = { statements: t.statements.length, opened: decrypt.mock.calls.length };
  decrypt.mockRestore();

  const [section] = (await db.getPendingChanges('class_sections')).map((c) => c.payload);
  expect(section).toMatchObject({ studentIds: [hex(1), hex(1000)] });
  expect(await db.get('students', hex(1))).toMatchObject({ studentId: 'N1' });
  await t.close();
  t = null;
  return cost;
}

describe('re-keying cost', () => {
  it('does not grow with the changes the queue keeps', async () => {
    const small = await rekeyCost(10);
    const large = await rekeyCost(120);
    expect(large).toEqual(small);
  });
});
