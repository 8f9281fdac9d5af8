import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { seedSchool } from '../../test/schoolRows';
import {
  ADMIN_ENCRYPTED_STORES,
  STAFF_ENCRYPTED_STORES,
  STORE_MAP,
  TEACHER_ENCRYPTED_STORES,
} from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

describe.each([
  ['admin', ADMIN_ENCRYPTED_STORES],
  ['teacher', TEACHER_ENCRYPTED_STORES],
  ['staff', STAFF_ENCRYPTED_STORES],
])('a seeded %s database', (role, encrypted) => {
  it('reads every store and view of the store map with getAll', async () => {
    t = await openTestDb({ encryptedStores: [...encrypted], dbName: `tarven-${role}-u1` });
    const { db } = t;
    db.setPassword('pw');
    await db.deriveKey('u1');
    await seedSchool(db._getDb()!, {
      students: 12,
      staff: 5,
      sections: 3,
      attendanceDays: 4,
      subjects: 2,
    });
    // Sealed records beside the plain seeded rows, in the role's own encrypted stores.
    await db.put(
      'students',
      {
        id: 'sealed_s',
        firstName: 'Ama',
        lastName: 'Owusu',
        studentId: 'Z-1',
        classId: 'cs00000',
        guardians: [{ name: 'Kofi' }],
      },
      { queue: false },
    );
    await db.put(
      'non_teaching_staff',
      {
        id: 'sealed_n',
        firstName: 'Yaw',
        lastName: 'Boateng',
        email: 'yaw@school.test',
        role: 'Driver',
        roleCategory: 'Transport',
        license: { class: 'B' },
      },
      { queue: false },
    );
    await db.put(
      'terminal_reports',
      { id: 'sealed_r', studentId: 'sealed_s', stats: { average: 60 } },
      { queue: false },
    );

    const failures: string[] = [];
    const counts: Record<string, number> = {};
    for (const store of Object.keys(STORE_MAP)) {
      try {
        counts[store] = (await db.getAll(store)).length;
      } catch (error) {
        failures.push(`${store}: ${(error as Error).message}`);
      }
    }
    expect(failures).toEqual([]);
    expect(counts).toMatchObject({ students: 13, student_payments: 13, staff: 6 });
    expect(counts.student_risk_scores).toBeGreaterThan(0);
  });
});
