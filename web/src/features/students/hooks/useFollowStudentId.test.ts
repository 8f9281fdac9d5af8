import { afterAll, beforeAll, expect, test } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { openPageDb } from '@test/support/hookHarness';
import { followedStudentId } from './useFollowStudentId';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  const row = (id: string, studentId: string) => ({
    id,
    schoolId: 'sch1',
    firstName: 'Ama',
    lastName: 'Mensah',
    studentId,
  });
  // The row sent once: its temporary id replaced by the server's.
  await DB.put('students', row('65a000000000000000000001', 'S-1'), { queue: false });
  // A row still on its temporary id.
  await DB.put('students', row('tmp-2', 'S-2'), { queue: false });
});
afterAll(async () => {
  await bridge?.stop();
});

test.each([
  ['the old id gone, the number held by the new row', 'tmp-1', 'S-1', '65a000000000000000000001'],
  ['the old id still has its row', 'tmp-2', 'S-2', null],
  ['no row holds the number', 'tmp-3', 'S-3', null],
  ['no number to look by', 'tmp-1', '', null],
])('%s', async (_case, oldId, studentNumber, expected) => {
  expect(await followedStudentId(oldId, studentNumber)).toBe(expected);
});
