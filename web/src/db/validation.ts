// Required and numeric fields checked before a record is written.
import { missingRequiredFields, nulledFields, TABLE_SHAPES } from '@tvh/common/stores/storeKeys';
import { NEVER_WRITTEN_FIELDS } from './stores';
import type { DbRecord } from './rowMapping';
import { blankObject, ShapePlans } from './shapePlans';

function present(record: DbRecord, field: string): boolean {
  if (record[field] !== null && record[field] !== undefined) return true;
  if (field !== 'id' && field.length > 2 && field.endsWith('Id')) {
    const ref = record[field.slice(0, -2)];
    if (ref === null || ref === undefined) return false;
    if (typeof ref !== 'object') return true;
    const obj = ref as Record<string, unknown>;
    return (obj.id !== undefined && obj.id !== null) || (obj._id !== undefined && obj._id !== null);
  }
  return false;
}

/**
 * The required fields the record lacks: the page's own, and those of the store's local table
 * that the school server refuses to keep without.
 */
function missingFields(store: string, record: DbRecord): string[] {
  const own = TABLE_SHAPES.get(store)?.localChecks?.required ?? [];
  const missing = own.filter((f) => !present(record, f));
  for (const f of missingRequiredFields(store, record)) if (!own.includes(f)) missing.push(f);
  // A field with a default may be left out, but its NOT NULL column refuses a null.
  for (const f of nulledFields(store, record)) if (!missing.includes(f)) missing.push(f);
  return missing;
}

/** The first validation error text for a record of `store`, or null when it passes. */
export function validationError(store: string, record: DbRecord): string | null {
  const missing = missingFields(store, record);
  if (missing.length) return `[DB] put(${store}): missing required fields: ${missing.join(', ')}`;
  for (const field of TABLE_SHAPES.get(store)?.localChecks?.finite ?? []) {
    const v = record[field];
    if (v === null || v === undefined) continue;
    if (typeof v !== 'number' || !Number.isFinite(v)) {
      return `[DB] put(${store}): field "${field}" must be a finite number, got ${JSON.stringify(v)}`;
    }
  }
  return null;
}

const NEVER_WRITTEN = new Set(NEVER_WRITTEN_FIELDS);

/** The kept fields of a record shape, and a blank copy of them to clone (null: copied key by key). */
interface CopyPlan {
  kept: readonly string[];
  blank: DbRecord | null;
}

const copyPlans = new ShapePlans<CopyPlan>((keys) => {
  const kept = keys.filter((field) => !NEVER_WRITTEN.has(field));
  return { kept, blank: blankObject(kept) };
});

/**
 * A copy of the record without the fields that are never written. The copy is a clone of a
 * blank record of the kept fields, filled in: deleting a field (a pulled record carries
 * `_deleted` and `deletedAt`), or adding dozens one by one, turns it into a slow dictionary
 * object that every later step of the write walks again.
 */
export function withoutNeverWritten(record: DbRecord): DbRecord {
  const { kept, blank } = copyPlans.of(Object.keys(record));
  if (blank) {
    const copy: DbRecord = { ...blank };
    for (let i = 0; i < kept.length; i++) copy[kept[i]] = record[kept[i]];
    return copy;
  }
  const copy: DbRecord = {};
  for (const field of kept) {
    // A field named like the prototype link stays a plain field, as a spread would keep it.
    if (field === '__proto__') {
      Object.defineProperty(copy, field, {
        value: record[field],
        writable: true,
        enumerable: true,
        configurable: true,
      });
    } else copy[field] = record[field];
  }
  return copy;
}

/** The stored record overlaid by the new record's defined fields. */
export function overlay(stored: DbRecord, next: DbRecord): DbRecord {
  const merged: DbRecord = { ...stored };
  for (const [k, v] of Object.entries(next)) if (v !== undefined) merged[k] = v;
  return merged;
}
