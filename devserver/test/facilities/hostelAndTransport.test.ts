/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as H from '../../../web/src/features/facilities/api/hostelDocuments.js';
import * as T from '../../../web/src/features/facilities/api/transportDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const WARD = 'b10000000000000000000001';
const ROOM = 'b20000000000000000000001';
const FULL_ROOM = 'b20000000000000000000002';
const ADA = 'b30000000000000000000001';
const BEN = 'b30000000000000000000002';
const BUS = 'b40000000000000000000001';

describe('hostel and transport', () => {
  const s = useServer();

  async function school() {
    const seeded = (await s.client.seed({
      teachers: [
        {
          email: 'warden@school.test',
          firstName: 'Wale',
          lastName: 'Ojo',
          permissions: ['MANAGE_HOSTEL'],
        },
        { email: 'plain@school.test', firstName: 'Pat', lastName: 'Ade' },
      ],
      staff: [
        {
          email: 'fleet@school.test',
          firstName: 'Femi',
          lastName: 'Ola',
          permissions: ['MANAGE_TRANSPORT'],
        },
      ],
      records: {
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS2-001' },
          { id: BEN, firstName: 'Ben', lastName: 'Eze', studentId: 'JS2-002' },
        ],
        wards: [{ id: WARD, name: 'Amina House', sex: 'FEMALE', status: 'ACTIVE' }],
        rooms: [
          { id: ROOM, ward: WARD, roomNumber: '2', capacity: 2, status: 'AVAILABLE', images: [] },
          { id: FULL_ROOM, ward: WARD, roomNumber: '10', capacity: 1, status: 'AVAILABLE' },
        ],
        room_allocations: [
          {
            room: FULL_ROOM,
            ward: WARD,
            student: BEN,
            status: 'ACTIVE',
            dateAllocated: '2025-01-01',
          },
        ],
        transportation: [
          {
            id: BUS,
            name: 'Bus 1',
            registrationNumber: 'KJA 1',
            seatingCapacity: 30,
            status: 'IN_SERVICE',
          },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const [warden, plain] = seeded.teachers.map((t: any) => t.token as string);
    const fleet = seeded.staff[0].token as string;
    const gql = (doc: DocumentNode, variables: Record<string, unknown>, as = admin) =>
      s.client.gql(print(doc), variables, as);
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    const refusal = async (doc: DocumentNode, variables: Record<string, unknown>, as = admin) => {
      const answer = await gql(doc, variables, as);
      expect(answer.data ? Object.values(answer.data)[0] : null).toBeNull();
      return answer.errors?.[0]?.message;
    };
    const pulled = async (operation: string) =>
      (await pullAll(s.client, operation, admin, { id: seeded.school.id, type: 'admin' })).items;
    return {
      gql,
      ok,
      refusal,
      pulled,
      admin,
      warden,
      plain,
      fleet,
      schoolId: seeded.school.id as string,
      fleetId: seeded.staff[0].id as string,
      wardenId: seeded.teachers[0].id as string,
    };
  }

  it('creates wards and rooms with their defaults and counts them in the reads', async () => {
    const { ok, pulled, schoolId, warden } = await school();
    const ward = await ok(
      H.CREATE_WARD,
      { input: { school: schoolId, name: ' Obi House ', description: '' } },
      warden,
    );
    expect(ward).toMatchObject({ name: 'Obi House', sex: 'MIXED', status: 'ACTIVE' });
    const room = await ok(H.CREATE_ROOM, {
      input: { school: schoolId, ward: ward.id, roomNumber: '1', floor: '' },
    });
    expect(room).toMatchObject({ roomNumber: '1', capacity: 4, status: 'AVAILABLE' });
    const rooms = await pulled('GetRoomChanges');
    expect(rooms.find((r: any) => r.id === room.id)).toMatchObject({ ward: { id: ward.id } });
    const wards = await ok(H.HOSTEL_WARDS, { input: { school: schoolId, limit: 100 } }, warden);
    expect(wards.items.map((w: any) => [w.name, w.totalCapacity, w.currentOccupancy])).toEqual([
      ['Amina House', 3, 1],
      ['Obi House', 4, 0],
    ]);
  });

  it('refuses what the pages only hide', async () => {
    const { refusal, schoolId } = await school();
    const cases: [string, DocumentNode, Record<string, unknown>, string][] = [
      ['a blank ward', H.CREATE_WARD, { input: { name: '  ' } }, "Enter the ward's name."],
      [
        'a room without beds',
        H.CREATE_ROOM,
        { input: { ward: WARD, roomNumber: '3', capacity: 0 } },
        'The number of beds must be a whole number from 1 to 500.',
      ],
      [
        'a room number taken in the ward',
        H.CREATE_ROOM,
        { input: { ward: WARD, roomNumber: '2' } },
        'This ward already has a room 2.',
      ],
      [
        'a bed in a full room',
        H.ALLOCATE_ROOM,
        { input: { school: schoolId, room: FULL_ROOM, student: ADA } },
        'Room 10 is full: every bed is taken.',
      ],
      [
        'a second bed for a student',
        H.ALLOCATE_ROOM,
        { input: { school: schoolId, room: ROOM, student: BEN } },
        'This student already has a bed in room 10. Vacate it first.',
      ],
      [
        'a record id of nobody',
        H.ALLOCATE_ROOM,
        { input: { school: schoolId, room: ROOM, student: 'JS2-001' } },
        'No student of this school has that record ID.',
      ],
      [
        'a room edited to no beds',
        H.UPDATE_ROOM,
        { input: { id: FULL_ROOM, capacity: 0 } },
        'The number of beds must be a whole number from 1 to 500.',
      ],
    ];
    for (const [what, doc, variables, message] of cases)
      expect(await refusal(doc, variables), what).toBe(message);
  });

  it('allocates and vacates a bed, each change reaching the pull', async () => {
    const { ok, refusal, pulled, schoolId, warden } = await school();
    const given = await ok(
      H.ALLOCATE_ROOM,
      { input: { school: schoolId, room: ROOM, student: ADA } },
      warden,
    );
    expect(given).toMatchObject({
      status: 'ACTIVE',
      student: { id: ADA, firstName: 'Ada', lastName: 'Obi' },
    });
    const listed = await ok(
      H.HOSTEL_ALLOCATIONS,
      { input: { school: schoolId, ward: WARD, status: 'ACTIVE', limit: 500 } },
      warden,
    );
    expect(listed.items.map((a: any) => [a.room.roomNumber, a.student.studentId])).toEqual([
      ['10', 'JS2-002'],
      ['2', 'JS2-001'],
    ]);
    const rooms = await ok(H.HOSTEL_ROOMS, { input: { school: schoolId, ward: WARD } }, warden);
    expect(rooms.items.map((r: any) => [r.roomNumber, r.currentOccupancy])).toEqual([
      ['2', 1],
      ['10', 1],
    ]);
    const vacated = await ok(H.VACATE_ROOM, { input: { id: given.id } });
    expect(vacated.status).toBe('VACATED');
    expect(Date.parse(vacated.dateVacated)).not.toBeNaN();
    expect(await refusal(H.VACATE_ROOM, { input: { id: given.id } })).toBe(
      'This student has already left the room.',
    );
    const pulledRows = await pulled('GetRoomAllocationChanges');
    expect(pulledRows.find((a: any) => a.id === given.id)).toMatchObject({
      status: 'VACATED',
      room: { id: ROOM },
      ward: { id: WARD },
      student: { id: ADA },
    });
  });

  it('keeps the hostel and transport to those who hold the permission', async () => {
    const { gql, plain, warden, fleet, schoolId } = await school();
    for (const [doc, variables, as] of [
      [H.HOSTEL_WARDS, { input: { school: schoolId } }, plain],
      [H.CREATE_WARD, { input: { name: 'X' } }, fleet],
      [T.SCHOOL_VEHICLES, {}, warden],
      [T.CREATE_TRANSPORTATION, { input: { registrationNumber: 'A', seatingCapacity: 2 } }, plain],
    ] as const)
      expect(codeOf(await gql(doc, variables, as))).toBe('FORBIDDEN');
  });

  it('counts the hostel for its figures: duties today and activities to come', async () => {
    const { ok, schoolId, wardenId } = await school();
    const today = new Date().toISOString().slice(0, 10);
    await s.client.control('POST', '/seed', {
      schoolId,
      records: {
        duty_rosters: [
          { ward: WARD, staff: wardenId, date: today, status: 'SCHEDULED' },
          { ward: WARD, staff: wardenId, date: '2020-01-01', status: 'SCHEDULED' },
        ],
        activity_schedules: [
          { ward: WARD, title: 'Prep', date: '2999-01-01', status: 'SCHEDULED' },
          { ward: WARD, title: 'Old', date: '2020-01-01', status: 'SCHEDULED' },
        ],
        maintenance_logs: [{ ref: { model: 'Room', id: ROOM }, issue: 'Leak', status: 'PENDING' }],
      },
    });
    expect(await ok(H.GET_HOSTEL_STATS, { schoolId })).toEqual({
      totalWards: 1,
      totalRooms: 2,
      totalCapacity: 3,
      currentOccupancy: 1,
      occupancyRate: 33.3,
      openMaintenanceCount: 1,
      upcomingActivities: 1,
      scheduledDutiesToday: 1,
    });
  });

  // Auckland is on 5 March at 12:30 UTC on the 4th; Los Angeles on 4 March at 03:00 UTC on the
  // 5th. A duty on the 5th is today's only in the first; an activity on the 4th is still to come
  // only in the other.
  it.each([
    ['Pacific/Auckland', '2026-03-04T12:30:00Z', 1, 0],
    ['America/Los_Angeles', '2026-03-05T03:00:00Z', 0, 1],
  ])(
    'a school in %s at %s counts %i duties today and %i activities to come',
    async (zone, at, duties, upcoming) => {
      const { ok, schoolId, wardenId } = await school();
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, at);
      await s.client.control('POST', '/seed', {
        schoolId,
        records: {
          duty_rosters: [{ ward: WARD, staff: wardenId, date: '2026-03-05', status: 'SCHEDULED' }],
          activity_schedules: [
            { ward: WARD, title: 'Prep', date: '2026-03-04', status: 'SCHEDULED' },
          ],
        },
      });
      expect(await ok(H.GET_HOSTEL_STATS, { schoolId })).toMatchObject({
        scheduledDutiesToday: duties,
        upcomingActivities: upcoming,
      });
    },
  );

  it('keeps vehicles with plates in capitals, one vehicle per plate', async () => {
    const { ok, refusal, pulled, schoolId, fleet } = await school();
    const made = await ok(
      T.CREATE_TRANSPORTATION,
      {
        input: {
          school: schoolId,
          name: 'Bus 2',
          registrationNumber: ' kja 123 ab ',
          seatingCapacity: 14,
          lastInspectionDate: '2025-02-03T00:00:00.000Z',
          odometerReading: null,
        },
      },
      fleet,
    );
    expect(made).toMatchObject({
      registrationNumber: 'KJA 123 AB',
      seatingCapacity: 14,
      status: 'AVAILABLE',
      lastInspectionDate: '2025-02-03T00:00:00.000Z',
      odometerReading: null,
    });
    expect(
      await refusal(T.CREATE_TRANSPORTATION, {
        input: { registrationNumber: 'KJA 123 ab', seatingCapacity: 3 },
      }),
    ).toBe('There is already a vehicle with the registration KJA 123 AB.');
    expect(
      await refusal(T.UPDATE_TRANSPORTATION, { input: { id: made.id, seatingCapacity: 0 } }),
    ).toBe('Seats must be a whole number from 1 to 1000.');
    const vehicles = await ok(T.SCHOOL_VEHICLES, {}, fleet);
    expect(vehicles.map((v: any) => v.name)).toEqual(['Bus 1', 'Bus 2']);
    expect(
      (await pulled('GetTransportationChanges')).map((v: any) => v.registrationNumber),
    ).toEqual(expect.arrayContaining(['KJA 1', 'KJA 123 AB']));
  });

  it('assigns staff, ends the assignment, and ends them all when the vehicle goes', async () => {
    const { ok, refusal, pulled, schoolId, fleet, fleetId } = await school();
    const given = await ok(
      T.CREATE_VEHICLE_ASSIGNMENT,
      { input: { school: schoolId, vehicle: BUS, staff: fleetId, role: 'DRIVER' } },
      fleet,
    );
    expect(given).toMatchObject({
      role: 'DRIVER',
      status: 'ACTIVE',
      staff: { id: fleetId, firstName: 'Femi', lastName: 'Ola' },
    });
    expect(
      await refusal(T.CREATE_VEHICLE_ASSIGNMENT, {
        input: { school: schoolId, vehicle: BUS, staff: fleetId, role: 'CONDUCTOR' },
      }),
    ).toBe('This staff member is already assigned to this vehicle.');
    expect(
      await refusal(T.CREATE_VEHICLE_ASSIGNMENT, {
        input: { school: schoolId, vehicle: BUS, staff: ADA },
      }),
    ).toBe('Choose a member of staff of this school.');
    const listed = await ok(T.VEHICLE_ASSIGNMENTS, {
      input: { school: schoolId, status: 'ACTIVE', limit: 300 },
    });
    expect(listed.items).toEqual([
      expect.objectContaining({ vehicle: { id: BUS, name: 'Bus 1' }, role: 'DRIVER' }),
    ]);
    const ended = await ok(T.END_VEHICLE_ASSIGNMENT, { id: given.id });
    expect(ended.status).toBe('ENDED');
    const again = await ok(T.CREATE_VEHICLE_ASSIGNMENT, {
      input: { school: schoolId, vehicle: BUS, staff: fleetId },
    });
    expect(await ok(T.DELETE_TRANSPORTATION, { id: BUS })).toEqual({
      success: true,
      message: 'Vehicle deleted',
    });
    const assignments = await pulled('GetVehicleAssignmentChanges');
    expect(assignments.find((a: any) => a.id === again.id)?.status).toBe('ENDED');
    // A first pull leaves removed records out.
    const vehicles = await pulled('GetTransportationChanges');
    expect(vehicles.map((v: any) => v.id)).not.toContain(BUS);
  });

  it('counts the fleet, and trips and movements seeded as the drivers send them reach the pull', async () => {
    const { ok, pulled, schoolId } = await school();
    const now = Date.now();
    const at = (msAgo: number) => new Date(now - msAgo).toISOString();
    await s.client.control('POST', '/seed', {
      schoolId,
      records: {
        trip_sessions: [
          { vehicle: BUS, driver: BUS, startTime: at(3_600_000), status: 'IN_PROGRESS' },
          {
            vehicle: BUS,
            startTime: at(86_400_000),
            status: 'COMPLETED',
            startOdometer: 100,
            endOdometer: 90,
            fuelUsed: 4,
          },
          {
            vehicle: BUS,
            startTime: at(2 * 86_400_000),
            status: 'COMPLETED',
            startOdometer: 100,
            endOdometer: 130,
            fuelUsed: 6,
          },
        ],
        vehicle_movements: [
          {
            vehicle: BUS,
            event: 'POSITION',
            timestamp: at(60_000),
            location: { latitude: 6.5, longitude: 3.4, description: 'Ikeja' },
          },
        ],
      },
    });
    expect(await ok(T.GET_TRANSPORT_STATS, { schoolId })).toEqual({
      totalVehicles: 1,
      availableVehicles: 0,
      inServiceVehicles: 1,
      underMaintenanceVehicles: 0,
      activeTrips: 1,
      completedTripsInRange: 2,
      totalFuelUsedInRange: 10,
      totalDistanceInRange: 30,
    });
    expect(await pulled('GetVehicleMovementChanges')).toEqual([
      expect.objectContaining({
        vehicle: { id: BUS },
        event: 'POSITION',
        location: { latitude: 6.5, longitude: 3.4, description: 'Ikeja' },
      }),
    ]);
    expect((await pulled('GetTripSessionChanges')).map((t: any) => t.status).sort()).toEqual([
      'COMPLETED',
      'COMPLETED',
      'IN_PROGRESS',
    ]);
  });
});
