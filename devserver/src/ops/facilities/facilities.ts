import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import {
  count,
  flag,
  oneOf,
  optionalText,
  pickSent,
  requiredText,
  textList,
} from './assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import {
  enforce,
  refuseInput,
  type WriteRule,
  writeAttempt,
  refusalOf,
} from '../../rules/writeRule.js';
import type { App } from '../../appTypes.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// The school's places: halls, laboratories, courts and rooms, kept by the administrator. Each
// name is the school's only facility of that name, as the local store's unique rule holds too.

const FACILITIES = 'facilities';

export const FACILITY_STATUSES = [
  'AVAILABLE',
  'IN_USE',
  'UNDER_MAINTENANCE',
  'UNAVAILABLE',
  'CLOSE',
  'OPERATIONAL',
] as const;

type Input = Record<string, unknown>;

const FIELD_RULES = {
  name: (v: unknown) => requiredText(v, 'Facility name is required.'),
  description: (v: unknown) => optionalText(v, 'The description'),
  type: (v: unknown) => optionalText(v, 'The type'),
  category: (v: unknown) => optionalText(v, 'The category'),
  location: (v: unknown) => optionalText(v, 'The location'),
  group: (v: unknown) => optionalText(v, 'The group'),
  capacity: (v: unknown) => count(v, 'The capacity'),
  status: (v: unknown) => oneOf(v, FACILITY_STATUSES, 'The status'),
  isAvailable: (v: unknown) => flag(v, 'isAvailable'),
  shared: (v: unknown) => flag(v, 'shared'),
  features: (v: unknown) => textList(v, 'The features'),
  images: (v: unknown) => textList(v, 'The images'),
};

function nameTaken(app: App, school: string, name: string, except: string | null): boolean {
  const wanted = name.toLowerCase();
  return app.records
    .list(FACILITIES, { school })
    .some((f) => f.id !== except && trimmedText(f.data.name).toLowerCase() === wanted);
}

/**
 * A facility's fields as its form sends them, and a name no other facility of the school
 * holds (the local store's unique rule holds it on each computer).
 */
export const facilityWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  const bad = refusalOf(() => pickSent(changed, FIELD_RULES));
  if (bad) return bad;
  if (typeof changed.name !== 'string') return null;
  const name = FIELD_RULES.name(changed.name);
  return nameTaken(attempt.app, attempt.claims.school, name, attempt.id)
    ? refuseInput(`There is already a facility called "${name}".`)
    : null;
};

function createFacility(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  if (input.school !== undefined) requireOwnSchool(claims, idOf(input.school));
  const fields = pickSent(input, FIELD_RULES);
  const name = FIELD_RULES.name(input.name);
  enforce(facilityWriteRule, writeAttempt(ctx.app, claims, FACILITIES, 'create', null, { name }));
  const saved = ctx.app.writer.create(FACILITIES, claims.school, {
    description: null,
    type: null,
    category: null,
    location: null,
    group: null,
    capacity: null,
    status: 'AVAILABLE',
    isAvailable: true,
    shared: false,
    features: [],
    images: [],
    facilityAvailability: [],
    fixedBookings: [],
    ...fields,
    name,
  });
  ctx.app.writer.notify(claims.school, [FACILITIES]);
  return saved.data;
}

function updateFacility(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const facility = ownRecord(ctx, claims.school, FACILITIES, idOf(input.id), 'Facility');
  const changes = pickSent(input, FIELD_RULES);
  enforce(
    facilityWriteRule,
    writeAttempt(ctx.app, claims, FACILITIES, 'update', facility, changes),
  );
  const saved = ctx.app.writer.update(facility, changes);
  ctx.app.writer.notify(claims.school, [FACILITIES]);
  return saved.data;
}

/** The events booked in the facility, earliest first. */
function bookingsOf(ctx: RequestCtx, school: string, facility: string): RecordData[] {
  return ctx.app.records
    .list('events', { school })
    .filter((e) => idOf(e.data.facility) === facility)
    .map((e) => ({
      id: e.id,
      title: e.data.title ?? null,
      startDate: e.data.startDate ?? null,
      endDate: e.data.endDate ?? null,
      startTime: e.data.startTime ?? null,
      endTime: e.data.endTime ?? null,
      type: e.data.type ?? null,
    }))
    .sort((a, b) => trimmedText(a.startDate).localeCompare(trimmedText(b.startDate)));
}

/**
 * One facility as the server holds it, deleted ones included (the page says so), with its
 * bookings: the events naming it, and the fixed bookings approved timetables wrote on it.
 */
function facilityDetail(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const id = trimmedText(args.id);
  const rec = id ? ctx.app.records.get(FACILITIES, id) : null;
  if (!rec || rec.school !== claims.school) return null;
  return {
    ...rec.data,
    facilityAvailability: rec.data.facilityAvailability ?? [],
    fixedBookings: rec.data.fixedBookings ?? [],
    bookings: bookingsOf(ctx, claims.school, rec.id),
  };
}

export const facilityFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: { facility: { type: 'Facility', resolve: facilityDetail } },
  mutation: {
    createFacility: { type: 'Facility', resolve: createFacility },
    updateFacility: { type: 'Facility', resolve: updateFacility },
  },
};
