// What every computer's local table of a store it pulls can hold, read from the store's shape in
// its declaration: the fields its NOT NULL columns need and the keys its UNIQUE indexes keep once,
// compared as the shape normalises them. The page checks a record against it before it writes or
// queues one, and the school server refuses a write that breaks it on every path, so the server
// never keeps a record that a computer's pull could not store.
//
// Fields are record fields as the page and the server exchange them (a reference may travel as
// `wardId` or as `ward`, an id or an object with one). A computer holds one school, so every key
// is read within the school: a column `school_id` in a local index is left out of a key.

import { STORE_DECLARATIONS } from './declared';
import { LOCAL_STORES } from './declared/localStores';
import { tableOf } from './storeCatalogue';
import type { StoreDeclaration } from './storeDeclaration';
import { normalised, type StoreShape, type UniqueKeyShape } from './storeShape';

export type UniqueKey = UniqueKeyShape;

export type RequiredField = string | readonly string[];

export interface StoreKeys {
  /**
   * Fields a stored record may never be without. A list names the ways a record may carry the
   * one value (`assignedTo.model` is read into the same column as `assignedToModel`).
   */
  readonly required?: readonly RequiredField[];
  /** Fields a record may leave out (their default fills them) but never hold as null. */
  readonly nonNull?: readonly RequiredField[];
  readonly unique?: readonly UniqueKey[];
  /** Key fields whose values are ids: compared as they are, never normalised. */
  readonly idFields?: ReadonlySet<string>;
}

const namesOf = (field: string, alsoAs: readonly string[] = []): RequiredField =>
  alsoAs.length ? [field, ...alsoAs] : field;

/** The server gives every record its school: a record never arrives without one. */
const SET_BY_SERVER = new Set(['schoolId']);

/** The keys a store's shape gives its table. */
export function keysOfShape(shape: StoreShape): StoreKeys {
  const fields = Object.entries(shape.fields).filter(([name]) => !SET_BY_SERVER.has(name));
  return {
    required: fields
      .filter(([, s]) => s.notNull && s.default === undefined)
      .map(([name, s]) => namesOf(name, s.alsoAs)),
    nonNull: fields
      .filter(([, s]) => s.notNull && s.default !== undefined)
      .map(([name, s]) => namesOf(name, s.alsoAs)),
    unique: shape.unique ?? [],
    idFields: new Set(
      Object.entries(shape.fields)
        .filter(([, s]) => s.type.kind === 'ref')
        .map(([name]) => name),
    ),
  };
}

const LOCAL_ONLY = new Set(LOCAL_STORES.map((d) => d.name));

/** Whether the server keeps the store's records too (a store of this computer alone is not). */
export const keptByServer = (declaration: StoreDeclaration): boolean =>
  !LOCAL_ONLY.has(declaration.name);

/** Table → its shape, for every declared store with one: the tables of every computer. */
export const TABLE_SHAPES: ReadonlyMap<string, StoreShape> = new Map(
  STORE_DECLARATIONS.flatMap((d) => (d.shape ? [[tableOf(d), d.shape] as const] : [])),
);

/** Table → its shape, for every store the server keeps too. */
export const STORE_SHAPES: ReadonlyMap<string, StoreShape> = new Map(
  STORE_DECLARATIONS.flatMap((d) =>
    d.shape && keptByServer(d) ? [[tableOf(d), d.shape] as const] : [],
  ),
);

/** Table → its keys, for every declared store with a shape. */
export const STORE_KEYS: Readonly<Record<string, StoreKeys>> = Object.fromEntries(
  [...STORE_SHAPES].map(([table, shape]) => [table, keysOfShape(shape)]),
);

/** A reference's id: an object's `id` (or `_id`), any other value as it is. */
function idOf(value: unknown): unknown {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return value;
  const obj = value as Record<string, unknown>;
  return obj.id ?? obj._id ?? null;
}

/**
 * The record's value of a key field, or null when it has none. A reference field (`wardId`) is
 * also read from the reference it names (`ward`, an id or an object carrying one).
 */
export function keyFieldValue(record: Readonly<Record<string, unknown>>, field: string): unknown {
  const dot = field.indexOf('.');
  if (dot > 0) {
    const outer = record[field.slice(0, dot)];
    if (!outer || typeof outer !== 'object') return null;
    return keyFieldValue(outer as Record<string, unknown>, field.slice(dot + 1));
  }
  const own = record[field];
  if (own !== null && own !== undefined) return idOf(own);
  if (field !== 'id' && field.length > 2 && field.endsWith('Id')) {
    const ref = idOf(record[field.slice(0, -2)]);
    if (ref !== null && ref !== undefined) return ref;
  }
  return null;
}

/** The names of a required field: the first is the one a refusal names. */
export const requiredFieldNames = (field: RequiredField): readonly string[] =>
  typeof field === 'string' ? [field] : field;

/** The required fields of the store the record lacks, in the table's order, each by its name. */
export function missingRequiredFields(
  store: string,
  record: Readonly<Record<string, unknown>>,
): string[] {
  return (STORE_KEYS[store]?.required ?? [])
    .map(requiredFieldNames)
    .filter((names) => names.every((f) => keyFieldValue(record, f) === null))
    .map((names) => names[0]);
}

/** Whether the record sets one of the names to null in so many words (`ward: null` too). */
export function setsNull(record: Readonly<Record<string, unknown>>, names: readonly string[]) {
  return names.some((name) => {
    const head = name.split('.')[0];
    if (head !== name) return false;
    if (Object.prototype.hasOwnProperty.call(record, name)) return record[name] === null;
    const ref = name.endsWith('Id') ? name.slice(0, -2) : null;
    return !!ref && Object.prototype.hasOwnProperty.call(record, ref) && record[ref] === null;
  });
}

/**
 * The fields with a default that the record empties: a table fills a field left out from its
 * default, but a null written in so many words breaks its NOT NULL.
 */
export function nulledFields(store: string, record: Readonly<Record<string, unknown>>): string[] {
  return (STORE_KEYS[store]?.nonNull ?? [])
    .map(requiredFieldNames)
    .filter((names) => setsNull(record, names))
    .map((names) => names[0]);
}

/** A text part of the key as the key compares it: the one normalisation every path uses. */
export const keyPartText = (key: UniqueKey, value: unknown): string =>
  normalised(String(value), key.normalise);

/**
 * The record's value of each unique key of the store, as one text per key; a key with a part
 * missing is left out (a local index keeps any number of rows with a part empty).
 */
export function uniqueKeyValues(
  store: string,
  record: Readonly<Record<string, unknown>>,
): { key: UniqueKey; value: string }[] {
  const keys = STORE_KEYS[store];
  const out: { key: UniqueKey; value: string }[] = [];
  for (const k of keys?.unique ?? []) {
    const parts = k.fields.map((f) => keyFieldValue(record, f));
    if (parts.some((p) => p === null)) continue;
    // As a local index compares them (2024 and "2024" are one year to the page's table), with
    // a name's text as the key normalises it: " Mathematics" and "mathematics" are one name.
    const value = parts.map((p, i) => {
      if (typeof p === 'object') return p;
      return keys?.idFields?.has(k.fields[i]) ? String(p) : keyPartText(k, p);
    });
    out.push({ key: k, value: JSON.stringify(value) });
  }
  return out;
}

/** A field's name in words: `wardId` → "ward id". */
export const fieldInWords = (field: string): string =>
  field.replace(/([a-z0-9])([A-Z])/g, '$1 $2').toLowerCase();

/** Why a second record may not hold the key, in the refusal's words. */
export function keyTakenMessage(key: UniqueKey, record: Readonly<Record<string, unknown>>): string {
  if (key.taken) return key.taken(record);
  return `Another record already has this ${key.fields.map(fieldInWords).join(' and ')}.`;
}
