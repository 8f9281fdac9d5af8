import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import {
  oneOf,
  optionalText,
  pickSent,
  requiredText,
  textList,
  wholeFromOne,
} from './assetFields.js';
import {
  endPlacement,
  formEdit,
  liveRecords,
  placementPage,
  placementRule,
  type Ending,
  type PlacementList,
} from './placements.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool } from '../platform/guard.js';
import { refOf } from './maintenanceLogs.js';
import { pageOf } from '../platform/paging.js';
import { dayKeyOf, serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import type { App } from '../../appTypes.js';
import {
  enforce,
  refuseInput,
  type WriteRule,
  writeAttempt,
  readerCtx,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Boarding wards, their rooms and who sleeps in which bed. The pages only hide what cannot be
// done; the server is the one that refuses a bed in a full room or a second bed for a student.

const WARDS = 'wards';
const ROOMS = 'rooms';
const ALLOCATIONS = 'room_allocations';
const HOSTEL = ['MANAGE_HOSTEL'] as const;
const SEXES = ['MALE', 'FEMALE', 'MIXED'] as const;
const WARD_STATUSES = ['ACTIVE', 'CLOSED'] as const;
const ROOM_STATUSES = ['AVAILABLE', 'FULL', 'UNDER_MAINTENANCE', 'CLOSED'] as const;
const MAX_BEDS = 500;
/** The beds given, by ward, the earliest first. */
const BED_LIST: PlacementList = {
  store: ALLOCATIONS,
  type: 'RoomAllocation',
  place: 'ward',
  by: 'dateAllocated',
};

type Input = Record<string, unknown>;

/** Beds: a whole number from 1; a page sends 1 for what is not a number, the server refuses. */
const beds = (v: unknown) =>
  wholeFromOne(v, MAX_BEDS, `The number of beds must be a whole number from 1 to ${MAX_BEDS}.`);

const WARD_RULES = {
  name: (v: unknown) => requiredText(v, "Enter the ward's name."),
  sex: (v: unknown) => oneOf(v, SEXES, 'The occupancy'),
  description: (v: unknown) => optionalText(v, 'The description'),
  status: (v: unknown) => oneOf(v, WARD_STATUSES, 'The status'),
};

const ROOM_RULES = {
  roomNumber: (v: unknown) => requiredText(v, 'Enter the room number.'),
  floor: (v: unknown) => optionalText(v, 'The floor'),
  capacity: beds,
  sex: (v: unknown) => oneOf(v, SEXES, 'The occupancy'),
  status: (v: unknown) => oneOf(v, ROOM_STATUSES, 'The status'),
  notes: (v: unknown) => optionalText(v, 'The notes'),
  images: (v: unknown) => textList(v, 'The photos'),
};

const activeIn = (ctx: Pick<RequestCtx, 'app'>, school: string, room: string) =>
  liveRecords(ctx, ALLOCATIONS, school).filter(
    (a) => a.data.status === 'ACTIVE' && idOf(a.data.room) === room,
  );

function wardWithFigures(ctx: RequestCtx, school: string, ward: StoredRecord): RecordData {
  const rooms = liveRecords(ctx, ROOMS, school).filter((r) => idOf(r.data.ward) === ward.id);
  const occupancy = liveRecords(ctx, ALLOCATIONS, school).filter(
    (a) => a.data.status === 'ACTIVE' && idOf(a.data.ward) === ward.id,
  ).length;
  return {
    ...ward.data,
    __typename: 'Ward',
    totalRooms: rooms.length,
    totalCapacity: rooms.reduce((sum, r) => sum + (Number(r.data.capacity) || 0), 0),
    currentOccupancy: occupancy,
  };
}

function roomWithFigures(ctx: RequestCtx, school: string, room: StoredRecord): RecordData {
  return {
    ...room.data,
    __typename: 'Room',
    currentOccupancy: activeIn(ctx, school, room.id).length,
  };
}

const byNumber = (a: RecordData, b: RecordData) =>
  trimmedText(a.roomNumber).localeCompare(trimmedText(b.roomNumber), undefined, { numeric: true });

function createWard(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const fields = pickSent(input, WARD_RULES);
  const name = WARD_RULES.name(input.name);
  enforce(wardWriteRule, writeAttempt(ctx.app, claims, WARDS, 'create', null, { ...fields, name }));
  const saved = ctx.app.writer.create(WARDS, claims.school, {
    sex: 'MIXED',
    description: null,
    status: 'ACTIVE',
    warden: null,
    assistantWardens: [],
    ...fields,
    name,
  });
  ctx.app.writer.notify(claims.school, [WARDS]);
  return { ...saved.data, __typename: 'Ward' };
}

function updateWard(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const form = { store: WARDS, what: 'Ward', fields: WARD_RULES, rule: wardWriteRule };
  return { ...formEdit(ctx, claims, form, args).data, __typename: 'Ward' };
}

function numberTaken(
  app: App,
  school: string,
  ward: string,
  number: string,
  except: string | null,
) {
  const wanted = number.toLowerCase();
  return liveRecords({ app }, ROOMS, school).some(
    (r) =>
      r.id !== except &&
      idOf(r.data.ward) === ward &&
      trimmedText(r.data.roomNumber).toLowerCase() === wanted,
  );
}

/** A ward's fields as its form sends them. */
export const wardWriteRule: WriteRule = (attempt) =>
  attempt.action === 'delete'
    ? null
    : refusalOf(() => pickSent(writtenFields(attempt), WARD_RULES));

/**
 * A room's fields as its form sends them, in a ward of the school, numbered once in its ward,
 * never with fewer beds than students sleeping in it, and not removed while they do.
 */
export const roomWriteRule: WriteRule = (attempt) => {
  const { app, claims, before } = attempt;
  const occupied = attempt.id ? activeIn({ app }, claims.school, attempt.id).length : 0;
  if (attempt.action === 'delete')
    return occupied ? refuseInput('Students sleep in this room. Vacate their beds first.') : null;
  const changed = writtenFields(attempt);
  const bad = refusalOf(() => {
    pickSent(changed, ROOM_RULES);
    const ward = serverRef(changed.ward);
    if (ward) ownRecord(readerCtx(app), claims.school, WARDS, ward, 'Ward');
  });
  if (bad) return bad;
  const ward = idOf(changed.ward ?? before?.ward);
  const number = trimmedText(changed.roomNumber ?? before?.roomNumber);
  if ((changed.roomNumber !== undefined || changed.ward !== undefined) && ward && number) {
    if (numberTaken(app, claims.school, ward, number, attempt.id))
      return refuseInput(`This ward already has a room ${number}.`);
  }
  if (changed.capacity !== undefined && beds(changed.capacity) < occupied)
    return refuseInput(
      `${occupied} students sleep in this room, so it can't have fewer beds than that.`,
    );
  return null;
};

const BED_ENDING: Ending = {
  kept: ['room', 'ward', 'student', 'dateAllocated'],
  endedStatus: 'VACATED',
  alreadyEnded: 'This student has already left the room.',
  onlyEnded: 'A bed is only ever vacated: vacate it and allocate another.',
};

/**
 * A bed is given to a student of the school in a room with a bed free, one bed per student;
 * afterwards it is only ever vacated.
 */
export const roomAllocationWriteRule: WriteRule = placementRule(
  BED_ENDING,
  ({ app, claims }, changed) => {
    if (changed.status !== undefined && changed.status !== 'ACTIVE')
      return refuseInput('A new bed allocation is active.');
    const ctx = readerCtx(app);
    const studentId = serverRef(changed.student);
    const student = studentId ? app.records.get('students', studentId) : null;
    if (studentId && (!student || student.deleted || student.school !== claims.school))
      return refuseInput('No student of this school has that record ID.');
    const roomId = serverRef(changed.room);
    let room: StoredRecord | null = null;
    if (roomId) {
      const missing = refusalOf(
        () => (room = ownRecord(ctx, claims.school, ROOMS, roomId, 'Room')),
      );
      if (missing) return missing;
    }
    return room ? bedRefusal(app, claims.school, room, studentId) : null;
  },
);

function bedRefusal(app: App, school: string, room: StoredRecord, student: string | null) {
  const number = trimmedText(room.data.roomNumber);
  if (activeIn({ app }, school, room.id).length >= (Number(room.data.capacity) || 0))
    return refuseInput(`Room ${number} is full: every bed is taken.`);
  const already = student
    ? liveRecords({ app }, ALLOCATIONS, school).find(
        (a) => a.data.status === 'ACTIVE' && idOf(a.data.student) === student,
      )
    : null;
  if (!already) return null;
  const where = app.records.get(ROOMS, idOf(already.data.room) ?? '');
  return refuseInput(
    `This student already has a bed in room ${trimmedText(where?.data.roomNumber) || '?'}. Vacate it first.`,
  );
}

function createRoom(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const ward = ownRecord(ctx, claims.school, WARDS, idOf(input.ward ?? input.wardId), 'Ward');
  const fields = pickSent(input, ROOM_RULES);
  const roomNumber = ROOM_RULES.roomNumber(input.roomNumber);
  const roomFields = {
    floor: null,
    capacity: 4,
    sex: 'MIXED',
    status: 'AVAILABLE',
    notes: null,
    images: [],
    ...fields,
    roomNumber,
    ward: ward.id,
  };
  enforce(roomWriteRule, writeAttempt(ctx.app, claims, ROOMS, 'create', null, roomFields));
  const saved = ctx.app.writer.create(ROOMS, claims.school, roomFields);
  ctx.app.writer.notify(claims.school, [ROOMS]);
  return roomWithFigures(ctx, claims.school, saved);
}

function updateRoom(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const form = { store: ROOMS, what: 'Room', fields: ROOM_RULES, rule: roomWriteRule };
  return roomWithFigures(ctx, claims.school, formEdit(ctx, claims, form, args));
}

function allocateRoom(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const room = ownRecord(ctx, claims.school, ROOMS, idOf(input.room), 'Room');
  const studentId = trimmedText(input.student);
  const student = studentId ? ctx.app.records.get('students', studentId) : null;
  if (!student || student.deleted || student.school !== claims.school)
    throw badInput('No student of this school has that record ID.');
  const bed = {
    room: room.id,
    ward: idOf(room.data.ward),
    student: student.id,
    session: null,
    dateAllocated: serverNow(ctx.app).toISOString(),
    dateVacated: null,
    status: 'ACTIVE',
    notes: null,
  };
  enforce(roomAllocationWriteRule, writeAttempt(ctx.app, claims, ALLOCATIONS, 'create', null, bed));
  const saved = ctx.app.writer.create(ALLOCATIONS, claims.school, bed);
  ctx.app.writer.notify(claims.school, [ALLOCATIONS, ROOMS]);
  return { ...saved.data, __typename: 'RoomAllocation' };
}

function vacateRoom(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const bed = { store: ALLOCATIONS, what: 'Allocation', rule: roomAllocationWriteRule };
  const leaving = { status: 'VACATED', dateVacated: serverNow(ctx.app).toISOString() };
  const id = objectInput(args.input).id;
  const saved = endPlacement(ctx, claims, bed, id, leaving, [ALLOCATIONS, ROOMS]);
  return { ...saved.data, __typename: 'RoomAllocation' };
}

function hostelStats(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  requireOwnSchool(claims, idOf(args.schoolId));
  const school = claims.school;
  const wards = liveRecords(ctx, WARDS, school);
  const rooms = liveRecords(ctx, ROOMS, school);
  const roomIds = new Set(rooms.map((r) => r.id));
  const capacity = rooms.reduce((sum, r) => sum + (Number(r.data.capacity) || 0), 0);
  const occupancy = liveRecords(ctx, ALLOCATIONS, school).filter(
    (a) => a.data.status === 'ACTIVE',
  ).length;
  const openMaintenance = liveRecords(ctx, 'maintenance_logs', school).filter((log) => {
    const ref = refOf(log.data);
    return ref !== null && roomIds.has(ref.id) && log.data.status !== 'RESOLVED';
  }).length;
  const today = schoolToday(ctx.app, school);
  const upcoming = liveRecords(ctx, 'activity_schedules', school).filter((a) => {
    const day = dayKeyOf(a.data.date);
    return day !== null && day >= today && a.data.status !== 'CANCELLED';
  }).length;
  const duties = liveRecords(ctx, 'duty_rosters', school).filter(
    (d) => dayKeyOf(d.data.date) === today && d.data.status !== 'CANCELLED',
  ).length;
  return {
    __typename: 'HostelStats',
    totalWards: wards.length,
    totalRooms: rooms.length,
    totalCapacity: capacity,
    currentOccupancy: occupancy,
    occupancyRate: capacity ? Math.round((occupancy / capacity) * 1000) / 10 : 0,
    openMaintenanceCount: openMaintenance,
    upcomingActivities: upcoming,
    scheduledDutiesToday: duties,
  };
}

function wards(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const items = liveRecords(ctx, WARDS, claims.school)
    .map((w) => wardWithFigures(ctx, claims.school, w))
    .sort((a, b) => trimmedText(a.name).localeCompare(trimmedText(b.name)));
  return { __typename: 'WardPage', ...pageOf(items, input) };
}

function rooms(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const ward = idOf(input.ward);
  const items = liveRecords(ctx, ROOMS, claims.school)
    .filter((r) => !ward || idOf(r.data.ward) === ward)
    .map((r) => roomWithFigures(ctx, claims.school, r))
    .sort(byNumber);
  return { __typename: 'RoomPage', ...pageOf(items, input) };
}

function roomAllocations(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, HOSTEL);
  return placementPage(ctx, claims, BED_LIST, objectInput(args.input));
}

export const hostelFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    hostelStats: { type: 'HostelStats', resolve: hostelStats },
    wards: { type: 'WardPage', resolve: wards },
    rooms: { type: 'RoomPage', resolve: rooms },
    roomAllocations: { type: 'RoomAllocationPage', resolve: roomAllocations },
  },
  mutation: {
    createWard: { type: 'Ward', resolve: createWard },
    updateWard: { type: 'Ward', resolve: updateWard },
    createRoom: { type: 'Room', resolve: createRoom },
    updateRoom: { type: 'Room', resolve: updateRoom },
    allocateRoom: { type: 'RoomAllocation', resolve: allocateRoom },
    vacateRoom: { type: 'RoomAllocation', resolve: vacateRoom },
  },
};
