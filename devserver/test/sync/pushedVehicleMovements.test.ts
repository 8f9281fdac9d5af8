/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// A vehicle movement's `event` is what the vehicle did ("DEPARTURE"), a plain code: a push of one
// lands as the drivers' own movements do, while its vehicle, a real reference, still waits for a
// vehicle made offline to reach the server first.
import { describe, expect, it } from 'vitest';
import { useServer } from '../support/harness.js';
import { changeId, push } from '../support/syncHelpers.js';

const AT = '2026-03-02T07:15:00.000Z';
const BUS = { name: 'Bus 1', registrationNumber: 'KJA 1', seatingCapacity: 30 };

type Outcome = { lands: true } | { kind: 'DEFERRED' | 'REJECTED'; reason: string | RegExp };

describe('a pushed vehicle movement', () => {
  const s = useServer();

  async function school(email: string) {
    const out = await s.client.seed({
      school: { email, password: 'adminpass', name: 'Hill Top School' },
      records: { transportation: [BUS] },
    });
    const auth = { id: out.school.id, type: 'admin' };
    return {
      token: out.school.token,
      auth,
      schoolId: out.school.id,
      bus: out.records.transportation[0],
    };
  }

  /** The school's movements as the server keeps them, the vehicle named by its registration. */
  async function movementsOf(schoolId: string) {
    const vehicles = (await s.client.control(
      'GET',
      `/records?store=transportation&school=${schoolId}`,
    )) as any;
    const plate = new Map(vehicles.records.map((v: any) => [v.id, v.registrationNumber]));
    const kept = (await s.client.control(
      'GET',
      `/records?store=vehicle_movements&school=${schoolId}`,
    )) as any;
    return kept.records.map((m: any) => ({
      vehicle: plate.get(m.vehicle) ?? m.vehicle,
      event: m.event,
      timestamp: m.timestamp,
      location: m.location ?? null,
    }));
  }

  it.each<[string, (bus: string) => Record<string, unknown>, Outcome]>([
    [
      'a departure, its event a plain code',
      (bus) => ({ vehicle: bus, event: 'DEPARTURE', timestamp: AT }),
      { lands: true },
    ],
    [
      'a position with its place',
      (bus) => ({
        vehicle: bus,
        event: 'POSITION',
        timestamp: AT,
        location: { latitude: 6.5, longitude: 3.4, description: 'Ikeja' },
      }),
      { lands: true },
    ],
    [
      'a movement of a vehicle not yet on the server',
      () => ({ vehicle: 'local_bus_2', event: 'ARRIVAL', timestamp: AT }),
      { kind: 'DEFERRED', reason: /local_bus_2 \(vehicle\)/ },
    ],
    [
      'a movement without its event',
      (bus) => ({ vehicle: bus, timestamp: AT }),
      { kind: 'REJECTED', reason: 'The record needs its event.' },
    ],
  ])("%s: the push and the drivers' own path leave the same", async (_what, movement, outcome) => {
    const pushed = await school('pushed@school.test');
    const result = await push(
      s.client,
      'SyncVehicleMovement',
      pushed.token,
      pushed.auth,
      'vehicle_movements',
      [
        {
          changeId: changeId(),
          tempId: 'local_move_1',
          operation: 'create',
          data: movement(pushed.bus),
        },
      ],
    );
    const afterPush = await movementsOf(pushed.schoolId);
    if ('lands' in outcome) {
      expect(result.conflicts).toEqual([]);
      // The same movement as a driver's phone sends it, kept by a second school.
      const driven = await school('driven@school.test');
      await s.client.control('POST', '/seed', {
        schoolId: driven.schoolId,
        records: { vehicle_movements: [movement(driven.bus)] },
      });
      expect(afterPush).toEqual(await movementsOf(driven.schoolId));
      expect(afterPush).toEqual([expect.objectContaining({ vehicle: 'KJA 1' })]);
    } else {
      expect(result.conflicts.map((c: any) => c.kind)).toEqual([outcome.kind]);
      expect(result.conflicts[0].reason).toMatch(outcome.reason);
      expect(afterPush).toEqual([]);
    }
  });

  it('takes the server id of a vehicle made offline once that vehicle has reached the server', async () => {
    const { token, auth, schoolId } = await school('offline@school.test');
    const movement = { vehicle: 'local_bus_2', event: 'DEPARTURE', timestamp: AT };
    const send = () =>
      push(s.client, 'SyncVehicleMovement', token, auth, 'vehicle_movements', [
        { changeId: 'move-1', tempId: 'local_move_1', operation: 'create', data: movement },
      ]);
    expect((await send()).conflicts.map((c: any) => c.kind)).toEqual(['DEFERRED']);
    const vehicle = await push(s.client, 'SyncTransportation', token, auth, 'transportation', [
      {
        changeId: changeId(),
        tempId: 'local_bus_2',
        operation: 'create',
        data: { name: 'Bus 2', registrationNumber: 'KJA 2', seatingCapacity: 18 },
      },
    ]);
    expect(vehicle.conflicts).toEqual([]);
    expect((await send()).conflicts).toEqual([]);
    expect(await movementsOf(schoolId)).toEqual([
      { vehicle: 'KJA 2', event: 'DEPARTURE', timestamp: AT, location: null },
    ]);
  });
});
