import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { nodeKek, nodeOpenRow } from '../../test/nodeEnvelope';
import { FakeClock } from '../../test/fakeClock';
import { ADMIN_ENCRYPTED_STORES } from './stores';
import { LOCKED_MESSAGE } from './errors';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

const student = {
  id: 'stu_a',
  firstName: 'Ama',
  lastName: 'Mensah',
  studentId: 'S-001',
  guardians: [{ name: 'Kofi Mensah', phone: '024' }],
  healthInfo: { allergies: ['nuts'] },
};

async function unlocked(clock = new FakeClock()) {
  t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES], clock });
  t.logs.length = 0;
  t.db.setPassword('correct horse');
  await t.db.deriveKey('user-1');
  return t;
}

describe('records at rest', () => {
  it('stores a student that an independent reader recovers with the password alone', async () => {
    const { db, sql } = await unlocked();
    await db.put('students', student, false);
    const [row] = await sql('SELECT * FROM students WHERE id = ?', ['stu_a']);
    expect(row.guardians).toBeNull();
    expect(row.health_info).toBeNull();
    expect(row.first_name).toBe('Ama');
    const [salt] = await sql("SELECT value FROM _meta WHERE key = 'salt'");
    const kek = nodeKek('correct horse', 'user-1', salt.value as string, 1);
    const opened = nodeOpenRow(kek, 'students', row as never) as Record<string, unknown>;
    expect(opened).toMatchObject(student);
  });

  it('gives two writes of one record different IVs and wrapped keys', async () => {
    const { db, sql } = await unlocked();
    await db.put('students', student, false);
    const [a] = await sql('SELECT enc_payload, dek_iv, dek_cipher FROM students');
    await db.put('students', student, false);
    const [b] = await sql('SELECT enc_payload, dek_iv, dek_cipher FROM students');
    expect(b.dek_iv).not.toBe(a.dek_iv);
    expect(b.dek_cipher).not.toBe(a.dek_cipher);
    expect(JSON.parse(b.enc_payload as string).iv).not.toEqual(
      JSON.parse(a.enc_payload as string).iv,
    );
    expect(await db.get('students', 'stu_a')).toMatchObject(student);
  });

  it('reads an envelope copied to another id as undecryptable and marks it dirty', async () => {
    const { db, sql } = await unlocked();
    await db.put('students', student, false);
    await sql(
      `INSERT INTO students (id, student_id, first_name, last_name, enc_payload, dek_iv, dek_cipher, updated_at)
       SELECT 'stu_b', 'S-002', first_name, last_name, enc_payload, dek_iv, dek_cipher, updated_at
       FROM students WHERE id = 'stu_a'`,
    );
    const copy = await db.get('students', 'stu_b');
    expect(copy).toEqual({ id: 'stu_b', _decryptionFailed: true, updatedAt: expect.any(String) });
    const [row] = await sql("SELECT is_dirty FROM students WHERE id = 'stu_b'");
    expect(row.is_dirty).toBe(1);
    expect((await db.getAll('students')).map((r) => r.id)).toEqual(['stu_a']);
  });

  it('keeps the fields a partial queued put leaves out inside the envelope', async () => {
    const { db } = await unlocked();
    await db.put('students', student, false);
    await db.put('students', { id: 'stu_a', firstName: 'Amma' }, true);
    const back = await db.get('students', 'stu_a');
    expect(back).toMatchObject({ ...student, firstName: 'Amma', isDirty: true });
  });

  it('locks after 900,000 ms idle: encrypted stores refuse, plain stores still read', async () => {
    const clock = new FakeClock();
    const { db } = await unlocked(clock);
    await db.put('students', student, false);
    await db.put('notifications', { id: 'ev1', title: 'Sports day' }, false);
    clock.advance(899_999);
    await db.get('notifications', 'ev1');
    clock.advance(899_999);
    expect(db.isLocked()).toBe(false);
    clock.advance(1);
    expect(db.isLocked()).toBe(true);
    const failure = await db.getAll('students').catch((e: unknown) => e);
    expect(failure).toMatchObject({ message: LOCKED_MESSAGE, code: 'DB_LOCKED' });
    await expect(db.put('students', student, false)).rejects.toMatchObject({ code: 'DB_LOCKED' });
    expect((await db.getAll('notifications')).map((r) => r.title)).toEqual(['Sports day']);
    // The password went with the key: unlocking needs it again.
    await expect(db.deriveKey('user-1')).rejects.toThrow('Password not set');
  });

  it('fills a view over an encrypted table with the sensitive fields of the record', async () => {
    const { db } = await unlocked();
    await db.put('students', student, false);
    const [row] = (await db.getPage('students_with_class')).items;
    expect(row).toMatchObject({
      id: 'stu_a',
      guardians: student.guardians,
      healthInfo: student.healthInfo,
    });
    db.clearDerivedKey();
    const [locked] = (await db.getPage('students_with_class')).items;
    expect(locked).toMatchObject({ id: 'stu_a', firstName: 'Ama', guardians: null });
  });

  it('reports a row with an envelope but no wrapped key as unreadable, not as re-syncing', async () => {
    const { db, sql, logs } = await unlocked();
    await sql(
      `INSERT INTO students (id, student_id, first_name, last_name, enc_payload) VALUES ('old', 'S-O', 'O', 'L', '{"v":1}')`,
    );
    expect(await db.get('students', 'old')).toBeUndefined();
    expect(logs).toContain('[DB] Legacy record students/old has no wrapped key and cannot be read');
    expect(logs.join('\n')).not.toMatch(/re-sync/);
  });

  it('does not open records with a wrong password', async () => {
    const { db } = await unlocked();
    await db.put('students', student, false);
    db.clearSession();
    db.setPassword('wrong horse');
    await db.deriveKey('user-1');
    expect(await db.get('students', 'stu_a')).toMatchObject({ _decryptionFailed: true });
  });
});

describe('session token', () => {
  const token = (exp: number) =>
    `h.${Buffer.from(JSON.stringify({ exp })).toString('base64url')}.s`;

  it('keeps a token given before the key and seals it once the key exists', async () => {
    const clock = new FakeClock();
    t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES], clock });
    const { db, sql } = t;
    const live = token(clock.now() / 1000 + 3600);
    db.setPassword('pw');
    await db.setToken(live);
    expect(await db.getCurrentToken()).toBe(live);
    expect(await db.isTokenExpired()).toBe(false);
    expect(await sql("SELECT value FROM _meta WHERE key = 'currentToken'")).toEqual([]);
    expect(await sql("SELECT value FROM _meta WHERE key = 'lastOnlineCheck'")).toHaveLength(1);
    await db.deriveKey('u1');
    const [stored] = await sql("SELECT value FROM _meta WHERE key = 'currentToken'");
    expect(stored.value).not.toContain(live.split('.')[1]);
    expect(await db.getCurrentToken()).toBe(live);
    db.clearSession();
    db.setPassword('other');
    await db.deriveKey('u1');
    await expect(db.getCurrentToken()).rejects.toMatchObject({ code: 'DB_BAD_KEY' });
    await expect(db.isTokenExpired()).rejects.toMatchObject({ code: 'DB_BAD_KEY' });
  });

  it('reads expiry from the token', async () => {
    const clock = new FakeClock();
    t = await openTestDb({ clock });
    const { db } = t;
    expect(await db.isTokenExpired()).toBe(true);
    expect(await db.hasExpiredToken()).toBe(false);
    await db.setToken(token(clock.now() / 1000 - 1));
    expect(await db.hasExpiredToken()).toBe(true);
    await db.setToken('not.a-token!.x');
    expect(await db.isTokenExpired()).toBe(true);
  });
});

describe('key rotation', () => {
  it('re-wraps records, queued payloads and the token, and counts rows it cannot open', async () => {
    const { db, sql } = await unlocked();
    await db.put('students', student, false);
    await db.put('students', { ...student, id: 'stu_q', studentId: 'S-9' }, true);
    await db.setToken('a.b.c');
    // A row sealed under someone else's key stays as it is.
    await sql(
      `INSERT INTO students (id, student_id, first_name, last_name, enc_payload, dek_iv, dek_cipher)
       VALUES ('stu_x', 'S-X', 'X', 'Y', '{"v":1,"iv":[],"cipher":[]}', '[1,2,3,4,5,6,7,8,9,10,11,12]', '[1]')`,
    );
    const result = await db.rotateKeys('new password', 'user-1');
    expect(result).toEqual({ rewrapped: 4, unreadable: 1 });
    const [meta] = await sql("SELECT value FROM _meta WHERE key = 'kek_version'");
    expect(meta.value).toBe('2');
    expect(await db.get('students', 'stu_a')).toMatchObject(student);
    expect(await db.getCurrentToken()).toBe('a.b.c');
    const [change] = await db.getPendingChanges('students');
    expect(change.payload).toMatchObject({ id: 'stu_q', firstName: 'Ama' });
    // The new password alone opens the old envelope (written at version 1).
    const [salt] = await sql("SELECT value FROM _meta WHERE key = 'salt'");
    const [row] = await sql("SELECT * FROM students WHERE id = 'stu_a'");
    const kek = nodeKek('new password', 'user-1', salt.value as string, 2);
    expect(nodeOpenRow(kek, 'students', row as never)).toMatchObject(student);
    db.clearSession();
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    expect(await db.get('students', 'stu_a')).toMatchObject({ _decryptionFailed: true });
  });
});
