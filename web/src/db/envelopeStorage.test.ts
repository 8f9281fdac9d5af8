import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { nodeKek, nodeOpenRow } from '../../test/nodeEnvelope';
import { FakeClock } from '../../test/fakeClock';
import { ADMIN_ENCRYPTED_STORES, TEACHER_ENCRYPTED_STORES } from './stores';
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
    await db.put('students', student, { queue: false });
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
    await db.put('students', student, { queue: false });
    const [a] = await sql('SELECT enc_payload, dek_iv, dek_cipher FROM students');
    await db.put('students', student, { queue: false });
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
    await db.put('students', student, { queue: false });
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
    await db.put('students', student, { queue: false });
    await db.put('students', { id: 'stu_a', firstName: 'Amma' }, { queue: true });
    const back = await db.get('students', 'stu_a');
    expect(back).toMatchObject({ ...student, firstName: 'Amma', isDirty: true });
  });

  it('locks after 900,000 ms idle: encrypted stores refuse, plain stores still read', async () => {
    const clock = new FakeClock();
    const { db } = await unlocked(clock);
    await db.put('students', student, { queue: false });
    await db.put('notifications', { id: 'ev1', title: 'Sports day' }, { queue: false });
    clock.advance(899_999);
    db.touchActivity();
    clock.advance(899_999);
    expect(db.isLocked()).toBe(false);
    clock.advance(1);
    expect(db.isLocked()).toBe(true);
    const failure = await db.getAll('students').catch((e: unknown) => e);
    expect(failure).toMatchObject({ message: LOCKED_MESSAGE, code: 'DB_LOCKED' });
    await expect(db.put('students', student, { queue: false })).rejects.toMatchObject({
      code: 'DB_LOCKED',
    });
    expect((await db.getAll('notifications')).map((r) => r.title)).toEqual(['Sports day']);
    // The password went with the key: unlocking needs it again.
    await expect(db.deriveKey('user-1')).rejects.toThrow('Password not set');
  });

  // The sync engine and the pages' refreshes go on while nobody is at the computer: none of
  // their reads and writes may keep the key. Each runs just before the lock is due.
  it.each([
    [
      'an encrypted write',
      (db: TestDb['db']) => db.put('students', { ...student, lastName: 'Owusu' }, { queue: false }),
    ],
    [
      'a queued encrypted write',
      (db: TestDb['db']) => db.put('students', student, { queue: true }),
    ],
    ['an encrypted read', (db: TestDb['db']) => db.get('students', 'stu_a')],
    ['an encrypted list', (db: TestDb['db']) => db.getAll('students')],
    ['a view over an encrypted table', (db: TestDb['db']) => db.getPage('students_with_class')],
    ['a search', (db: TestDb['db']) => db.searchPage('students', 'Ama')],
    [
      'a plain write',
      (db: TestDb['db']) => db.put('notifications', { id: 'ev2', title: 'PTA' }, { queue: false }),
    ],
    ['a plain read', (db: TestDb['db']) => db.getAll('notifications')],
    ['the change queue', (db: TestDb['db']) => db.getPendingChanges('students')],
    ['a sync cursor', (db: TestDb['db']) => db.setMeta('lastSync_students', '2026-01-05')],
  ])('does not count %s as activity', async (_what, use) => {
    const clock = new FakeClock();
    const { db } = await unlocked(clock);
    const seen: boolean[] = [];
    db.onLockChange((locked) => seen.push(locked));
    await db.put('students', student, { queue: false });
    clock.advance(500_000);
    // The user's last input: the lock is due 900,000 ms later.
    db.touchActivity();
    clock.advance(899_999);
    await use(db);
    expect(db.isLocked()).toBe(false);
    clock.advance(1);
    expect(db.isLocked()).toBe(true);
    expect(seen).toEqual([true]);
  });

  it('counts a sign-in or unlock as activity', async () => {
    const clock = new FakeClock();
    const { db } = await unlocked(clock);
    clock.advance(899_999);
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    clock.advance(899_999);
    expect(db.isLocked()).toBe(false);
    clock.advance(1);
    expect(db.isLocked()).toBe(true);
  });

  it('fills a view over an encrypted table with the sensitive fields of the record', async () => {
    const { db } = await unlocked();
    await db.put('students', student, { queue: false });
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

  it.each([
    ['the same update time from the server', { updatedAt: '2026-03-01T08:00:00.000Z' }],
    ['no update time, keeping the stored one', {}],
  ])('shows a rewrite with %s in a view over the table', async (_what, stamp) => {
    const { db } = await unlocked();
    await db.put(
      'students',
      { ...student, updatedAt: '2026-03-01T08:00:00.000Z' },
      { queue: false },
    );
    expect((await db.getPage('students_with_class')).items[0]).toMatchObject({
      healthInfo: student.healthInfo,
    });
    await db.put(
      'students',
      { ...student, ...stamp, healthInfo: { allergies: ['dust'] } },
      { queue: false },
    );
    expect((await db.getPage('students_with_class')).items[0]).toMatchObject({
      updatedAt: '2026-03-01T08:00:00.000Z',
      healthInfo: { allergies: ['dust'] },
    });
  });

  it('fills the report fields of terminal_reports_with_details from the sealed report', async () => {
    const { db, sql } = await unlocked();
    const report = {
      id: 'tr1',
      studentId: 'stu_a',
      stats: { average: 71.5, position: 3 },
      remarks: { classTeacher: 'Steady work' },
      affectiveAreas: [{ name: 'Punctuality', rating: 4 }],
    };
    await db.put('terminal_reports', report, { queue: false });
    const [row] = await sql("SELECT stats, remarks FROM terminal_reports WHERE id = 'tr1'");
    expect(row).toEqual({ stats: null, remarks: null });
    expect(await db.get('terminal_reports', 'tr1')).toMatchObject(report);
    const [viewed] = (await db.getPage('terminal_reports_with_details')).items;
    expect(viewed).toMatchObject(report);
  });

  it.each([
    ['the idle lock', (t: TestDb, clock: FakeClock) => clock.advance(900_000)],
    ['clearSession', (t: TestDb) => t.db.clearSession()],
    ['clearDerivedKey', (t: TestDb) => t.db.clearDerivedKey()],
  ])('forgets the records it opened for a view when the key goes: %s', async (_what, lose) => {
    const clock = new FakeClock();
    const { db } = await unlocked(clock);
    await db.put('students', student, { queue: false });
    const [before] = (await db.getPage('students_with_class')).items;
    expect(before).toMatchObject({ guardians: student.guardians });
    lose(t!, clock);
    expect(db.isLocked()).toBe(true);
    // A wrong password yields a key that opens nothing: only a kept copy could show the fields.
    db.setPassword('wrong horse');
    await db.deriveKey('user-1');
    const [after] = (await db.getPage('students_with_class')).items;
    expect(after).toMatchObject({ id: 'stu_a', firstName: 'Ama', guardians: null });
    expect(after.healthInfo).toBeNull();
  });

  it('refuses writes of encrypted stores under a password that opens no stored record', async () => {
    const { db, sql } = await unlocked();
    await db.put('students', student, { queue: false });
    db.clearSession();
    db.setPassword('wrong horse');
    await db.deriveKey('user-1');
    const school = { id: 'sc1', name: 'Tarven Hall', email: 'office@school.test' };
    await expect(db.put('schools', school, { queue: false })).rejects.toMatchObject({
      code: 'DB_BAD_KEY',
    });
    await expect(db.put('schools', school, { queue: true })).rejects.toMatchObject({
      code: 'DB_BAD_KEY',
    });
    await expect(db.bulkPutAtomic('schools', [school], { queue: true })).rejects.toMatchObject({
      code: 'DB_BAD_KEY',
    });
    await expect(db.rotateKeys('new password', 'user-1')).rejects.toMatchObject({
      code: 'DB_BAD_KEY',
    });
    expect(await sql('SELECT id FROM schools')).toEqual([]);
    expect(await sql('SELECT id FROM sync_log')).toEqual([]);
    expect(await sql("SELECT value FROM _meta WHERE key = 'kek_version'")).toEqual([]);
    // Plain stores stay writable, and the right password writes again.
    await db.put('notifications', { id: 'n1', title: 'Sports day' }, { queue: true });
    db.clearSession();
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    await db.put('schools', school, { queue: true });
    expect(await db.get('schools', 'sc1')).toMatchObject(school);
  });

  it('accepts any password for the first sealed record of an empty database', async () => {
    const { db } = await unlocked();
    await db.put('schools', { id: 'sc1', name: 'A', email: 'a@school.test' }, { queue: false });
    expect(await db.get('schools', 'sc1')).toMatchObject({ name: 'A' });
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
    await db.put('students', student, { queue: false });
    db.clearSession();
    db.setPassword('wrong horse');
    await db.deriveKey('user-1');
    expect(await db.get('students', 'stu_a')).toMatchObject({ _decryptionFailed: true });
  });
});

describe('health details at rest', () => {
  const absence = {
    id: 'att_1',
    student: 'stu_a',
    class: 'sec_1',
    date: '2026-03-02T00:00:00.000Z',
    status: 'ABSENT',
    reason: 'Hospital visit: sickle cell crisis',
  };

  it.each([
    ['an administrator', ADMIN_ENCRYPTED_STORES],
    ['a teacher', TEACHER_ENCRYPTED_STORES],
  ])(
    'keeps an absence reason only inside the envelope for %s, and shows it in the record and its view',
    async (_role, stores) => {
      t = await openTestDb({ encryptedStores: [...stores] });
      const { db, sql } = t;
      db.setPassword('correct horse');
      await db.deriveKey('user-1');
      await db.put('students', student, { queue: false });
      await db.put('attendance', absence, { queue: false });

      const [row] = await sql('SELECT * FROM attendance WHERE id = ?', ['att_1']);
      expect(row.reason).toBeNull();
      expect(row.status).toBe('ABSENT');
      expect(row.student_id).toBe('stu_a');
      const rest = await sql("SELECT count(*) AS n FROM attendance WHERE reason LIKE '%sickle%'");
      expect(rest).toEqual([{ n: 0 }]);

      expect(await db.get('attendance', 'att_1')).toMatchObject({ reason: absence.reason });
      const [shown] = await db.getAll('attendance_with_details');
      expect(shown).toMatchObject({ id: 'att_1', reason: absence.reason, status: 'ABSENT' });
    },
  );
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
    await db.put('students', student, { queue: false });
    await db.put('students', { ...student, id: 'stu_q', studentId: 'S-9' }, { queue: true });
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

  it('lands a write that read its row before a rotation under the key the rotation left', async () => {
    let began!: () => void;
    const rotationBegan = new Promise<void>((resolve) => (began = resolve));
    let holdNextRead = false;
    t = await openTestDb({
      encryptedStores: [...ADMIN_ENCRYPTED_STORES],
      async afterStatement(query) {
        if (query.startsWith('BEGIN')) began();
        if (holdNextRead && query.startsWith('SELECT * FROM students WHERE id')) {
          holdNextRead = false;
          // The write goes on once the rotation holds the lock, or after a second when the
          // write holds the lock itself and the rotation waits for it.
          await Promise.race([rotationBegan, new Promise((r) => setTimeout(r, 1_000))]);
        }
      },
    });
    const { db } = t;
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    await db.put('students', student, { queue: false });
    holdNextRead = true;
    const write = db.put(
      'students',
      { ...student, id: 'stu_b', studentId: 'S-002' },
      { queue: false },
    );
    const result = await db.rotateKeys('new password', 'user-1');
    await write;
    expect(await db.get('students', 'stu_b')).toMatchObject({ id: 'stu_b', firstName: 'Ama' });
    expect(result).toEqual({ rewrapped: 2, unreadable: 0 });
  });

  it('seals every write that waited for a rotation under the new key, and counts exactly', async () => {
    // Each write pauses after reading its row, as a slower computer would: some write is
    // always between its read and its write when the rotation takes the lock.
    t = await openTestDb({
      encryptedStores: [...ADMIN_ENCRYPTED_STORES],
      afterStatement: (query) =>
        query.startsWith('SELECT * FROM students WHERE id')
          ? new Promise((r) => setTimeout(r, 3))
          : undefined,
    });
    const { db, sql } = t;
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    for (let i = 0; i < 5; i++) {
      await db.put(
        'students',
        { ...student, id: `pre_${i}`, studentId: `P-${i}` },
        { queue: i % 2 === 0 },
      );
    }
    let rotating = true;
    const writes: Record<string, number> = {};
    const loop = async (name: string, queued: boolean) => {
      writes[name] = 0;
      while (rotating) {
        const n = writes[name]++;
        const id = `${name}_${n}`;
        await db.put('students', { ...student, id, studentId: `${name}-${n}` }, { queue: queued });
      }
    };
    // Plain writes seal before they reach the database, queued ones inside their transaction;
    // several loops make sure some write is on its way while the rotation takes the lock.
    const loops = [
      ...['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'].map((n) => loop(`plain_${n}`, false)),
      ...['a', 'b', 'c'].map((n) => loop(`queued_${n}`, true)),
    ];
    const result = await db.rotateKeys('new password', 'user-1');
    rotating = false;
    await Promise.all(loops);

    // Every record and every queued payload opens under the new key.
    const [{ n: rows }] = await sql('SELECT COUNT(*) AS n FROM students');
    expect((await db.getAll('students')).length).toBe(rows);
    const queue = await db.getSyncQueue('waiting', 10_000);
    expect(queue.filter((c) => c.payload === null)).toEqual([]);
    expect(queue.length).toBe(3 + writes.queued_a + writes.queued_b + writes.queued_c);
    // Each envelope was sealed once, so those still at version 1 are the ones the rotation
    // re-wrapped: the report names them all and no failure.
    const version = (envelope: unknown) => (JSON.parse(String(envelope)) as { v: number }).v;
    const rowsAt1 = (await sql('SELECT enc_payload FROM students')).filter(
      (r) => version(r.enc_payload) === 1,
    );
    const payloadsAt1 = (await sql('SELECT payload FROM sync_log')).filter(
      (r) => version(JSON.stringify(JSON.parse(String(r.payload)).enc_payload)) === 1,
    );
    const before = rowsAt1.length + payloadsAt1.length;
    expect(result).toEqual({ rewrapped: before, unreadable: 0 });
    expect(result.rewrapped).toBeGreaterThan(10);
  });
  it('seals a batch again when a rotation took the lock while it waited for it', async () => {
    let began!: () => void;
    const rotationBegan = new Promise<void>((resolve) => (began = resolve));
    let release!: () => void;
    const released = new Promise<void>((resolve) => (release = resolve));
    let holdBegin = false;
    t = await openTestDb({
      encryptedStores: [...ADMIN_ENCRYPTED_STORES],
      async afterStatement(query) {
        if (holdBegin && query.startsWith('BEGIN')) {
          holdBegin = false;
          began();
          await released;
        }
      },
    });
    const { db, sql } = t;
    db.setPassword('correct horse');
    await db.deriveKey('user-1');
    await db.put('students', student, { queue: false });
    holdBegin = true;
    const rotation = db.rotateKeys('new password', 'user-1');
    await rotationBegan;
    // The batch is sealed under the old key now, then waits at the lock the rotation holds.
    const batch = ['stu_b', 'stu_c'].map((id, i) => ({ ...student, id, studentId: `S-B${i}` }));
    const write = db.bulkPutAtomic('students', batch, { queue: false });
    release();
    expect(await rotation).toEqual({ rewrapped: 1, unreadable: 0 });
    await write;

    const [salt] = await sql("SELECT value FROM _meta WHERE key = 'salt'");
    const kek = nodeKek('new password', 'user-1', salt.value as string, 2);
    for (const id of ['stu_a', 'stu_b', 'stu_c']) {
      const [row] = await sql('SELECT * FROM students WHERE id = ?', [id]);
      expect(nodeOpenRow(kek, 'students', row as never)).toMatchObject({ id, firstName: 'Ama' });
    }
  });
});

describe('records read for a pull to weigh', () => {
  /** stu_a clean, stu_b with a change unsent, stu_c with a partial envelope. */
  async function cleanUnsentAndPartial() {
    const opened = await unlocked();
    const { db, sql } = opened;
    await db.put('students', student, { queue: false });
    await db.put('students', { ...student, id: 'stu_b', studentId: 'S-002' }, { queue: true });
    await db.put('students', { ...student, id: 'stu_c', studentId: 'S-003' }, { queue: false });
    // A partial envelope: no record to getMany, none here either.
    await sql("UPDATE students SET dek_iv = NULL WHERE id = 'stu_c'");
    return opened;
  }

  it('answers a clean record by its stamps without opening it, and reads the rest whole', async () => {
    const { db, sql } = await cleanUnsentAndPartial();
    expect(await db.getMany('students', ['stu_c'])).toEqual([]);
    const [stored] = await sql("SELECT updated_at FROM students WHERE id = 'stu_a'");

    const read = await db.getForMerge('students', ['stu_b', 'nobody', 'stu_c', 'stu_a']);

    expect(read.map((r) => r.id)).toEqual(['stu_b', 'stu_a']);
    expect(read[0]).toEqual((await db.getMany('students', ['stu_b']))[0]);
    expect(read[0]).toMatchObject({ isDirty: true, guardians: student.guardians });
    expect(read[1]).toEqual({ id: 'stu_a', updatedAt: stored.updated_at, isDirty: false });
    expect(await db.getForMerge('students', [])).toEqual([]);
  });

  it('answers every record of the store as it answers them by id', async () => {
    const { db } = await cleanUnsentAndPartial();
    const byId = (records: Array<Record<string, unknown>>) =>
      [...records].sort((a, b) => String(a.id).localeCompare(String(b.id)));

    expect(byId(await db.getAllForMerge('students'))).toEqual(
      await db.getForMerge('students', ['stu_a', 'stu_b', 'stu_c']),
    );
    expect(await db.getAllForMerge('teachers')).toEqual([]);
  });

  it('carries the version of a table that keeps one, as the whole record reads it', async () => {
    const { db } = await unlocked();
    const week = { id: 'w1', schemeOfWorkId: 'sow1', weekNumber: 1, version: 4 };
    await db.put('scheme_of_work_weeks', week, { queue: false });
    const [whole] = await db.getMany('scheme_of_work_weeks', ['w1']);
    const [stamps] = await db.getForMerge('scheme_of_work_weeks', ['w1']);
    expect(stamps).toEqual({
      id: 'w1',
      version: 4,
      updatedAt: whole.updatedAt,
      isDirty: false,
    });
    expect(whole).toMatchObject({ version: 4, isDirty: 0 });
  });
});
