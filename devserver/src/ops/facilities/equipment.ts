import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import {
  count,
  flag,
  isoTime,
  oneOf,
  optionalText,
  pickSent,
  requiredText,
  textList,
} from './assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool } from '../platform/guard.js';
import { logsOn } from './maintenanceLogs.js';
import { requirePermission } from '../staff/staffPermission.js';
import {
  enforce,
  type WriteRule,
  writeAttempt,
  readerCtx,
  refusalOf,
} from '../../rules/writeRule.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';
import {
  createChecked,
  listInParent,
  removeChecked,
  unlistFromParent,
  WriteCall,
  type StoreWrite,
} from '../../rules/storeWrite.js';

// What the school owns and tracks: equipment items and their individual units. The
// administrator keeps them offline first; staff holding MANAGE_LABORATORY edit the same
// records online from their screen.

const EQUIPMENT = 'equipment';
const UNITS = 'equipment_units';
export const LABORATORY = ['MANAGE_LABORATORY'] as const;

export const UNIT_STATUSES = ['AVAILABLE', 'IN_USE', 'UNDER_MAINTENANCE'] as const;
const CONDITIONS = ['EXCELLENT', 'GOOD', 'FAIR', 'POOR'] as const;

type Input = Record<string, unknown>;

const ITEM_RULES = {
  name: (v: unknown) => requiredText(v, 'Equipment name is required.'),
  description: (v: unknown) => optionalText(v, 'The description'),
  type: (v: unknown) => optionalText(v, 'The type'),
  quantity: (v: unknown) => count(v, 'The quantity') ?? 1,
  isGrouped: (v: unknown) => flag(v, 'isGrouped'),
  images: (v: unknown) => textList(v, 'The images'),
};

const UNIT_RULES = {
  label: (v: unknown) => requiredText(v, 'Give the unit a label.'),
  serialNumber: (v: unknown) => optionalText(v, 'The serial number'),
  manufacturer: (v: unknown) => optionalText(v, 'The manufacturer'),
  model: (v: unknown) => optionalText(v, 'The model'),
  location: (v: unknown) => optionalText(v, 'The location'),
  image: (v: unknown) => optionalText(v, 'The image'),
  status: (v: unknown) => oneOf(v, UNIT_STATUSES, 'The status'),
  condition: (v: unknown) => oneOf(v, CONDITIONS, 'The condition'),
  isAvailable: (v: unknown) => flag(v, 'isAvailable'),
  purchaseDate: (v: unknown) => isoTime(v, 'The purchase date'),
  warrantyExpiry: (v: unknown) => isoTime(v, 'The warranty expiry'),
  purchasePrice: (v: unknown) => count(v, 'The purchase price'),
};

const requireKeeper = (ctx: RequestCtx) => requirePermission(ctx, LABORATORY);

function ownSchoolInput(args: Input, claims: TokenClaims): Input {
  const input = objectInput(args.input);
  if (input.school !== undefined && input.school !== null)
    requireOwnSchool(claims, idOf(input.school));
  return input;
}

function createEquipment(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const input = ownSchoolInput(args, claims);
  const fields = {
    description: null,
    type: null,
    quantity: 1,
    isGrouped: false,
    images: [],
    unitIds: [],
    ...pickSent(input, ITEM_RULES),
    name: ITEM_RULES.name(input.name),
  };
  enforce(equipmentWriteRule, writeAttempt(ctx.app, claims, EQUIPMENT, 'create', null, fields));
  const saved = ctx.app.writer.create(EQUIPMENT, claims.school, fields);
  ctx.app.writer.notify(claims.school, [EQUIPMENT]);
  return saved.data;
}

function updateEquipment(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const input = ownSchoolInput(args, claims);
  const item = ownRecord(ctx, claims.school, EQUIPMENT, idOf(input.id), 'Equipment');
  const changes = pickSent(input, ITEM_RULES);
  enforce(equipmentWriteRule, writeAttempt(ctx.app, claims, EQUIPMENT, 'update', item, changes));
  const saved = ctx.app.writer.update(item, changes);
  ctx.app.writer.notify(claims.school, [EQUIPMENT]);
  return saved.data;
}

const unitsOf = (ctx: { app: RequestCtx['app'] }, school: string, item: string) =>
  ctx.app.records.list(UNITS, { school }).filter((u) => idOf(u.data.parent) === item);

/** The item goes with its units, as the person deleting it was told. */
function deleteEquipment(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const item = ownRecord(ctx, claims.school, EQUIPMENT, args.id, 'Equipment');
  const call = new WriteCall(ctx.app, claims, EQUIPMENT);
  removeChecked(call, equipmentStoreWrite, item);
  call.notify();
  return { success: true, message: 'Equipment deleted.', id: item.id };
}

function createEquipmentUnit(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const input = ownSchoolInput(args, claims);
  const item = ownRecord(ctx, claims.school, EQUIPMENT, idOf(input.parent), 'Equipment');
  const fields = pickSent(input, UNIT_RULES);
  const status = (fields.status as string | undefined) ?? 'AVAILABLE';
  const unitFields = {
    serialNumber: null,
    location: null,
    image: null,
    condition: 'GOOD',
    lastUsed: null,
    assignedTo: null,
    maintenanceLogIds: [],
    ...fields,
    label: UNIT_RULES.label(input.label),
    status,
    isAvailable: fields.isAvailable ?? status === 'AVAILABLE',
    parent: item.id,
  };
  const call = new WriteCall(ctx.app, claims, UNITS);
  const unit = createChecked(call, equipmentUnitStoreWrite, unitFields);
  call.notify();
  return unit.data;
}

/**
 * A unit's changes. A new status without a word on availability leaves the server to say it:
 * only an available unit can be booked or handed out.
 */
function updateEquipmentUnit(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const input = ownSchoolInput(args, claims);
  const unit = ownRecord(ctx, claims.school, UNITS, idOf(input.id), 'Unit');
  const changes = pickSent(input, UNIT_RULES);
  if (typeof changes.status === 'string' && !('isAvailable' in changes))
    changes.isAvailable = changes.status === 'AVAILABLE';
  enforce(equipmentUnitWriteRule, writeAttempt(ctx.app, claims, UNITS, 'update', unit, changes));
  const saved = ctx.app.writer.update(unit, changes);
  ctx.app.writer.notify(claims.school, [UNITS]);
  return saved.data;
}

function deleteEquipmentUnit(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const unit = ownRecord(ctx, claims.school, UNITS, args.id, 'Unit');
  const call = new WriteCall(ctx.app, claims, UNITS);
  removeChecked(call, equipmentUnitStoreWrite, unit);
  call.notify();
  return { success: true, message: 'Unit removed.', id: unit.id };
}

/** Where a unit is listed: its item's `unitIds`. */
const itemOf = (unit: StoredRecord) => ({
  store: EQUIPMENT,
  ref: unit.data.parent,
  field: 'unitIds',
});

/** Every write of an item; its delete takes its units, which name nothing without it. */
export const equipmentStoreWrite: StoreWrite = {
  rule: (attempt) => equipmentWriteRule(attempt),
  remove(call, item) {
    for (const unit of unitsOf(call, call.school, item.id)) call.app.writer.remove(unit);
    call.app.writer.remove(item);
    call.touched.add(UNITS);
  },
};

/** Every write of a unit; its item's `unitIds` lists it while it is kept. */
export const equipmentUnitStoreWrite: StoreWrite = {
  rule: (attempt) => equipmentUnitWriteRule(attempt),
  afterSave(call, unit, before) {
    if (before && idOf(before.data.parent) !== idOf(unit.data.parent))
      unlistFromParent(call, itemOf(before), unit.id);
    listInParent(call, itemOf(unit), unit.id);
  },
  remove(call, unit) {
    call.app.writer.remove(unit);
    unlistFromParent(call, itemOf(unit), unit.id);
  },
};

/** One item as the server holds it, deleted ones included, with its units and their logs. */
function equipmentDetail(args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  const id = trimmedText(args.id);
  const rec = id ? ctx.app.records.get(EQUIPMENT, id) : null;
  if (!rec || rec.school !== claims.school) return null;
  const units: RecordData[] = unitsOf(ctx, claims.school, rec.id).map((u) => ({
    ...u.data,
    maintenanceLogs: logsOn(ctx.app, claims.school, 'EquipmentUnit', u.id),
  }));
  return { ...rec.data, units };
}

function schoolEquipment(_args: Input, ctx: RequestCtx) {
  const claims = requireKeeper(ctx);
  return ctx.app.records
    .list(EQUIPMENT, { school: claims.school })
    .map((r) => r.data)
    .sort((a, b) => trimmedText(a.name).localeCompare(trimmedText(b.name)));
}

/** An item's fields, each as its form must send it; a field left as stored is not re-read. */
export const equipmentWriteRule: WriteRule = (attempt) =>
  attempt.action === 'delete'
    ? null
    : refusalOf(() => pickSent(writtenFields(attempt), ITEM_RULES));

/** A unit's fields as its form sends them, under an item of the same school. */
export const equipmentUnitWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  return refusalOf(() => {
    pickSent(changed, UNIT_RULES);
    const parent = serverRef(changed.parent);
    if (parent)
      ownRecord(readerCtx(attempt.app), attempt.claims.school, EQUIPMENT, parent, 'Equipment');
  });
};

export const equipmentFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      equipment: { type: 'Equipment', resolve: equipmentDetail },
      schoolEquipment: { type: 'Equipment', resolve: schoolEquipment },
    },
    mutation: {
      createEquipment: { type: 'Equipment', resolve: createEquipment },
      updateEquipment: { type: 'Equipment', resolve: updateEquipment },
      deleteEquipment: { type: 'DeleteResult', resolve: deleteEquipment },
      createEquipmentUnit: { type: 'EquipmentUnit', resolve: createEquipmentUnit },
      updateEquipmentUnit: { type: 'EquipmentUnit', resolve: updateEquipmentUnit },
      deleteEquipmentUnit: { type: 'DeleteResult', resolve: deleteEquipmentUnit },
    },
  };
