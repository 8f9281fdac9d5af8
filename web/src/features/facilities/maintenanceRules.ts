// Maintenance logs as the page shows them: which item each is about, its name and page, the
// filters, and the input a form save sends.

export const ITEM_MODELS = ['Facility', 'Equipment', 'EquipmentUnit', 'Transportation', 'Room'];

export const LOG_STATUSES = [
  { value: 'PENDING', label: 'Pending', tone: 'warn' },
  { value: 'IN_PROGRESS', label: 'In progress', tone: 'info' },
  { value: 'RESOLVED', label: 'Resolved', tone: 'ok' },
] as const;

/** The form's types, each with the model a new log on it names. */
export const LOG_TYPES = [
  { label: 'Facility', model: 'Facility' },
  { label: 'Equipment', model: 'EquipmentUnit' },
  { label: 'Vehicle', model: 'Transportation' },
  { label: 'Hostel room', model: 'Room' },
] as const;

const TYPE_LABELS: Record<string, string> = {
  Facility: 'Facility',
  Equipment: 'Equipment',
  EquipmentUnit: 'Equipment',
  Transportation: 'Vehicle',
  Room: 'Hostel room',
};

export const typeLabel = (model: string) => TYPE_LABELS[model] ?? 'Asset';

type Row = Record<string, unknown>;

export interface LogRef {
  model: string;
  id: string;
}

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function idIn(v: unknown): string {
  if (typeof v === 'string') return v;
  if (v && typeof v === 'object') {
    const o = v as Row;
    return text(o.id) || text(o._id);
  }
  return '';
}

function parsed(v: unknown): unknown {
  if (typeof v !== 'string') return v;
  try {
    return JSON.parse(v);
  } catch {
    return v;
  }
}

/** The item a log is about: `ref`, or the older `itemType` and `itemId`. */
export function logRef(log: Row): LogRef | null {
  const ref = (parsed(log.ref) ?? {}) as Row;
  const model = text(ref.model) || text(log.itemType) || text(log.item_type);
  const id = idIn(ref.id) || idIn(log.itemId) || idIn(log.item_id);
  return model && id ? { model, id } : null;
}

export interface ItemOption {
  key: string;
  model: string;
  id: string;
  name: string;
  link: string | null;
}

export interface LoadedItems {
  facilities: Row[];
  equipment: Row[];
  units: Row[];
  vehicles: Row[];
  rooms: Row[];
}

const joined = (...parts: string[]) => parts.filter(Boolean).join(' · ');

/** Every loaded item by "<model>:<id>", named and linked by its kind's rules. */
export function itemIndex(loaded: LoadedItems): Map<string, ItemOption> {
  const index = new Map<string, ItemOption>();
  const add = (model: string, id: unknown, name: string, link: string | null) => {
    const key = `${model}:${String(id)}`;
    index.set(key, { key, model, id: String(id), name, link });
  };
  const equipmentById = new Map(loaded.equipment.map((e) => [String(e.id), e]));
  for (const f of loaded.facilities)
    add('Facility', f.id, text(f.name) || 'Unnamed facility', `/admin/assets/facilities/${f.id}`);
  for (const e of loaded.equipment)
    add('Equipment', e.id, text(e.name) || 'Equipment', `/admin/assets/equipment/${e.id}`);
  for (const u of loaded.units) {
    const parentId = idIn(parsed(u.parent)) || text(u.parentId) || text(u.parent_id);
    const parent = parentId ? equipmentById.get(parentId) : undefined;
    const label = text(u.label) || text(u.serialNumber) || 'Unit';
    const name = parent ? joined(text(parent.name) || 'Equipment', label) : label;
    add('EquipmentUnit', u.id, name, parent ? `/admin/assets/equipment/${parent.id}` : null);
  }
  for (const v of loaded.vehicles)
    add(
      'Transportation',
      v.id,
      joined(text(v.name), text(v.registrationNumber)) || 'Vehicle',
      `/admin/assets/transport/${v.id}`,
    );
  for (const r of loaded.rooms) {
    const ward = (parsed(r.ward) ?? {}) as Row;
    const wardName = text(ward.name) || text(r.wardName);
    const number = r.roomNumber ?? r.number;
    const room = number === undefined || number === null || number === '' ? '' : `Room ${number}`;
    add('Room', r.id, joined(wardName, room) || 'Hostel room', '/admin/assets/hostel');
  }
  return index;
}

export interface ShownItem {
  name: string;
  link: string | null;
  type: string;
}

/** The name, page and type label of the item a log is about. */
export function shownItem(log: Row, index: Map<string, ItemOption>): ShownItem {
  const ref = logRef(log);
  if (!ref) return { name: 'Removed item', link: null, type: 'Asset' };
  const item = index.get(`${ref.model}:${ref.id}`);
  return {
    name: item ? item.name : 'Removed item',
    link: item?.link ?? null,
    type: typeLabel(ref.model),
  };
}

export interface LogFilters {
  status: string;
  type: string;
  search: string;
}

export function filterLogs(logs: Row[], index: Map<string, ItemOption>, f: LogFilters): Row[] {
  const needle = f.search.trim().toLowerCase();
  return logs.filter((log) => {
    if (f.status && log.status !== f.status) return false;
    const item = shownItem(log, index);
    if (f.type && item.type !== f.type) return false;
    if (!needle) return true;
    return [item.name, text(log.issue), text(log.resolutionNote)].some((v) =>
      v.toLowerCase().includes(needle),
    );
  });
}

/** A date as the date field holds it, in local time: "YYYY-MM-DD". */
export function localDay(at: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

/** The stored time's day as the date field shows it, "" when there is none. */
export function dayOfStored(iso: unknown): string {
  const t = typeof iso === 'string' ? Date.parse(iso) : NaN;
  return Number.isFinite(t) ? localDay(new Date(t)) : '';
}

/**
 * The `dateReported` to send: none while the day is unchanged; today means now, any other day
 * midnight UTC of that day.
 */
export function reportedDateToSend(chosen: string, stored: unknown, now: Date): string | undefined {
  if (!chosen || chosen === dayOfStored(stored)) return undefined;
  if (chosen === localDay(now)) return now.toISOString();
  return new Date(`${chosen}T00:00:00.000Z`).toISOString();
}

export interface LogDraft {
  model: string;
  itemId: string;
  issue: string;
  status: string;
  day: string;
  resolutionNote: string;
}

export type LogCheck = { error: string } | { input: Record<string, unknown> };

/** The form's checks in order, then the input a save sends. */
export function logInput(draft: LogDraft, storedDate: unknown, now: Date): LogCheck {
  if (!draft.itemId) return { error: 'Choose what the issue is about.' };
  if (!draft.issue.trim()) return { error: 'Describe the issue.' };
  const dateReported = reportedDateToSend(draft.day, storedDate, now);
  return {
    input: {
      ref: { id: draft.itemId, model: draft.model },
      issue: draft.issue.trim(),
      status: draft.status,
      resolutionNote: draft.resolutionNote.trim(),
      ...(dateReported ? { dateReported } : {}),
    },
  };
}
