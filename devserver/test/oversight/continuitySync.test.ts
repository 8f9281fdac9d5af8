/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { buildIncidentChecklist } from '@tvh/common/continuity/buildIncidentChecklist';
import { useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const STORE = 'continuity_incidents';
const at = (minutesAgo: number) => new Date(Date.now() - minutesAgo * 60_000).toISOString();
const entry = (id: string, text: string, deviceAt: string, kind = 'NOTE') => ({
  id,
  kind,
  text,
  byName: 'Admin',
  deviceAt,
});
const tick = (list: any[], key: string, done: boolean, changedAt: string) =>
  list.map((i) =>
    i.key === key
      ? {
          ...i,
          done,
          doneAt: done ? changedAt : null,
          doneByName: done ? 'Admin' : null,
          changedAt,
        }
      : i,
  );

describe('Continuity incidents sent by two computers', () => {
  const s = useServer();

  it('joins both copies: notes of both stamped on arrival, the later tick of each item, status never back', async () => {
    const school = await s.client.seed();
    const auth = { id: school.school.id, type: 'admin' };
    const send = (changes: Record<string, unknown>[]) =>
      push(s.client, 'SyncContinuityIncident', school.school.token, auth, STORE, changes);

    const started = at(60);
    const base = {
      kinds: ['DEVICE'],
      title: 'Gate phone',
      status: 'ACTIVE',
      startedAt: started,
      startedByName: 'Admin',
      recoveringAt: null,
      closedAt: null,
      closedByName: null,
      summary: null,
      affected: { classSections: [], staff: [], devices: ['Gate phone'] },
      checklist: buildIncidentChecklist(['DEVICE'], null),
      log: [entry('s1', 'Admin started the incident.', started, 'STATUS')],
      updatedAt: started,
    };
    const created = await send([
      {
        changeId: changeId(),
        tempId: 'local-1',
        operation: 'create',
        data: { ...base, id: 'local-1' },
      },
    ]);
    expect(created.conflicts).toEqual([]);
    const id = created.idMappings[0].realId;

    // Computer A, offline for a while: a note, a tick, then closes the incident.
    const fromA = await send([
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: 1,
        data: {
          ...base,
          id,
          status: 'CLOSED',
          recoveringAt: at(20),
          closedAt: at(20),
          closedByName: 'Admin',
          summary: 'Phone replaced',
          checklist: tick(base.checklist, 'device.which', true, at(30)),
          log: [...base.log, entry('a1', 'Phone is dead', at(30))],
          updatedAt: at(20),
        },
      },
    ]);
    expect(fromA.conflicts).toEqual([]);

    // Computer B still holds version 1: its own note and tick, an older untick, still ACTIVE.
    const fromB = await send([
      {
        changeId: changeId(),
        id,
        operation: 'update',
        baseVersion: 1,
        data: {
          ...base,
          id,
          title: 'Gate phone (week 3)',
          checklist: tick(
            tick(base.checklist, 'device.which', false, at(40)),
            'device.unsent',
            true,
            at(10),
          ),
          log: [...base.log, entry('b1', 'Using the office PC', at(1))],
          updatedAt: at(1),
        },
      },
    ]);
    expect(fromB.conflicts).toEqual([]);

    const { items } = await pullAll(
      s.client,
      'GetContinuityIncidentChanges',
      school.school.token,
      auth,
    );
    const [incident] = items;
    expect(incident).toMatchObject({
      status: 'CLOSED',
      summary: 'Phone replaced',
      title: 'Gate phone (week 3)',
      version: 3,
    });
    expect(incident.log.map((e: any) => e.id)).toEqual(['s1', 'a1', 'b1']);
    expect(incident.log.every((e: any) => typeof e.receivedAt === 'string')).toBe(true);
    expect(incident.log.map((e: any) => e.writtenOffline)).toEqual([true, true, false]);
    const done = (key: string) => incident.checklist.find((i: any) => i.key === key).done;
    expect([done('device.which'), done('device.unsent'), done('device.restore')]).toEqual([
      true,
      true,
      false,
    ]);
  });
});
