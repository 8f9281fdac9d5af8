import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { isoTime, oneOf, optionalText, pickSent, requiredText } from './assetFields.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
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
import { createChecked, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';

// Issues reported on one physical item of the school, with how they were fixed. An open issue
// takes a facility or an equipment unit out of use at once, so nobody books or hands out a
// broken thing while the log waits for its fix.

const LOGS = 'maintenance_logs';
const STATUSES = ['PENDING', 'IN_PROGRESS', 'RESOLVED'] as const;

/** Where each kind of item lives; whole equipment items take no new logs, only their units. */
const ITEM_STORES: Record<string, string> = {
  Facility: 'facilities',
  EquipmentUnit: 'equipment_units',
  Transportation: 'transportation',
  Room: 'rooms',
};

/** Items whose own status says they are under maintenance. */
const MARKED_MODELS: Record<string, string> = {
  Facility: 'facilities',
  EquipmentUnit: 'equipment_units',
};

type Input = Record<string, unknown>;

const RULES = {
  issue: (v: unknown) => requiredText(v, 'Describe the issue.'),
  status: (v: unknown) => oneOf(v, STATUSES, 'The status'),
  resolutionNote: (v: unknown) => optionalText(v, 'The resolution note') ?? '',
  dateReported: (v: unknown) => isoTime(v, 'The date reported'),
};

/** The item a log is about, read from `ref` or the older `itemType` and `itemId`. */
export function refOf(log: RecordData): { model: string; id: string } | null {
  const ref = objectInput(log.ref);
  const model = trimmedText(ref.model) || trimmedText(log.itemType);
  const raw = ref.id ?? log.itemId;
  const id = idOf(raw) ?? (raw && typeof raw === 'object' ? idOf((raw as Input)._id) : null);
  return model && id ? { model, id } : null;
}

/** The logs on one item, newest first. */
export function logsOn(app: App, school: string, model: string, id: string): RecordData[] {
  return app.records
    .list(LOGS, { school })
    .filter((l) => {
      const ref = refOf(l.data);
      return ref?.model === model && ref.id === id;
    })
    .map((l) => l.data)
    .sort((a, b) => trimmedText(b.dateReported).localeCompare(trimmedText(a.dateReported)));
}

function itemOf(ctx: RequestCtx, school: string, ref: unknown): StoredRecord {
  const r = objectInput(ref);
  const model = trimmedText(r.model);
  const store = ITEM_STORES[model];
  if (!store) throw badInput('Choose what the issue is about.');
  return ownRecord(ctx, school, store, idOf(r.id), model === 'EquipmentUnit' ? 'Unit' : model);
}

/**
 * A log's fields as its form sends them, about an item of the school that takes logs. A
 * reference still naming a record made offline (a temporary id) waits for that record.
 */
export const maintenanceLogWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  return refusalOf(() => {
    pickSent(changed, RULES);
    if (changed.ref === undefined) return;
    const ref = objectInput(changed.ref);
    // The same item under the newer form of the reference is no move.
    const stored = attempt.before ? refOf(attempt.before) : null;
    if (stored && stored.model === trimmedText(ref.model) && stored.id === idOf(ref.id)) return;
    if (!ITEM_STORES[trimmedText(ref.model)]) throw badInput('Choose what the issue is about.');
    if (serverRef(ref.id)) itemOf(readerCtx(attempt.app), attempt.claims.school, ref);
  });
};

/**
 * Every write of a log; a new open log takes its facility or unit out of use at once, so
 * nobody books or hands out a broken thing while the log waits for its fix.
 */
export const maintenanceLogStoreWrite: StoreWrite = {
  rule: maintenanceLogWriteRule,
  afterSave(call, log, before) {
    if (before || statusOfLog(log.data) === 'RESOLVED') return;
    const ref = refOf(log.data);
    const store = ref ? MARKED_MODELS[ref.model] : undefined;
    const item = store && ref ? call.app.records.get(store, ref.id) : null;
    if (!item || item.deleted || item.school !== call.school) return;
    call.app.writer.update(item, { status: 'UNDER_MAINTENANCE', isAvailable: false });
    call.touched.add(item.store);
  },
};

const statusOfLog = (log: RecordData) => trimmedText(log.status).toUpperCase() || 'PENDING';

function createMaintenanceLog(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const item = itemOf(ctx, claims.school, input.ref);
  const model = trimmedText(objectInput(input.ref).model);
  const fields = pickSent(input, RULES);
  const status = (fields.status as string | undefined) ?? 'PENDING';
  const logFields = {
    resolutionNote: '',
    ...fields,
    ref: { model, id: item.id },
    issue: RULES.issue(input.issue),
    status,
    dateReported: fields.dateReported ?? serverNow(ctx.app).toISOString(),
    reportedBy: { id: claims.school, model: 'School' },
  };
  const call = new WriteCall(ctx.app, claims, LOGS);
  const log = createChecked(call, maintenanceLogStoreWrite, logFields);
  call.notify();
  return log.data;
}

function updateMaintenanceLog(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const log = ownRecord(ctx, claims.school, LOGS, idOf(input.id), 'Maintenance log');
  const changes = pickSent(input, RULES);
  if (changes.dateReported === null) delete changes.dateReported;
  if ('ref' in input) {
    const item = itemOf(ctx, claims.school, input.ref);
    changes.ref = { model: trimmedText(objectInput(input.ref).model), id: item.id };
  }
  enforce(maintenanceLogWriteRule, writeAttempt(ctx.app, claims, LOGS, 'update', log, changes));
  const saved = ctx.app.writer.update(log, changes);
  ctx.app.writer.notify(claims.school, [LOGS]);
  return saved.data;
}

function deleteMaintenanceLog(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const log = ownRecord(ctx, claims.school, LOGS, args.id, 'Maintenance log');
  ctx.app.writer.remove(log);
  ctx.app.writer.notify(claims.school, [LOGS]);
  return { success: true, message: 'Maintenance log deleted.', id: log.id };
}

export const maintenanceLogFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createMaintenanceLog: { type: 'MaintenanceLog', resolve: createMaintenanceLog },
    updateMaintenanceLog: { type: 'MaintenanceLog', resolve: updateMaintenanceLog },
    deleteMaintenanceLog: { type: 'DeleteResult', resolve: deleteMaintenanceLog },
  },
};
