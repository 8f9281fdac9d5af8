import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { isoTime, oneOf, optionalText, pickSent, wholeFromOne } from './assetFields.js';
import { endPlacement, formEdit, liveRecords, placementPage, placementRule } from './placements.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import type { App } from '../../appTypes.js';
import {
  enforce,
  readerCtx,
  refusalOf,
  refuseInput,
  writeAttempt,
  type WriteRule,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { removeChecked, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';

// The school's vehicles and who works on each. Trips and movements come from the drivers' phones;
// this side only counts them.

const VEHICLES = 'transportation';
const ASSIGNMENTS = 'vehicle_assignments';
const TRIPS = 'trip_sessions';
const TRANSPORT = ['MANAGE_TRANSPORT'] as const;
const STATUSES = ['AVAILABLE', 'IN_SERVICE', 'UNDER_MAINTENANCE', 'RETIRED'] as const;
const ROLES = ['DRIVER', 'CONDUCTOR', 'ATTENDANT', 'SUPERVISOR'] as const;
const STAFF_STORES = ['teachers', 'non_teaching_staff'];
const MAX_SEATS = 1000;
const DAY_MS = 86_400_000;

type Input = Record<string, unknown>;

const seats = (v: unknown) =>
  wholeFromOne(v, MAX_SEATS, `Seats must be a whole number from 1 to ${MAX_SEATS}.`);

function odometer(v: unknown): number | null {
  if (v === undefined || v === null || v === '') return null;
  const n = typeof v === 'string' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isFinite(n) || n < 0)
    throw badInput('The odometer reading must be a number from 0.');
  return n;
}

/** Plates are compared and kept without case or surrounding spaces, as the form sends them. */
function plate(v: unknown): string {
  const value = trimmedText(v).toUpperCase();
  if (!value) throw badInput('Enter the registration number.');
  if (value.length > 40) throw badInput('Keep the registration number to 40 characters.');
  return value;
}

const RULES = {
  name: (v: unknown) => optionalText(v, 'The name'),
  description: (v: unknown) => optionalText(v, 'The description'),
  registrationNumber: plate,
  seatingCapacity: seats,
  route: (v: unknown) => optionalText(v, 'The route'),
  status: (v: unknown) => oneOf(v, STATUSES, 'The status'),
  lastInspectionDate: (v: unknown) => isoTime(v, 'The last inspection'),
  odometerReading: odometer,
  type: (v: unknown) => optionalText(v, 'The type'),
};

const shaped = (data: RecordData) => ({ ...data, __typename: 'Transportation' });

const plateTaken = (app: App, school: string, value: string, except: string | null) =>
  liveRecords({ app }, VEHICLES, school).some(
    (v) => v.id !== except && trimmedText(v.data.registrationNumber).toUpperCase() === value,
  );

/** A vehicle's fields as its form sends them, under a registration no other vehicle has. */
export const vehicleWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  const bad = refusalOf(() => pickSent(changed, RULES));
  if (bad) return bad;
  if (changed.registrationNumber === undefined) return null;
  const value = plate(changed.registrationNumber);
  return plateTaken(attempt.app, attempt.claims.school, value, attempt.id)
    ? refuseInput(`There is already a vehicle with the registration ${value}.`)
    : null;
};

const activeTwin = (app: App, school: string, vehicle: string, staff: string) =>
  liveRecords({ app }, ASSIGNMENTS, school).some(
    (a) =>
      a.data.status === 'ACTIVE' &&
      idOf(a.data.vehicle) === vehicle &&
      idOf(a.data.staff) === staff,
  );

/**
 * A member of staff of the school goes on a vehicle once at a time, and an assignment is only
 * ever ended afterwards: who, which vehicle and as what stay as they were made.
 */
export const vehicleAssignmentWriteRule: WriteRule = placementRule(
  {
    kept: ['vehicle', 'staff', 'role', 'startDate'],
    endedStatus: 'ENDED',
    alreadyEnded: 'This staff member is no longer on the vehicle.',
    onlyEnded: 'An assignment is only ever ended: end it and assign again.',
  },
  ({ app, claims }, changed) => {
    const ctx = readerCtx(app);
    const bad = refusalOf(() => {
      const vehicle = serverRef(changed.vehicle);
      if (vehicle) ownRecord(ctx, claims.school, VEHICLES, vehicle, 'Vehicle');
      if (serverRef(changed.staff)) staffMember(ctx, claims.school, changed.staff);
      if (changed.role !== undefined && changed.role !== null) oneOf(changed.role, ROLES, 'As');
      if (changed.notes !== undefined) optionalText(changed.notes, 'The notes');
      if (changed.status !== undefined && changed.status !== 'ACTIVE')
        throw badInput('A new assignment is active.');
    });
    if (bad) return bad;
    const vehicle = serverRef(changed.vehicle);
    const staff = serverRef(changed.staff);
    return vehicle && staff && activeTwin(app, claims.school, vehicle, staff)
      ? refuseInput('This staff member is already assigned to this vehicle.')
      : null;
  },
);

function createTransportation(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const fields = pickSent(input, RULES);
  const registrationNumber = plate(input.registrationNumber);
  enforce(
    vehicleWriteRule,
    writeAttempt(ctx.app, claims, VEHICLES, 'create', null, { registrationNumber }),
  );
  const saved = ctx.app.writer.create(VEHICLES, claims.school, {
    name: null,
    description: null,
    route: null,
    status: 'AVAILABLE',
    lastInspectionDate: null,
    odometerReading: null,
    driver: null,
    type: 'Transportation',
    ...fields,
    registrationNumber,
    seatingCapacity: seats(input.seatingCapacity),
  });
  ctx.app.writer.notify(claims.school, [VEHICLES]);
  return shaped(saved.data);
}

function updateTransportation(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const form = { store: VEHICLES, what: 'Vehicle', fields: RULES, rule: vehicleWriteRule };
  return shaped(formEdit(ctx, claims, form, args).data);
}

/** The vehicle goes, and nobody stays assigned to a vehicle that is no longer there. */
function deleteTransportation(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const vehicle = ownRecord(ctx, claims.school, VEHICLES, idOf(args.id), 'Vehicle');
  const call = new WriteCall(ctx.app, claims, VEHICLES);
  removeChecked(call, vehicleStoreWrite, vehicle);
  call.notify();
  return { __typename: 'DeleteResult', success: true, message: 'Vehicle deleted' };
}

/** Every write of a vehicle; its delete ends the assignments still ACTIVE on it. */
export const vehicleStoreWrite: StoreWrite = {
  rule: vehicleWriteRule,
  remove(call, vehicle) {
    const now = serverNow(call.app).toISOString();
    const ended = liveRecords(call, ASSIGNMENTS, call.school).filter(
      (a) => a.data.status === 'ACTIVE' && idOf(a.data.vehicle) === vehicle.id,
    );
    for (const a of ended) call.app.writer.update(a, { status: 'ENDED', endDate: now });
    call.app.writer.remove(vehicle);
    if (ended.length) call.touched.add(ASSIGNMENTS);
  },
};

function timeOf(v: unknown): number {
  const t = typeof v === 'string' ? Date.parse(v) : NaN;
  return Number.isFinite(t) ? t : NaN;
}

function transportStats(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  requireOwnSchool(claims, idOf(args.schoolId));
  const school = claims.school;
  const vehicles = liveRecords(ctx, VEHICLES, school).map((v) => v.data);
  const trips = liveRecords(ctx, TRIPS, school).map((t) => t.data);
  const now = serverNow(ctx.app).getTime();
  const from = args.startDate ? timeOf(args.startDate) : now - 30 * DAY_MS;
  const to = args.endDate ? timeOf(args.endDate) : now;
  if (!Number.isFinite(from) || !Number.isFinite(to)) throw badInput('The range must be dates.');
  const inRange = trips.filter((t) => {
    const at = timeOf(t.startTime);
    return t.status === 'COMPLETED' && at >= from && at <= to;
  });
  const count = (status: string) => vehicles.filter((v) => v.status === status).length;
  const numberOf = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
  return {
    __typename: 'TransportStats',
    totalVehicles: vehicles.length,
    availableVehicles: count('AVAILABLE'),
    inServiceVehicles: count('IN_SERVICE'),
    underMaintenanceVehicles: count('UNDER_MAINTENANCE'),
    activeTrips: trips.filter((t) => t.status === 'IN_PROGRESS').length,
    completedTripsInRange: inRange.length,
    totalFuelUsedInRange: inRange.reduce((sum, t) => sum + (numberOf(t.fuelUsed) ?? 0), 0),
    totalDistanceInRange: inRange.reduce((sum, t) => {
      const start = numberOf(t.startOdometer);
      const end = numberOf(t.endOdometer);
      return start === null || end === null ? sum : sum + Math.max(end - start, 0);
    }, 0),
  };
}

function staffMember(ctx: Pick<RequestCtx, 'app'>, school: string, id: unknown): StoredRecord {
  const wanted = idOf(id);
  for (const store of STAFF_STORES) {
    const rec = wanted ? ctx.app.records.get(store, wanted) : null;
    if (rec && !rec.deleted && rec.school === school) return rec;
  }
  throw badInput('Choose a member of staff of this school.');
}

function createVehicleAssignment(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const input = objectInput(args.input);
  requireOwnSchool(claims, idOf(input.school));
  const vehicle = ownRecord(ctx, claims.school, VEHICLES, idOf(input.vehicle), 'Vehicle');
  const staff = staffMember(ctx, claims.school, input.staff);
  const role =
    input.role === undefined || input.role === null ? 'DRIVER' : oneOf(input.role, ROLES, 'As');
  const fields = {
    vehicle: vehicle.id,
    staff: staff.id,
    role,
    startDate: serverNow(ctx.app).toISOString(),
    endDate: null,
    status: 'ACTIVE',
    notes: optionalText(input.notes, 'The notes'),
  };
  enforce(
    vehicleAssignmentWriteRule,
    writeAttempt(ctx.app, claims, ASSIGNMENTS, 'create', null, fields),
  );
  const saved = ctx.app.writer.create(ASSIGNMENTS, claims.school, fields);
  ctx.app.writer.notify(claims.school, [ASSIGNMENTS]);
  return { ...saved.data, __typename: 'VehicleAssignment' };
}

function endVehicleAssignment(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const assignment = {
    store: ASSIGNMENTS,
    what: 'Assignment',
    rule: vehicleAssignmentWriteRule,
  };
  const ending = { status: 'ENDED', endDate: serverNow(ctx.app).toISOString() };
  const saved = endPlacement(ctx, claims, assignment, args.id, ending, [ASSIGNMENTS]);
  return { ...saved.data, __typename: 'VehicleAssignment' };
}

function schoolVehicles(_args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const label = (v: RecordData) => trimmedText(v.name) || trimmedText(v.registrationNumber);
  return liveRecords(ctx, VEHICLES, claims.school)
    .map((v) => v.data)
    .sort((a, b) => label(a).localeCompare(label(b)))
    .map(shaped);
}

function vehicleAssignments(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, TRANSPORT);
  const assignments = {
    store: ASSIGNMENTS,
    type: 'VehicleAssignment',
    place: 'vehicle',
    by: 'startDate',
    newestFirst: true,
  };
  return placementPage(ctx, claims, assignments, objectInput(args.input));
}

export const transportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    transportStats: { type: 'TransportStats', resolve: transportStats },
    schoolVehicles: { type: 'Transportation', resolve: schoolVehicles },
    vehicleAssignments: { type: 'VehicleAssignmentPage', resolve: vehicleAssignments },
  },
  mutation: {
    createTransportation: { type: 'Transportation', resolve: createTransportation },
    updateTransportation: { type: 'Transportation', resolve: updateTransportation },
    deleteTransportation: { type: 'DeleteResult', resolve: deleteTransportation },
    createVehicleAssignment: { type: 'VehicleAssignment', resolve: createVehicleAssignment },
    endVehicleAssignment: { type: 'VehicleAssignment', resolve: endVehicleAssignment },
  },
};
