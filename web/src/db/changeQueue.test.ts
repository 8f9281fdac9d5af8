import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { FakeClock } from '../../test/fakeClock';
import { ADMIN_ENCRYPTED_STORES } from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

async function withChange(clock = new FakeClock()) {
  t = await openTestDb({ clock });
  await t.db.put('notifications', { id: 'n1', title: 'A' }, { queue: true });
  const [change] = await t.db.getPendingChanges('notifications');
  return { ...t, clock, change };
}

describe('change queue', () => {
  it('keeps a change queued while a push has read the earlier one and not yet marked it', async () => {
    t = await openTestDb({});
    const { db } = t;
    await db.put('notifications', { id: 'n1', title: 'local_img_1' }, { queue: true });
    const read = await db.getPendingChanges('notifications');
    // A picture's upload writes its link into the record between the push's read and its mark.
    await db.put(
      'notifications',
      { id: 'n1', title: 'https://school.test/files/1' },
      { queue: true },
    );
    await db.markSyncing(read.map((c) => c.changeId));
    expect(read.map((c) => (c.payload as { title?: string }).title)).toEqual(['local_img_1']);
    await db.markSynced(read.map((c) => c.changeId));
    const left = await db.getPendingChanges('notifications');
    expect(left.map((c) => (c.payload as { title?: string }).title)).toEqual([
      'https://school.test/files/1',
    ]);
  });

  it('backs off 60/120/300/900/3,600 s and needs attention after five failures', async () => {
    const { db, clock, change } = await withChange();
    const seen: Array<string | null> = [];
    db.onQueueChange((s) => seen.push(s));
    const delays: number[] = [];
    for (let n = 0; n < 6; n++) {
      await db.markSyncing([change.changeId]);
      await db.markFailed(change.changeId, new Error(`offline ${n}`));
      const [row] = await db.getSyncQueue(n < 4 ? 'waiting' : 'attention');
      delays.push((Date.parse(row.nextAttemptAt!) - clock.now()) / 1000);
      expect(await db.getPendingChanges('notifications')).toEqual([]);
      clock.advance(delays[n] * 1000);
      expect((await db.getPendingChanges('notifications')).map((c) => c.changeId)).toEqual([
        change.changeId,
      ]);
    }
    expect(delays).toEqual([60, 120, 300, 900, 3600, 3600]);
    expect(await db.getSyncQueueCounts()).toMatchObject({ waiting: 0, attention: 1 });
    expect(seen).toEqual(Array(6).fill(null));
  });

  it('holds a later change of a record behind an earlier one waiting out its back-off', async () => {
    const { db, clock, change } = await withChange();
    await db.markSyncing([change.changeId]);
    await db.markFailed(change.changeId, 'connection lost');
    await db.put('notifications', { id: 'n1', title: 'B' }, { queue: true });
    await db.put('notifications', { id: 'n2', title: 'C' }, { queue: true });
    const due = async () =>
      (await db.getPendingChanges('notifications')).map((c) => [c.recordId, c.changeId]);
    expect((await due()).map(([id]) => id)).toEqual(['n2']);

    clock.advance(60_000);
    const order = await due();
    expect(order.map(([id]) => id)).toEqual(['n1', 'n1', 'n2']);
    expect(order[0][1]).toBe(change.changeId);
  });

  it("names the earliest back-off of a store's failed changes still to end", async () => {
    const { db, clock, change } = await withChange();
    const iso = (ms: number) => new Date(ms).toISOString();
    const start = clock.now();
    expect(await db.getNextRetryAt('notifications')).toBeNull();
    await db.markFailed(change.changeId, 'connection lost');
    clock.advance(30_000);
    await db.put('notifications', { id: 'n2', title: 'B' }, { queue: true });
    await db.put('notifications', { id: 'n3', title: 'C' }, { queue: true });
    const [second, third] = await db.getPendingChanges('notifications');
    await db.markFailed(second.changeId, 'connection lost');
    await db.markFailed(third.changeId, 'refused', 'REJECTED');
    await db.put(
      'students',
      { id: 's1', firstName: 'Ama', lastName: 'Mensah', studentId: 'S-1' },
      { queue: true },
    );
    const [other] = await db.getPendingChanges('students');
    await db.markFailed(other.changeId, 'connection lost');

    expect(await db.getNextRetryAt('notifications')).toBe(iso(start + 60_000));
    expect(await db.getNextRetryAt('students')).toBe(iso(start + 90_000));
    // A back-off that has ended is the sender's to pick up, not a time to wait for.
    clock.advance(30_000);
    expect(await db.getNextRetryAt('notifications')).toBe(iso(start + 90_000));
    clock.advance(30_000);
    expect(await db.getNextRetryAt('notifications')).toBeNull();
  });

  it('keeps a conflict copy until it is replaced', async () => {
    const { db, change } = await withChange();
    await db.markFailed(change.changeId, 'conflict', 'CONFLICT', {
      serverCopy: { id: 'n1', title: 'S' },
    });
    await db.markFailed(change.changeId, 'again', 'CONFLICT');
    const [row] = await db.getSyncQueue('attention');
    expect(row).toMatchObject({
      kind: 'CONFLICT',
      nextAttemptAt: null,
      serverCopy: { id: 'n1', title: 'S' },
    });
    await db.markFailed(change.changeId, 'x'.repeat(600), 'REJECTED');
    expect((await db.getSyncErrors())[0].lastError).toHaveLength(500);
  });

  it('keeps a conflict copy under the names the queued change is sent with', async () => {
    t = await openTestDb();
    await t.db.put(
      'students',
      { id: 's1', firstName: 'Ama', lastName: 'Mensah', studentId: 'S-1', classId: 'c1' },
      { queue: true },
    );
    const [change] = await t.db.getPendingChanges('students');
    expect(change.payload).toMatchObject({ studentId: 'S-1', class: 'c1' });
    await t.db.markFailed(change.changeId, 'conflict', 'CONFLICT', {
      serverCopy: {
        id: 's1',
        firstName: 'Efua',
        lastName: 'Mensah',
        studentId: 'S-1',
        classId: 'c2',
        version: 3,
      },
    });
    const [row] = await t.db.getSyncQueue('attention');
    expect(row.serverCopy).toEqual({
      id: 's1',
      firstName: 'Efua',
      lastName: 'Mensah',
      studentId: 'S-1',
      class: 'c2',
      version: 3,
    });
  });

  it('requeues a failed change as a new record with a local id', async () => {
    const { db, change } = await withChange();
    await db.markFailed(change.changeId, 'gone', 'DELETED');
    const id = await db.requeueAsNewRecord(change.changeId);
    expect(id).toMatch(/^local_[0-9a-f-]{36}$/);
    const [again] = await db.getPendingChanges('notifications');
    expect(again).toMatchObject({ recordId: id, operation: 'create', sentCount: 0 });
    expect(again.payload).toEqual({ title: 'A' });
    expect(await db.requeueAsNewRecord('nope')).toBeNull();
  });

  it('purges synced changes older than 7 days only', async () => {
    const { db, clock, change } = await withChange();
    await db.markSynced([change.changeId]);
    await db.put('notifications', { id: 'n2', title: 'B' }, { queue: true });
    clock.advance(604_800_000 - 1);
    expect(await db.purgeSyncLog()).toEqual({ purged: 0 });
    clock.advance(2);
    expect(await db.purgeSyncLog()).toEqual({ purged: 1 });
    expect(await db.hasPendingChanges()).toBe(true);
  });

  it('cancels an unsent temporary record, not one already sent', async () => {
    const { db, change } = await withChange();
    await db.put('notifications', { id: 'n2', title: 'B' }, { queue: true });
    expect(await db.cancelUnsentTempRecord('notifications', 'n2')).toBe(true);
    await db.markSyncing([change.changeId]);
    expect(await db.cancelUnsentTempRecord('notifications', 'n1')).toBe(false);
    expect((await db.getUnsentRecordIds('notifications')).has('n1')).toBe(true);
  });

  it.each([
    ['refused', 'REJECTED', true],
    ['held as a conflict', 'CONFLICT', true],
    ['failed on the network', 'TRANSIENT', false],
  ])(
    'cancels a record made here whose sent create the server %s when it is deleted: %s',
    async (_how, kind, cancelled) => {
      const { db, change } = await withChange();
      await db.markSyncing([change.changeId]);
      await db.markFailed([change.changeId], 'No.', kind);
      expect(await db.cancelUnsentTempRecord('notifications', 'n1')).toBe(cancelled);
      expect((await db.getUnsentRecordIds('notifications')).has('n1')).toBe(!cancelled);
    },
  );

  it('names the records created here whose create went out and got no answer', async () => {
    const { db, sql, change } = await withChange();
    const real = 'a0000000000000000000000a';
    await db.put('notifications', { id: 'n2', title: 'B' }, { queue: true });
    await db.put('notifications', { id: 'n3', title: 'C' }, { queue: true });
    await db.put('notifications', { id: 'n4', title: 'D' }, { queue: true });
    await db.put('notifications', { id: real, title: 'E' }, { queue: true });
    const ids = async () => [...(await db.getUnansweredCreates('notifications'))].sort();
    const changeOf = async (id: string) =>
      (await db.getPendingChanges('notifications')).find((c) => c.recordId === id)!.changeId;
    const [n2, n3, n4, e] = [
      await changeOf('n2'),
      await changeOf('n3'),
      await changeOf('n4'),
      await changeOf(real),
    ];
    // Never sent: the server cannot hold it.
    expect(await ids()).toEqual([]);
    await db.markSyncing([change.changeId, n2, n3, n4, e]);
    expect(await ids()).toEqual(['n1', 'n2', 'n3', 'n4']);
    await db.markFailed([change.changeId, e], 'The connection closed.');
    await db.markSynced([n2]);
    await db.markDeferred([n3], 'Waiting for its class.');
    await db.markFailed([n4], 'Refused.', 'REJECTED');
    expect(await ids()).toEqual(['n1']);
    // The application closed while a create was on the wire: it opens again as pending.
    await db.markSyncing([n4]);
    await sql("UPDATE sync_log SET status = 'pending' WHERE status = 'syncing'");
    expect(await ids()).toEqual(['n1', 'n4']);
  });

  it('removes with a delete change, and removeMany settles only its own store', async () => {
    const { db, change } = await withChange();
    await db.put('announcements', { id: 'n1', message: 'same id, other store' }, { queue: true });
    await db.removeMany('notifications', ['n1']);
    const waiting = await db.getSyncQueue('waiting');
    expect(waiting.map((c) => c.storeName)).toEqual(['announcements']);
    expect((await db.getSyncQueue('sent')).map((c) => c.changeId)).toContain(change.changeId);
    await db.remove('announcements', 'n1');
    expect(await db.get('announcements', 'n1')).toBeNull();
    const pending = await db.getPendingChanges('announcements');
    expect(pending.map((c) => c.operation)).toEqual(['update', 'delete']);
  });

  it('marks unsent edits of records deleted elsewhere', async () => {
    const { db } = await withChange();
    await db.removeMany('notifications', ['n1'], { remoteDelete: true });
    const [row] = await db.getSyncQueue('attention');
    expect(row).toMatchObject({
      kind: 'DELETED',
      lastError: 'This record was deleted on another computer.',
    });
  });

  it('settles a waiting delete of a record deleted elsewhere, never one the server refused', async () => {
    t = await openTestDb();
    const { db } = t;
    for (const id of ['n1', 'n2']) {
      await db.put('notifications', { id, title: id }, { queue: false });
      await db.remove('notifications', id);
    }
    const [refused, waiting] = await db.getPendingChanges('notifications');
    await db.markSyncing([refused.changeId]);
    await db.markFailed(refused.changeId, 'This notice cannot be deleted.', 'REJECTED');

    await db.removeMany('notifications', ['n1', 'n2'], { remoteDelete: true });

    const rows = await t.sql('SELECT id, status, failure_kind FROM sync_log ORDER BY record_id');
    expect(rows).toEqual([
      { id: refused.changeId, status: 'failed', failure_kind: 'REJECTED' },
      { id: waiting.changeId, status: 'synced', failure_kind: null },
    ]);
  });

  it('seals queued payloads of encrypted stores', async () => {
    t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
    t.db.setPassword('pw');
    await t.db.deriveKey('u1');
    await t.db.put(
      'students',
      { id: 's1', studentId: 'X1', firstName: 'Secret', lastName: 'Name', guardians: ['g'] },
      { queue: true },
    );
    const [raw] = await t.sql('SELECT payload FROM sync_log');
    expect(raw.payload).not.toContain('Secret');
    const [change] = await t.db.getPendingChanges('students');
    expect(change.payload).toMatchObject({ firstName: 'Secret', guardians: ['g'] });
    t.db.clearDerivedKey();
    await expect(t.db.getPendingChanges('students')).rejects.toMatchObject({ code: 'DB_LOCKED' });
  });
});

describe('discarding a refused change', () => {
  it.each([
    ['a create of a record made here removes that record', 'local_w1', false],
    ['an update of a server record keeps it, no longer dirty', 'aaaaaaaaaaaaaaaaaaaaaaaa', true],
  ])('%s', async (_, id, kept) => {
    t = await openTestDb({ clock: new FakeClock() });
    const { db } = t;
    if (kept) await db.put('notifications', { id, title: 'Server copy' }, { queue: false });
    await db.put('notifications', { id, title: 'Mine' }, { queue: true });
    const [change] = await db.getPendingChanges('notifications');
    await db.markSyncing([change.changeId]);
    await db.markFailed(change.changeId, 'refused', 'CONFLICT');
    await db.discardFailedChange(change.changeId);
    const row = (await db.get('notifications', id)) as Record<string, unknown> | null;
    if (kept) expect(row).toMatchObject({ id, isDirty: 0 });
    else expect(row).toBeFalsy();
    expect(await db.getPendingChanges('notifications')).toEqual([]);
  });
});

describe('replaceTempId', () => {
  it('re-keys the record and every whole reference, never a longer id or free text', async () => {
    t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
    const { db, sql } = t;
    db.setPassword('pw');
    await db.deriveKey('u1');
    const real = '507f1f77bcf86cd799439011';
    await db.put(
      'students',
      { id: 'stu_1', firstName: 'A', lastName: 'B', studentId: 'X1', notes: ['see stu_1'] },
      { queue: true },
    );
    await db.put(
      'students',
      { id: 'stu_17', firstName: 'C', lastName: 'D', studentId: 'X17' },
      { queue: true },
    );
    await db.put(
      'class_sections',
      { id: 'cs1', classId: 'c1', studentIds: ['stu_1', 'stu_17'], section: 'A' },
      { queue: true },
    );
    await db.put(
      'notifications',
      { id: 'n1', title: 'about stu_1', recipient: { id: 'stu_1', model: 'Student' } },
      { queue: false },
    );
    await db.markSynced((await db.getPendingChanges('class_sections')).map((c) => c.changeId));

    const stores = await db.replaceTempId('students', 'stu_1', real);
    expect([...stores]).toEqual(['class_sections']);

    expect(await db.get('students', 'stu_1')).toBeNull();
    expect(await db.get('students', real)).toMatchObject({
      id: real,
      firstName: 'A',
      notes: ['see stu_1'],
      // Its create has not gone out yet: the record waits to be sent under its new id.
      isDirty: true,
    });
    expect(await db.get('students', 'stu_17')).toMatchObject({ firstName: 'C' });
    const [section] = await sql("SELECT student_ids FROM class_sections WHERE id = 'cs1'");
    expect(JSON.parse(section.student_ids as string)).toEqual([real, 'stu_17']);
    expect(await db.get('class_sections', 'cs1')).toMatchObject({ studentIds: [real, 'stu_17'] });
    expect(await db.get('notifications', 'n1')).toMatchObject({
      title: 'about stu_1',
      recipient: { id: real, model: 'Student' },
    });
    const pending = await db.getPendingChanges('class_sections');
    expect(pending[0].payload).toMatchObject({ studentIds: [real, 'stu_17'] });
    const own = await db.getPendingChanges('students');
    expect(own.map((c) => c.recordId).sort()).toEqual([real, 'stu_17'].sort());
    expect(own.find((c) => c.recordId === real)?.payload).toMatchObject({ id: real });
  });

  it('rewrites a temporary id that sits only inside a sealed column', async () => {
    t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
    const { db, sql } = t;
    db.setPassword('pw');
    await db.deriveKey('u1');
    const real = '507f1f77bcf86cd799439011';
    const award = {
      id: 'awd_1',
      title: 'Best reader',
      description: 'Most books',
      category: 'READING',
    };
    await db.put('awards', award, { queue: true });
    const pupil = { firstName: 'A', lastName: 'B', awards: ['awd_1'], notes: ['awd_1 pending'] };
    // Written here: a record that holds the id in a sealed column was queued with it.
    await db.put('students', { ...pupil, id: 'stu_a', studentId: 'X1' }, { queue: true });
    await db.put(
      'students',
      { ...pupil, id: 'stu_b', studentId: 'X2', awards: [] },
      { queue: false },
    );
    const [before] = await sql("SELECT awards, dek_cipher FROM students WHERE id = 'stu_b'");
    const shown = async () =>
      (await db.getAll('students_with_class')).find((r) => r.id === 'stu_a')?.awards;
    expect(await shown()).toEqual(['awd_1']);

    await db.replaceTempId('awards', 'awd_1', real);
    expect(await db.get('students', 'stu_a')).toMatchObject({
      awards: [real],
      notes: ['awd_1 pending'],
    });
    expect(await shown()).toEqual([real]);
    const [row] = await sql("SELECT awards FROM students WHERE id = 'stu_a'");
    expect(row.awards).toBeNull();
    // A record that does not hold the id keeps its envelope as it was.
    const [other] = await sql("SELECT awards, dek_cipher FROM students WHERE id = 'stu_b'");
    expect(other).toEqual(before);
  });

  it('moves the queued delete of a record deleted after its create went out', async () => {
    t = await openTestDb();
    const { db } = t;
    const real = '507f1f77bcf86cd799439011';
    await db.put('subjects', { id: 'local_s1', name: 'Art', type: 'CORE' }, { queue: true });
    const [create] = await db.getPendingChanges('subjects');
    await db.markSyncing([create.changeId]);
    await db.markFailed([create.changeId], 'connection lost');
    await db.remove('subjects', 'local_s1');

    // The create's answer arrives on its resend: the delete must now name the server's record.
    await db.markSynced([create.changeId]);
    await db.replaceTempId('subjects', 'local_s1', real);
    const pending = await db.getPendingChanges('subjects');
    expect(pending.map((c) => [c.recordId, c.operation])).toEqual([[real, 'delete']]);
    expect(await db.cancelUnsentTempRecord('subjects', 'local_s1')).toBe(true);
    expect(await db.getPendingChanges('subjects')).toHaveLength(1);
  });

  it('sends again only the changes the server took, not those settled here unsent', async () => {
    t = await openTestDb();
    const { db, sql } = t;
    const real = '507f1f77bcf86cd799439011';
    const changesOf = async (id: string) =>
      (await db.getPendingChanges('class_sections')).filter((c) => c.recordId === id);
    await db.put('classes', { id: 'local_c1', name: 'JSS 1', category: 'JUNIOR' }, { queue: true });
    // A section of the new class made and deleted here before it was ever sent.
    await db.put(
      'class_sections',
      { id: 'local_s1', classId: 'local_c1', section: 'A' },
      { queue: true },
    );
    await db.remove('class_sections', 'local_s1');
    expect(await db.cancelUnsentTempRecord('class_sections', 'local_s1')).toBe(true);
    // A section moved to the new class and then deleted: only the delete goes out.
    await db.put(
      'class_sections',
      { id: 'cs2', classId: 'local_c1', section: 'B' },
      { queue: true },
    );
    await db.remove('class_sections', 'cs2');
    const [moved, removed] = await changesOf('cs2');
    await db.mergeQueuedChanges(removed.changeId, null, [moved.changeId]);
    await db.markSyncing([removed.changeId]);
    await db.markSynced([removed.changeId]);
    // A section the server took while it named the class by its temporary id.
    await db.put(
      'class_sections',
      { id: 'cs3', classId: 'local_c1', section: 'C' },
      { queue: true },
    );
    const [taken] = await changesOf('cs3');
    await db.markSyncing([taken.changeId]);
    await db.markSynced([taken.changeId]);

    await db.replaceTempId('classes', 'local_c1', real);

    const resent = await db.getPendingChanges('class_sections');
    expect(resent.map((c) => c.changeId)).toEqual([taken.changeId]);
    expect(JSON.stringify(resent[0].payload)).toContain(real);
    const settled = await sql(
      `SELECT record_id, operation, failure_kind FROM sync_log
       WHERE store_name = 'class_sections' AND status = 'synced' ORDER BY record_id, operation`,
    );
    expect(settled).toEqual([
      { record_id: 'cs2', operation: 'delete', failure_kind: null },
      { record_id: 'cs2', operation: 'update', failure_kind: 'MERGED' },
      { record_id: 'local_s1', operation: 'delete', failure_kind: 'CANCELLED' },
      { record_id: 'local_s1', operation: 'update', failure_kind: 'CANCELLED' },
    ]);
  });

  it('looks for references in a few statements, not one for each column of each table', async () => {
    t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
    const { db, statements } = t;
    db.setPassword('pw');
    await db.deriveKey('u1');
    await db.put(
      'students',
      { id: 'stu_1', firstName: 'A', lastName: 'B', studentId: 'X1' },
      { queue: true },
    );
    await db.put(
      'class_sections',
      { id: 'cs1', classId: 'c1', studentIds: ['stu_1'], section: 'A' },
      { queue: false },
    );
    const columns = await t.sql(
      `SELECT COUNT(*) AS n FROM sqlite_master m JOIN pragma_table_info(m.name) p
       WHERE m.type = 'table' AND p.type = 'TEXT'`,
    );
    statements.length = 0;
    await db.replaceTempId('students', 'stu_1', '507f1f77bcf86cd799439011');
    // Each statement is a round trip through the window's bridge, made while the database is
    // held: one per column would stall every other reader for minutes on a busy computer.
    expect(Number(columns[0].n)).toBeGreaterThan(1000);
    expect(statements.length).toBeLessThan(60);
    expect(await db.get('class_sections', 'cs1')).toMatchObject({
      studentIds: ['507f1f77bcf86cd799439011'],
    });
  });

  it('answers an empty set for a record that is not stored', async () => {
    t = await openTestDb();
    expect(await t.db.replaceTempId('students', 'missing', '507f1f77bcf86cd799439011')).toEqual(
      new Set(),
    );
  });
});
