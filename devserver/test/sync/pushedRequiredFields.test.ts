/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A push keeps only what every computer's table can hold: a record without a field the table
// requires is refused, in the words an operation's write refuses it with.
import { describe, expect, it } from 'vitest';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

const WARD = 'a5'.padEnd(24, '0');
const ROOM = 'a6'.padEnd(24, '0');

describe('a pushed record a computer could not store', () => {
  const s = useServer();

  async function school() {
    const { school } = await s.client.seed({
      records: {
        wards: [{ id: WARD, name: 'East' }],
        rooms: [{ id: ROOM, ward: WARD, roomNumber: '1', capacity: 4 }],
      },
    });
    return { token: school.token, auth: { id: school.id, type: 'admin' } };
  }

  it.each([
    [
      'a new room without its number',
      { tempId: 'local_room', operation: 'create', data: { ward: WARD } },
      'The record needs its room number.',
    ],
    [
      'a new room with neither ward nor number',
      { tempId: 'local_room', operation: 'create', data: { capacity: 2 } },
      'The record needs its ward id and room number.',
    ],
    [
      'an edit that takes a kept room out of its ward',
      { id: ROOM, operation: 'update', baseVersion: null, data: { ward: null } },
      'The record needs its ward id.',
    ],
    [
      'a new room, complete',
      { tempId: 'local_room', operation: 'create', data: { ward: WARD, roomNumber: '2' } },
      null,
    ],
    [
      'an edit of a kept room that sends only what changed',
      { id: ROOM, operation: 'update', baseVersion: null, data: { capacity: 6 } },
      null,
    ],
  ])('%s is answered %s', async (_what, change, refusal) => {
    const { token, auth } = await school();
    const before = (await s.client.control('GET', '/records?store=rooms')) as any;
    const result = await push(s.client, 'SyncRoom', token, auth, 'rooms', [
      { changeId: changeId(), ...change },
    ]);
    const after = (await s.client.control('GET', '/records?store=rooms')) as any;
    if (refusal === null) {
      expect(result.conflicts).toEqual([]);
      expect(after.records.every((r: any) => r.roomNumber && r.ward)).toBe(true);
    } else {
      expect(result.conflicts.map((c: any) => [c.kind, c.reason])).toEqual([['REJECTED', refusal]]);
      // Nothing was kept of it.
      expect(after.records).toEqual(before.records);
    }
  });
});
