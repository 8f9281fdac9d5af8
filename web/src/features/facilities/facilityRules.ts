// The facility records' own rules: the list badge, what a status says about booking, and the
// records the list dialog and the new page write.
import { counted } from '@tvh/common/naming/counted';
import { titleCase } from '@tvh/common/naming/textCase';

export const FACILITY_STATUSES = [
  'AVAILABLE',
  'IN_USE',
  'UNDER_MAINTENANCE',
  'UNAVAILABLE',
  'CLOSE',
  'OPERATIONAL',
] as const;

export type FacilityStatus = (typeof FACILITY_STATUSES)[number];

export interface FacilityRow {
  id: string;
  name?: string | null;
  type?: string | null;
  category?: string | null;
  capacity?: number | null;
  status?: string | null;
  isAvailable?: boolean | number | null;
  isDirty?: unknown;
  [field: string]: unknown;
}

/** A status or condition as shown: each word capitalised, underscores kept. */
export const statusWords = (status: unknown) =>
  status === null || status === undefined || status === '' ? '' : titleCase(String(status));

/**
 * Only an operational facility's badge speaks of its availability; others show the status value
 * as stored, so a facility set to AVAILABLE but closed to booking never reads "Available".
 */
export function facilityBadge(f: Pick<FacilityRow, 'status' | 'isAvailable'>): string {
  const available = f.isAvailable === true || f.isAvailable === 1;
  if (f.status === 'OPERATIONAL') return available ? 'Available' : 'Unavailable';
  return f.status ?? '';
}

const STATUS_TONES: Record<string, 'ok' | 'info' | 'warn' | 'bad'> = {
  AVAILABLE: 'ok',
  IN_USE: 'info',
  UNDER_MAINTENANCE: 'warn',
  UNAVAILABLE: 'bad',
  CLOSE: 'bad',
  OPERATIONAL: 'ok',
};

/** A status chip's colour; an unknown status is shown plain. */
export const statusTone = (status: unknown) => STATUS_TONES[String(status)] ?? 'muted';

/**
 * The list badge's colour: green only for an available operational facility, red for an
 * unavailable one; another status is drawn plain, its value saying what it is.
 */
export const badgeTone = (f: Pick<FacilityRow, 'status' | 'isAvailable'>) => {
  const badge = facilityBadge(f);
  if (f.status === 'OPERATIONAL') return badge === 'Available' ? 'ok' : 'bad';
  return 'muted';
};

/** Whether a facility with this status can be booked. */
export const bookableStatus = (status: string) =>
  status === 'AVAILABLE' || status === 'OPERATIONAL';

export const countedFacilities = (n: number) => counted(n, 'facility', 'facilities');

export interface ListDraft {
  name: string;
  type: string;
  category: string;
  capacity: string;
  location: string;
  description: string;
  isAvailable: boolean;
}

/**
 * The record the list dialog writes straight to the local store, online or not. It names its
 * school, so the rule of one facility per name in a school holds for it too.
 */
export function listDialogRecord(draft: ListDraft, id: string, school: string | null, now: Date) {
  const capacity = draft.capacity.trim() === '' ? null : Number(draft.capacity);
  return {
    id,
    school,
    name: draft.name.trim(),
    type: draft.type.trim(),
    category: draft.category.trim(),
    capacity: capacity !== null && Number.isFinite(capacity) ? capacity : null,
    location: draft.location.trim(),
    description: draft.description.trim(),
    isAvailable: draft.isAvailable ? 1 : 0,
    status: 'OPERATIONAL',
    shared: 0,
    updatedAt: now.toISOString(),
  };
}

/** A trimmed tag added to the list unless blank or already there. */
export function withTag(list: readonly string[], text: string): string[] {
  const tag = text.trim();
  return !tag || list.includes(tag) ? [...list] : [...list, tag];
}

/**
 * Only the fields that say something: empty texts, an empty number and empty lists are left
 * out, so a save does not blank what the server holds.
 */
export function withoutEmpty(fields: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(fields)) {
    if (value === undefined || value === null) continue;
    if (typeof value === 'string' && value.trim() === '') continue;
    if (Array.isArray(value) && value.length === 0) continue;
    if (typeof value === 'number' && !Number.isFinite(value)) continue;
    out[key] = typeof value === 'string' ? value.trim() : value;
  }
  return out;
}

/** A number typed in a field, or undefined when left empty. */
export const typedNumber = (text: string) => (text.trim() === '' ? undefined : Number(text));

/**
 * A new local id: a random UUID, or the prefix, the time and six base-36 characters where no
 * UUID source exists.
 */
export function localId(prefix: string, now = Date.now()): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  if (uuid) return uuid;
  return `${prefix}_${now}_${Math.random().toString(36).slice(2, 8).padEnd(6, '0')}`;
}
