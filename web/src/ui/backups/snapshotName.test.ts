import { expect, test } from 'vitest';
import { snapshotName } from './snapshotName';

test.each([
  [
    'tarven-admin-65f0c3a1b2c3d4e5f6a7b8c9-1797484220122.tarvenbackup',
    "The school office's records",
  ],
  ['tarven-teacher-e00000000000000000000001-1797484220122.tarvenbackup', "A teacher's records"],
  ['tarven-non-teaching-staff-ab12-1797484220122.tarvenbackup', "A staff member's records"],
  ['copied-by-hand.tarvenbackup', 'Records'],
])('%s is listed as %s', (filename, expected) => {
  expect(snapshotName(filename)).toBe(expected);
  expect(snapshotName(filename)).not.toMatch(/[0-9a-f]{4,}/);
});
