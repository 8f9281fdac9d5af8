// A page of encrypted records written as it is (as a pull writes it): the whole page is sealed
// side by side and lands in one transaction, a statement per run of records with the same columns.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { nodeKek, nodeOpenRow } from '../../test/nodeEnvelope';
import { ADMIN_ENCRYPTED_STORES } from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  vi.restoreAllMocks();
  await t?.close();
  t = null;
});

async function unlocked() {
  t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
  t.db.setPassword('correct horse');
  await t.db.deriveKey('user-1');
  return t;
}

async function currentKek(sql: TestDb['sql']) {
  const [salt] = await sql("SELECT value FROM _meta WHERE key = 'salt'");
  return nodeKek('correct horse', 'user-1', salt.value as string, 1);
}

/** Runs of records with two column sets: guardians and no house, then house and health. */
function mixedPage(size: number) {
  return Array.from({ length: size }, (_, i) => {
    const base = {
      id: `stu_${i}`,
      firstName: `First${i}`,
      lastName: `Last${i}`,
      studentId: `S-${i}`,
      updatedAt: `2026-01-01T00:00:${String(i % 60).padStart(2, '0')}.000Z`,
    };
    return Math.floor(i / 7) % 2 === 0
      ? { ...base, guardians: [{ name: `Guardian ${i}`, phone: '024' }] }
      : { ...base, house: `House${i}`, healthInfo: { allergies: [`a${i}`] } };
  });
}

const inserts = (statements: string[]) =>
  statements.filter((q) => q.startsWith('INSERT INTO students'));

describe('a page of encrypted records written as it is', () => {
  it('gives every record its own columns and envelope across statements', async () => {
    const { db, sql, statements } = await unlocked();
    // Stored rows whose house the guardians-only records leave alone.
    await db.bulkPutAtomic(
      'students',
      mixedPage(50).map((r) => ({
        id: r.id,
        firstName: 'Old',
        lastName: 'Old',
        studentId: r.studentId,
        house: 'Kept',
      })),
      { queue: false },
    );
    const page = mixedPage(50);
    statements.length = 0;
    await db.bulkPutAtomic('students', page, { queue: false });

    expect(statements[0]).toBe('BEGIN IMMEDIATE');
    expect(statements.at(-1)).toBe('COMMIT');
    // One statement per run of seven records with the same columns.
    expect(inserts(statements)).toHaveLength(8);
    const kek = await currentKek(sql);
    const rows = await sql('SELECT * FROM students ORDER BY id');
    expect(rows).toHaveLength(50);
    for (const record of page) {
      const row = rows.find((r) => r.id === record.id)!;
      expect(nodeOpenRow(kek, 'students', row as never)).toEqual(record);
      expect(row.first_name).toBe(record.firstName);
      expect(row.house).toBe('house' in record ? record.house : 'Kept');
      // The sensitive columns live only inside the envelope.
      expect(row.guardians).toBeNull();
      expect(row.health_info).toBeNull();
    }
    // No two records share a data key.
    expect(new Set(rows.map((r) => r.dek_cipher)).size).toBe(50);
  });

  it('writes nothing when one record of the page fails to seal', async () => {
    const { db, sql, statements } = await unlocked();
    const encrypt = crypto.subtle.encrypt.bind(crypto.subtle);
    const refused = new TextEncoder().encode('students:stu_45:1').join(',');
    vi.spyOn(crypto.subtle, 'encrypt').mockImplementation((algorithm, key, data) => {
      const aad = (algorithm as AesGcmParams).additionalData;
      if (aad && new Uint8Array(aad as ArrayBuffer).join(',') === refused) {
        return Promise.reject(new Error('sealing refused'));
      }
      return encrypt(algorithm, key, data);
    });
    statements.length = 0;
    await expect(db.bulkPutAtomic('students', mixedPage(50), { queue: false })).rejects.toThrow(
      'sealing refused',
    );
    expect(statements.at(-1)).toBe('ROLLBACK');
    expect(await sql('SELECT id FROM students')).toEqual([]);

    vi.restoreAllMocks();
    await db.bulkPutAtomic('students', mixedPage(3), { queue: false });
    expect((await db.getAll('students')).map((r) => r.id).sort()).toEqual([
      'stu_0',
      'stu_1',
      'stu_2',
    ]);
  });

  it('writes nothing when the database refuses a statement in the middle of the page', async () => {
    const { db, sql, statements } = await unlocked();
    const page: Record<string, unknown>[] = mixedPage(50);
    page.splice(10, 0, {
      id: 'bad',
      firstName: 'B',
      lastName: 'B',
      studentId: 'S-bad',
      noSuchColumn: 1,
    });
    statements.length = 0;
    await expect(db.bulkPutAtomic('students', page, { queue: false })).rejects.toThrow(
      /no_such_column/,
    );
    // The statements after the refused one were sent before its answer came, and went with it.
    const sent = inserts(statements);
    expect(sent.findIndex((q) => q.includes('no_such_column'))).toBeLessThan(sent.length - 1);
    expect(statements.at(-1)).toBe('ROLLBACK');
    expect(await sql('SELECT id FROM students')).toEqual([]);

    await db.bulkPutAtomic('students', mixedPage(3), { queue: false });
    expect((await db.getAll('students')).map((r) => r.id).sort()).toEqual([
      'stu_0',
      'stu_1',
      'stu_2',
    ]);
  });
});
