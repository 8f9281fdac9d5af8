// A push answer's created records take their server ids together: the records, their queued
// changes and every reference to them, in one transaction whose statements do not grow with the
// answer.
import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { ADMIN_ENCRYPTED_STORES } from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

const hex = (n: number) => n.toString(16).padStart(24, '0');
const SECTION = hex(900);

/**
 * `count` students made here (the second one names the first as a sibling, in a sealed column),
 * a section made here that lists them, and a section the server holds whose change naming the
 * last student the server took already. Answers the students' create changes.
 */
async function schoolWithNewStudents(count: number) {
  t = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES], dbName: `rekey-${count}` });
  const { db } = t;
  db.setPassword('pw');
  await db.deriveKey('u1');
  const temps = Array.from({ length: count }, (_, i) => `local_st${i}`);
  for (const [i, id] of temps.entries()) {
    await db.put(
      'students',
      {
        id,
        firstName: `First${i}`,
        lastName: 'Mensah',
        studentId: `ADM-${i}`,
        guardians: i === 1 ? [{ name: 'Esi Mensah', siblingId: temps[0] }] : [],
      },
      { queue: true },
    );
  }
  await db.put(
    'class_sections',
    { id: 'local_sec', classId: hex(5), section: 'A', studentIds: temps },
    { queue: true },
  );
  await db.put(
    'class_sections',
    { id: SECTION, classId: hex(5), section: 'B', studentIds: [temps[count - 1], hex(77)] },
    { queue: true },
  );
  const [taken] = (await db.getPendingChanges('class_sections')).filter(
    (c) => c.recordId === SECTION,
  );
  await db.markSyncing([taken.changeId]);
  await db.markSynced([taken.changeId]);
  const creates = await db.getPendingChanges('students');
  await db.markSyncing(creates.map((c) => c.changeId));
  const createOf = (id: string) => creates.find((c) => c.recordId === id)!.changeId;
  return { db, temps, createOf, taken: taken.changeId };
}

const answer = (temps: string[], createOf: (id: string) => string, first = 0) =>
  temps.map((tempId, i) => ({
    tempId,
    serverId: hex(first + i + 1),
    synced: [createOf(tempId)],
  }));

describe('replaceTempIds', () => {
  it('moves an answer of several records, their changes and the records naming them at once', async () => {
    const { db, temps, createOf, taken } = await schoolWithNewStudents(3);
    const [a, b, c] = [hex(1), hex(2), hex(3)];
    t!.statements.length = 0;

    const stores = await db.replaceTempIds('students', answer(temps, createOf));

    expect(t!.statements.filter((s) => s.startsWith('BEGIN')).length).toBe(1);
    expect([...stores].sort()).toEqual(['class_sections', 'students']);
    const students = await db.getAll('students');
    expect(students.map((s) => [s.id, s.studentId, s.isDirty]).sort()).toEqual([
      [a, 'ADM-0', false],
      [b, 'ADM-1', false],
      [c, 'ADM-2', false],
    ]);
    expect(await db.get('students', b)).toMatchObject({
      guardians: [{ name: 'Esi Mensah', siblingId: a }],
    });
    expect(await db.get('class_sections', 'local_sec')).toMatchObject({ studentIds: [a, b, c] });
    expect(await db.get('class_sections', SECTION)).toMatchObject({ studentIds: [c, hex(77)] });
    const [column] = await t!.sql("SELECT student_ids FROM class_sections WHERE id = 'local_sec'");
    expect(JSON.parse(column.student_ids as string)).toEqual([a, b, c]);

    // The creates are sent under the server ids; the section's create waits with them in it,
    // and the change the server took naming a temporary id goes out again.
    const creates = await t!.sql(
      `SELECT record_id, status FROM sync_log WHERE store_name = 'students' ORDER BY record_id`,
    );
    expect(creates).toEqual([a, b, c].map((record_id) => ({ record_id, status: 'synced' })));
    const sections = await db.getPendingChanges('class_sections');
    expect(sections.map((s) => [s.recordId, s.payload])).toEqual(
      expect.arrayContaining([
        ['local_sec', expect.objectContaining({ studentIds: [a, b, c] })],
        [SECTION, expect.objectContaining({ studentIds: [c, hex(77)] })],
      ]),
    );
    expect(sections.find((s) => s.recordId === SECTION)?.changeId).toBe(taken);
    expect(await t!.sql('SELECT * FROM sync_log_refs WHERE ref_id LIKE ?', ['local_st%'])).toEqual(
      [],
    );
  });

  it('keeps a record the answer does not name under its temporary id, for a later answer', async () => {
    const { db, temps, createOf } = await schoolWithNewStudents(3);
    await db.replaceTempIds('students', answer(temps.slice(0, 2), createOf));

    expect(await db.get('students', temps[2])).toMatchObject({ studentId: 'ADM-2' });
    expect(await db.get('class_sections', 'local_sec')).toMatchObject({
      studentIds: [hex(1), hex(2), temps[2]],
    });
    const waiting = await t!.sql(`SELECT status FROM sync_log WHERE record_id = ?`, [temps[2]]);
    expect(waiting).toEqual([{ status: 'syncing' }]);

    await db.replaceTempIds('students', answer(temps.slice(2), createOf, 2));
    expect(await db.get('students', hex(3))).toMatchObject({ studentId: 'ADM-2' });
    expect(await db.get('class_sections', 'local_sec')).toMatchObject({
      studentIds: [hex(1), hex(2), hex(3)],
    });
    expect(await db.get('class_sections', SECTION)).toMatchObject({
      studentIds: [hex(3), hex(77)],
    });
  });

  it('keeps a record pending while an edit made during the flight of its create waits', async () => {
    const { db, temps, createOf } = await schoolWithNewStudents(2);
    // Renamed while its create was on the wire: the rename waits behind it.
    await db.put(
      'students',
      { ...(await db.get('students', temps[0])), firstName: 'Renamed' },
      { queue: true },
    );

    await db.replaceTempIds('students', answer(temps, createOf));

    const [renamed, other] = [
      await db.get('students', hex(1)),
      await db.get('students', hex(2)),
    ] as Array<Record<string, unknown> | null>;
    expect([renamed?.firstName, renamed?.isDirty]).toEqual(['Renamed', true]);
    expect(other?.isDirty).toBe(false);
    const waiting = await db.getPendingChanges('students');
    expect(
      waiting.map((c) => [c.recordId, (c.payload as Record<string, unknown>).firstName]),
    ).toEqual([[hex(1), 'Renamed']]);
  });

  it('sends as many statements for an answer of many records as for one', async () => {
    const cost = async (count: number) => {
      const { db, temps, createOf } = await schoolWithNewStudents(count);
      t!.statements.length = 0;
      await db.replaceTempIds('students', answer(temps, createOf));
      const statements = t!.statements.length;
      await t!.close();
      t = null;
      return statements;
    };
    const two = await cost(2);
    expect(await cost(12)).toBe(two);
  });
});
