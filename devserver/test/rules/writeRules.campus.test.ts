/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The campus and community stores: each write a screen may not make is refused alike by the
// operation and by the sync push of the same change, and the same change within the rules is
// taken by both.
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as A from '../../../web/src/features/facilities/api/assetDocuments.js';
import * as W from '../../../web/src/features/community/api/awardDocuments.js';
import * as C from '../../../web/src/features/community/api/communityDocuments.js';
import * as H from '../../../web/src/features/facilities/api/hostelDocuments.js';
import * as L from '../../../web/src/features/facilities/api/libraryDocuments.js';
import * as T from '../../../web/src/features/facilities/api/transportDocuments.js';
import { useServer, type GqlAnswer } from '../support/harness.js';
import { changeId, pullAll, push, type SyncResult } from '../support/syncHelpers.js';
import { expectBothAccepted, expectBothRefused, expectPushRefused } from './writeRuleCases.js';

const SESSION = '5e0000000000000000000001';
const TERM = '7e0000000000000000000001';
const ADA = 'b00000000000000000000001';
const BOLA = 'b00000000000000000000002';
const CHIDI = 'b00000000000000000000003';
const NOBODY = 'ffffffffffffffffffffffff';
const student = (id: string) => ({ id, model: 'Student' });

/** A write offered to both paths: the operation's answer and the push of the same change. */
interface BothPaths {
  operation: () => Promise<GqlAnswer>;
  pushed: () => Promise<SyncResult>;
}

interface Row {
  what: string;
  build: (w: World) => Promise<BothPaths>;
  message: string | RegExp;
}

type World = Awaited<ReturnType<ReturnType<typeof worldOf>>>;

function worldOf(s: ReturnType<typeof useServer>) {
  return async () => {
    const seeded = (await s.client.seed({
      teachers: [{ email: 'tola@school.test', firstName: 'Tola', lastName: 'Ade' }],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
        terms: [{ id: TERM, name: 'First Term', session: SESSION }],
        students: [
          { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' },
          { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2' },
          { id: CHIDI, firstName: 'Chidi', lastName: 'Eze', studentId: 'S3' },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const schoolId = seeded.school.id as string;
    const teacherId = seeded.teachers[0].id as string;
    const auth = { id: schoolId, type: 'admin' };
    const gql = (doc: DocumentNode, variables: Record<string, unknown>) =>
      s.client.gql(print(doc), variables, admin);
    /** The operation's record, for the writes a case is built on. */
    const ok = async (doc: DocumentNode, variables: Record<string, unknown>) => {
      const answer = await gql(doc, variables);
      expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
      return Object.values(answer.data as any)[0] as any;
    };
    const sync = (operation: string, store: string, change: Record<string, unknown>) =>
      push(s.client, operation, admin, auth, store, [{ changeId: changeId(), ...change }]);
    const update = (operation: string, store: string, id: string, data: Record<string, unknown>) =>
      sync(operation, store, { operation: 'update', id, data });
    const create = (operation: string, store: string, data: Record<string, unknown>) =>
      sync(operation, store, { operation: 'create', tempId: `local_${changeId()}`, data });
    const pulled = async (operation: string) =>
      (await pullAll(s.client, operation, admin, auth)).items;
    return { gql, ok, update, create, sync, pulled, schoolId, teacherId };
  };
}

function table(title: string, rows: Row[], world: () => ReturnType<ReturnType<typeof worldOf>>) {
  describe(title, () => {
    it.each(rows.map((r) => [r.what, r] as const))('refuses %s on both paths', async (_, row) => {
      const paths = await row.build(await world());
      expectBothRefused(await paths.operation(), await paths.pushed(), row.message);
    });
  });
}

// ---- hostel ----------------------------------------------------------------------------------

/** A ward with room 2 of two beds, both taken by Ada and Bola. */
async function fullRoom(w: World) {
  const ward = await w.ok(H.CREATE_WARD, { input: { name: 'Amina House', sex: 'FEMALE' } });
  const room = await w.ok(H.CREATE_ROOM, {
    input: { ward: ward.id, roomNumber: '2', capacity: 2 },
  });
  const beds = [];
  for (const who of [ADA, BOLA])
    beds.push(await w.ok(H.ALLOCATE_ROOM, { input: { room: room.id, student: who } }));
  return { ward: ward.id as string, room: room.id as string, beds: beds.map((b) => b.id) };
}

describe('write rules of the campus and community stores', () => {
  const s = useServer();
  const world = worldOf(s);

  table(
    'hostel',
    [
      {
        what: 'fewer beds than students sleeping in the room',
        message: "2 students sleep in this room, so it can't have fewer beds than that.",
        build: async (w) => {
          const { room } = await fullRoom(w);
          return {
            operation: () => w.gql(H.UPDATE_ROOM, { input: { id: room, capacity: 1 } }),
            pushed: () => w.update('SyncRoom', 'rooms', room, { capacity: '1' }),
          };
        },
      },
      {
        what: 'a number the ward already has',
        message: 'This ward already has a room 2.',
        build: async (w) => {
          const { ward } = await fullRoom(w);
          const other = await w.ok(H.CREATE_ROOM, { input: { ward, roomNumber: '3' } });
          return {
            operation: () => w.gql(H.UPDATE_ROOM, { input: { id: other.id, roomNumber: '2' } }),
            pushed: () => w.update('SyncRoom', 'rooms', other.id, { roomNumber: '2' }),
          };
        },
      },
      {
        what: 'beds that are not a whole number',
        message: 'The number of beds must be a whole number from 1 to 500.',
        build: async (w) => {
          const { room } = await fullRoom(w);
          return {
            operation: () => w.gql(H.UPDATE_ROOM, { input: { id: room, capacity: 0 } }),
            pushed: () => w.update('SyncRoom', 'rooms', room, { capacity: 'abc' }),
          };
        },
      },
      {
        what: 'a bed in a full room',
        message: 'Room 2 is full: every bed is taken.',
        build: async (w) => {
          const { room, ward } = await fullRoom(w);
          return {
            operation: () => w.gql(H.ALLOCATE_ROOM, { input: { room, student: CHIDI } }),
            pushed: () =>
              w.create('SyncRoomAllocation', 'room_allocations', {
                room,
                ward,
                student: CHIDI,
                status: 'ACTIVE',
              }),
          };
        },
      },
      {
        what: 'a second bed for a student',
        message: 'This student already has a bed in room 2. Vacate it first.',
        build: async (w) => {
          const { ward } = await fullRoom(w);
          const other = await w.ok(H.CREATE_ROOM, { input: { ward, roomNumber: '3' } });
          return {
            operation: () => w.gql(H.ALLOCATE_ROOM, { input: { room: other.id, student: ADA } }),
            pushed: () =>
              w.create('SyncRoomAllocation', 'room_allocations', {
                room: other.id,
                student: ADA,
              }),
          };
        },
      },
      {
        what: 'a change to a bed already vacated',
        message: 'This student has already left the room.',
        build: async (w) => {
          const { beds } = await fullRoom(w);
          await w.ok(H.VACATE_ROOM, { input: { id: beds[0] } });
          return {
            operation: () => w.gql(H.VACATE_ROOM, { input: { id: beds[0] } }),
            pushed: () =>
              w.update('SyncRoomAllocation', 'room_allocations', beds[0], { status: 'ACTIVE' }),
          };
        },
      },
    ],
    world,
  );

  it('takes a room edit within the rules on both paths, and an offline copy carrying its own number', async () => {
    const w = await world();
    const { room } = await fullRoom(w);
    expectBothAccepted(
      await w.gql(H.UPDATE_ROOM, { input: { id: room, capacity: 3 } }),
      await w.update('SyncRoom', 'rooms', room, { capacity: 4, roomNumber: '2', images: ['a'] }),
    );
    const [stored] = await w.pulled('GetRoomChanges');
    expect(stored).toMatchObject({ capacity: 4, roomNumber: '2' });
  });

  it('refuses pushes no screen sends: removing an occupied room, moving a bed', async () => {
    // Rooms are never deleted and beds never moved by an operation: the push alone answers.
    const w = await world();
    const { room, beds, ward } = await fullRoom(w);
    expectPushRefused(
      await w.sync('SyncRoom', 'rooms', { operation: 'delete', id: room }),
      'Students sleep in this room. Vacate their beds first.',
    );
    const other = await w.ok(H.CREATE_ROOM, { input: { ward, roomNumber: '3' } });
    expectPushRefused(
      await w.update('SyncRoomAllocation', 'room_allocations', beds[0], { room: other.id }),
      'A bed is only ever vacated: vacate it and allocate another.',
    );
    const vacated = await w.update('SyncRoomAllocation', 'room_allocations', beds[1], {
      status: 'VACATED',
      dateVacated: new Date().toISOString(),
    });
    expect(vacated.conflicts).toEqual([]);
  });

  // ---- transport -----------------------------------------------------------------------------

  /** A bus with Tola on it as driver. */
  async function fleet(w: World) {
    const bus = await w.ok(T.CREATE_TRANSPORTATION, {
      input: { name: 'Bus 1', registrationNumber: 'KJA 1', seatingCapacity: 30 },
    });
    const van = await w.ok(T.CREATE_TRANSPORTATION, {
      input: { name: 'Van', registrationNumber: 'KJA 2', seatingCapacity: 12 },
    });
    const driver = await w.ok(T.CREATE_VEHICLE_ASSIGNMENT, {
      input: { vehicle: bus.id, staff: w.teacherId, role: 'DRIVER' },
    });
    return { bus: bus.id as string, van: van.id as string, driver: driver.id as string };
  }

  table(
    'transport',
    [
      {
        what: "another vehicle's registration, in any case",
        message: 'There is already a vehicle with the registration KJA 1.',
        build: async (w) => {
          const { van } = await fleet(w);
          return {
            operation: () =>
              w.gql(T.UPDATE_TRANSPORTATION, { input: { id: van, registrationNumber: 'kja 1' } }),
            pushed: () =>
              w.update('SyncTransportation', 'transportation', van, {
                registrationNumber: ' kja 1 ',
              }),
          };
        },
      },
      {
        what: 'seats that are not a whole number',
        message: 'Seats must be a whole number from 1 to 1000.',
        build: async (w) => {
          const { bus } = await fleet(w);
          return {
            operation: () =>
              w.gql(T.UPDATE_TRANSPORTATION, { input: { id: bus, seatingCapacity: 5000 } }),
            pushed: () =>
              w.update('SyncTransportation', 'transportation', bus, { seatingCapacity: 'abc' }),
          };
        },
      },
      {
        what: 'the same member of staff on the same vehicle twice',
        message: 'This staff member is already assigned to this vehicle.',
        build: async (w) => {
          const { bus } = await fleet(w);
          return {
            operation: () =>
              w.gql(T.CREATE_VEHICLE_ASSIGNMENT, { input: { vehicle: bus, staff: w.teacherId } }),
            pushed: () =>
              w.create('SyncVehicleAssignment', 'vehicle_assignments', {
                vehicle: bus,
                staff: w.teacherId,
                role: 'CONDUCTOR',
                status: 'ACTIVE',
              }),
          };
        },
      },
      {
        what: 'a change to an assignment already ended',
        message: 'This staff member is no longer on the vehicle.',
        build: async (w) => {
          const { driver } = await fleet(w);
          await w.ok(T.END_VEHICLE_ASSIGNMENT, { id: driver });
          return {
            operation: () => w.gql(T.END_VEHICLE_ASSIGNMENT, { id: driver }),
            pushed: () =>
              w.update('SyncVehicleAssignment', 'vehicle_assignments', driver, {
                status: 'ACTIVE',
              }),
          };
        },
      },
    ],
    world,
  );

  it('takes a vehicle edit within the rules on both paths, its own registration resent', async () => {
    const w = await world();
    const { bus, van } = await fleet(w);
    expectBothAccepted(
      await w.gql(T.UPDATE_TRANSPORTATION, { input: { id: bus, seatingCapacity: 40 } }),
      await w.update('SyncTransportation', 'transportation', van, {
        registrationNumber: 'KJA 2',
        seatingCapacity: '14',
        status: 'IN_SERVICE',
      }),
    );
  });

  // ---- facilities, equipment, maintenance, library ---------------------------------------------

  table(
    'assets',
    [
      {
        what: "another facility's name, in any case",
        message: 'There is already a facility called "main hall".',
        build: async (w) => {
          await w.ok(A.CREATE_FACILITY, { input: { name: 'Main Hall' } });
          const lab = await w.ok(A.CREATE_FACILITY, { input: { name: 'Lab' } });
          return {
            operation: () =>
              w.gql(A.UPDATE_FACILITY_PROFILE, { input: { id: lab.id, name: 'main hall' } }),
            pushed: () => w.update('SyncFacility', 'facilities', lab.id, { name: ' main hall' }),
          };
        },
      },
      {
        what: 'a new facility under a name already taken',
        message: 'There is already a facility called "Main Hall".',
        build: async (w) => {
          await w.ok(A.CREATE_FACILITY, { input: { name: 'Main Hall' } });
          return {
            operation: () => w.gql(A.CREATE_FACILITY, { input: { name: 'Main Hall' } }),
            pushed: () => w.create('SyncFacility', 'facilities', { name: 'Main Hall' }),
          };
        },
      },
      {
        what: 'a negative quantity of equipment',
        message: 'The quantity must be a whole number from 0.',
        build: async (w) => {
          const item = await w.ok(A.CREATE_EQUIPMENT_ITEM, { input: { name: 'Microscope' } });
          return {
            operation: () =>
              w.gql(A.UPDATE_EQUIPMENT_ITEM, { input: { id: item.id, quantity: -5 } }),
            pushed: () => w.update('SyncEquipment', 'equipment', item.id, { quantity: 'abc' }),
          };
        },
      },
      {
        what: 'a unit status the school does not use',
        message: 'The status must be one of AVAILABLE, IN_USE, UNDER_MAINTENANCE.',
        build: async (w) => {
          const item = await w.ok(A.CREATE_EQUIPMENT_ITEM, { input: { name: 'Microscope' } });
          const unit = await w.ok(A.CREATE_EQUIPMENT_UNIT_ITEM, {
            input: { parent: item.id, label: 'M1' },
          });
          return {
            operation: () =>
              w.gql(A.UPDATE_EQUIPMENT_UNIT_ITEM, { input: { id: unit.id, status: 'STOLEN' } }),
            pushed: () =>
              w.update('SyncEquipmentUnit', 'equipment_units', unit.id, { status: 'STOLEN' }),
          };
        },
      },
      {
        what: 'a maintenance log status the school does not use',
        message: 'The status must be one of PENDING, IN_PROGRESS, RESOLVED.',
        build: async (w) => {
          const hall = await w.ok(A.CREATE_FACILITY, { input: { name: 'Main Hall' } });
          const log = await w.ok(A.CREATE_MAINTENANCE_LOG, {
            input: { ref: { model: 'Facility', id: hall.id }, issue: 'Roof leaks' },
          });
          return {
            operation: () =>
              w.gql(A.UPDATE_MAINTENANCE_LOG, { input: { id: log.id, status: 'OPEN' } }),
            pushed: () =>
              w.update('SyncMaintenanceLog', 'maintenance_logs', log.id, { status: 'OPEN' }),
          };
        },
      },
      {
        what: 'a maintenance log about an item the school does not have',
        message: 'Facility not found.',
        build: async (w) => {
          const hall = await w.ok(A.CREATE_FACILITY, { input: { name: 'Main Hall' } });
          const log = await w.ok(A.CREATE_MAINTENANCE_LOG, {
            input: { ref: { model: 'Facility', id: hall.id }, issue: 'Roof leaks' },
          });
          const ref = { model: 'Facility', id: NOBODY };
          return {
            operation: () => w.gql(A.UPDATE_MAINTENANCE_LOG, { input: { id: log.id, ref } }),
            pushed: () => w.update('SyncMaintenanceLog', 'maintenance_logs', log.id, { ref }),
          };
        },
      },
      {
        what: 'a book without a title',
        message: "Enter the book's title.",
        build: async (w) => {
          const book = await w.ok(L.CREATE_LIBRARY, { input: { title: 'Things Fall Apart' } });
          return {
            operation: () => w.gql(L.UPDATE_LIBRARY, { input: { id: book.id, title: '  ' } }),
            pushed: () => w.update('SyncLibrary', 'library_books', book.id, { title: '' }),
          };
        },
      },
    ],
    world,
  );

  it('takes asset edits within the rules on both paths', async () => {
    const w = await world();
    const hall = await w.ok(A.CREATE_FACILITY, { input: { name: 'Main Hall' } });
    const lab = await w.ok(A.CREATE_FACILITY, { input: { name: 'Lab' } });
    expectBothAccepted(
      await w.gql(A.UPDATE_FACILITY_PROFILE, { input: { id: hall.id, capacity: 300 } }),
      // The whole record, its own name included, as an offline edit sends it.
      await w.update('SyncFacility', 'facilities', lab.id, { name: 'Lab', capacity: '24' }),
    );
    // This computer's copy keeps flags as 1 and 0: a facility closed offline arrives so.
    expectBothAccepted(
      await w.gql(A.UPDATE_FACILITY_PROFILE, { input: { id: hall.id, isAvailable: false } }),
      await w.update('SyncFacility', 'facilities', lab.id, {
        name: 'Lab',
        status: 'CLOSE',
        isAvailable: 0,
        shared: 1,
      }),
    );
    const log = await w.ok(A.CREATE_MAINTENANCE_LOG, {
      input: { ref: { model: 'Facility', id: hall.id }, issue: 'Roof leaks' },
    });
    expectBothAccepted(
      await w.gql(A.UPDATE_MAINTENANCE_LOG, { input: { id: log.id, status: 'IN_PROGRESS' } }),
      await w.update('SyncMaintenanceLog', 'maintenance_logs', log.id, {
        status: 'RESOLVED',
        issue: 'Roof leaks',
        ref: { id: hall.id, model: 'Facility' },
      }),
    );
  });

  // ---- awards and vote sessions --------------------------------------------------------------

  const awardInput = (title: string) => ({
    title,
    description: 'Top of the class',
    category: 'Academic',
    applicableTo: ['STUDENT'],
  });

  /** An open vote among the three students. */
  const openVote = (w: World) =>
    w.ok(W.CREATE_VOTE_SESSION, {
      input: {
        title: 'Head Girl',
        applicableTo: ['STUDENT'],
        session: SESSION,
        term: TERM,
        duration: { start: '2025-01-01T08:00:00.000Z', end: null },
        nominees: [ADA, BOLA, CHIDI].map((id) => ({ nominee: student(id) })),
      },
    });

  table(
    'awards and votes',
    [
      {
        what: "another award's title",
        message: 'An award with this title already exists.',
        build: async (w) => {
          await w.ok(W.CREATE_AWARD, { input: awardInput('Best in Maths') });
          const other = await w.ok(W.CREATE_AWARD, { input: awardInput('Neatest') });
          return {
            operation: () =>
              w.gql(W.UPDATE_AWARD, { input: { id: other.id, title: 'Best in Maths' } }),
            pushed: () => w.update('SyncAward', 'awards', other.id, { title: 'Best in Maths' }),
          };
        },
      },
      {
        what: 'an award for roles that do not exist',
        message: /^applicableTo must hold only /,
        build: async (w) => {
          const award = await w.ok(W.CREATE_AWARD, { input: awardInput('Neatest') });
          return {
            operation: () =>
              w.gql(W.UPDATE_AWARD, { input: { id: award.id, applicableTo: ['PRINCIPAL'] } }),
            pushed: () =>
              w.update('SyncAward', 'awards', award.id, { applicableTo: ['PRINCIPAL'] }),
          };
        },
      },
      {
        what: 'an award given that the school does not have',
        message: 'Award not found.',
        build: async (w) => ({
          operation: () =>
            w.gql(W.CREATE_AWARD_ASSIGNMENT, {
              input: { award: NOBODY, awardee: student(ADA), session: SESSION },
            }),
          pushed: () =>
            w.create('SyncAwardAssignment', 'award_assignments', {
              award: NOBODY,
              awardee: student(ADA),
              session: SESSION,
            }),
        }),
      },
      {
        what: 'a change to a concluded vote',
        message: 'This vote session is no longer open.',
        build: async (w) => {
          const vote = await openVote(w);
          await w.ok(W.CONCLUDE_VOTE_SESSION, { input: { id: vote.id, winner: student(ADA) } });
          return {
            operation: () =>
              w.gql(W.UPDATE_VOTE_SESSION, { input: { id: vote.id, status: 'CANCELLED' } }),
            pushed: () =>
              w.update('SyncVoteSession', 'vote_sessions', vote.id, { title: 'Head Boy' }),
          };
        },
      },
      {
        what: 'a ballot of one',
        message: 'A ballot needs at least 2 nominees.',
        build: async (w) => {
          const ballot = {
            title: 'Captain',
            applicableTo: ['STUDENT'],
            session: SESSION,
            duration: { start: '2025-01-01T08:00:00.000Z' },
            nominees: [{ nominee: student(ADA) }],
          };
          return {
            operation: () => w.gql(W.CREATE_VOTE_SESSION, { input: ballot }),
            pushed: () => w.create('SyncVoteSession', 'vote_sessions', ballot),
          };
        },
      },
    ],
    world,
  );

  it('takes an offline conclusion and disqualification, never a count above the ballots or a disqualified winner', async () => {
    // Votes are cast by the voters' apps: no operation sets a count, so the push alone answers.
    const w = await world();
    const vote = await openVote(w);
    await s.client.control('POST', '/vote', { voteSessionId: vote.id, nominee: student(BOLA) });
    const [stored] = await w.pulled('GetVoteSessionChanges');
    const nominees = stored.nominees as any[];
    const forged = nominees.map((n) => (n.nominee.id === ADA ? { ...n, voteCount: 9 } : n));
    expectPushRefused(
      await w.update('SyncVoteSession', 'vote_sessions', vote.id, { nominees: forged }),
      'Votes are counted from the ballots cast.',
    );
    const cheat = nominees.map((n) =>
      n.nominee.id === CHIDI ? { ...n, isDisqualified: true, isSelected: true } : n,
    );
    expectPushRefused(
      await w.update('SyncVoteSession', 'vote_sessions', vote.id, {
        status: 'CONCLUDED',
        nominees: cheat,
      }),
      'A disqualified nominee cannot win.',
    );
    const fair = nominees.map((n) => ({
      ...n,
      isDisqualified: n.nominee.id === CHIDI,
      isSelected: n.nominee.id === BOLA,
    }));
    const concluded = await w.update('SyncVoteSession', 'vote_sessions', vote.id, {
      ...stored,
      status: 'CONCLUDED',
      nominees: fair,
    });
    expect(concluded.conflicts).toEqual([]);
    const [after] = await w.pulled('GetVoteSessionChanges');
    expect(after.status).toBe('CONCLUDED');
  });

  it('takes award edits and holdings within the rules on both paths', async () => {
    const w = await world();
    const award = await w.ok(W.CREATE_AWARD, { input: awardInput('Neatest') });
    const other = await w.ok(W.CREATE_AWARD, { input: awardInput('Kindest') });
    expectBothAccepted(
      await w.gql(W.UPDATE_AWARD, { input: { id: award.id, category: 'Conduct' } }),
      await w.update('SyncAward', 'awards', other.id, { title: 'Kindest', category: 'Conduct' }),
    );
    const holding = { award: award.id, awardee: student(ADA), session: SESSION, term: TERM };
    const given = await w.create('SyncAwardAssignment', 'award_assignments', holding);
    expect(given.conflicts).toEqual([]);
    // A holding is removed and given again, never edited: no operation edits one.
    expectPushRefused(
      await w.update('SyncAwardAssignment', 'award_assignments', given.idMappings[0].realId, {
        awardee: student(BOLA),
      }),
      'An award holding is not edited: remove it and assign the award again.',
    );
  });

  // ---- clubs, policies, announcements --------------------------------------------------------

  table(
    'community',
    [
      {
        what: 'club dues below nothing',
        message: 'The dues amount must be a number of 0 or more.',
        build: async (w) => {
          const club = await w.ok(C.CREATE_CLUB, { input: { name: 'Chess' } });
          return {
            operation: () => w.gql(C.UPDATE_CLUB, { input: { id: club.id, duesAmount: -5000 } }),
            pushed: () => w.update('SyncClub', 'clubs', club.id, { duesAmount: 'abc' }),
          };
        },
      },
      {
        what: 'a club advisor who is not a teacher of the school',
        message: 'Teacher not found.',
        build: async (w) => {
          const club = await w.ok(C.CREATE_CLUB, { input: { name: 'Chess' } });
          return {
            operation: () =>
              w.gql(C.UPDATE_CLUB, { input: { id: club.id, staffInCharge: NOBODY } }),
            pushed: () => w.update('SyncClub', 'clubs', club.id, { staffInCharge: NOBODY }),
          };
        },
      },
      {
        what: 'a policy under a category the school does not have',
        message: 'There is no category named "Finance".',
        build: async (w) => {
          await w.ok(C.ADD_POLICY_CATEGORY, { input: { name: 'Conduct' } });
          const policy = await w.ok(C.CREATE_POLICY, {
            input: { title: 'Uniform', category: 'Conduct', bodyHtml: '<p>Neat</p>' },
          });
          return {
            operation: () =>
              w.gql(C.UPDATE_POLICY, { input: { id: policy.id, category: 'Finance' } }),
            pushed: () => w.update('SyncPolicy', 'policies', policy.id, { category: 'Finance' }),
          };
        },
      },
      {
        what: 'an announcement reminder a month and more away',
        message: 'A reminder is a whole number of days from 1 to 30.',
        build: async (w) => {
          const note = await w.ok(C.CREATE_ANNOUNCEMENT, { input: { message: 'Sports day' } });
          return {
            operation: () =>
              w.gql(C.UPDATE_ANNOUNCEMENT, { input: { id: note.id, reminderDays: [40] } }),
            pushed: () =>
              w.update('SyncAnnouncement', 'announcements', note.id, { reminderDays: [40] }),
          };
        },
      },
      {
        what: 'an announcement emptied of its message',
        message: 'Enter the announcement message.',
        build: async (w) => {
          const note = await w.ok(C.CREATE_ANNOUNCEMENT, { input: { message: 'Sports day' } });
          return {
            operation: () => w.gql(C.UPDATE_ANNOUNCEMENT, { input: { id: note.id, message: ' ' } }),
            pushed: () => w.update('SyncAnnouncement', 'announcements', note.id, { message: '' }),
          };
        },
      },
    ],
    world,
  );

  it('takes community edits within the rules on both paths, and no roster past the club limit', async () => {
    const w = await world();
    const chess = await w.ok(C.CREATE_CLUB, { input: { name: 'Chess', maxMembers: 1 } });
    const drama = await w.ok(C.CREATE_CLUB, { input: { name: 'Drama' } });
    expectBothAccepted(
      await w.gql(C.UPDATE_CLUB, { input: { id: chess.id, duesAmount: 500 } }),
      await w.update('SyncClub', 'clubs', drama.id, { name: 'Drama', duesAmount: 250 }),
    );
    // Members join through the roster, which holds the limit; no operation writes a roster whole.
    const joined = (id: string) => ({ id, student: id, status: 'ACTIVE', duesByTerm: [] });
    expectPushRefused(
      await w.update('SyncClub', 'clubs', chess.id, { membership: [joined(ADA), joined(BOLA)] }),
      'This club is full (1 members).',
    );
    const note = await w.ok(C.CREATE_ANNOUNCEMENT, { input: { message: 'Sports day' } });
    expectBothAccepted(
      await w.gql(C.UPDATE_ANNOUNCEMENT, { input: { id: note.id, priority: 'HIGH' } }),
      await w.update('SyncAnnouncement', 'announcements', note.id, {
        message: 'Sports day',
        priority: 'URGENT',
        reminderDays: [1, 3],
      }),
    );
  });
});
