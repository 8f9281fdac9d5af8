// A store's shape, part of its one declaration: every field a record of it keeps, with its type,
// whether it may be empty and its default, and the keys the store keeps once with how their values
// compare. The school server's check of every record it keeps (operation, push, import), the page's
// check before it writes or queues a record and the local table's columns all read it.
//
// Fields are named as the page and the server exchange them; a field's local column follows from
// the name (web/src/db/rowMapping.ts). The bookkeeping columns every local table ends with
// (envelope, update and delete stamps) belong to no store's shape.

export type FieldType =
  | { readonly kind: 'text' | 'number' | 'whole' | 'boolean' | 'date' | 'dateTime' | 'json' }
  | { readonly kind: 'ref'; readonly store: string }
  | { readonly kind: 'enum'; readonly values: readonly string[] };

/** A date field's default of the day the record is made. */
export const TODAY = Object.freeze({ today: true as const });

export type FieldDefault = string | number | boolean | typeof TODAY;

/** The default's value for a record made now. */
export const defaultValueOf = (
  value: FieldDefault,
  now: Date = new Date(),
): string | number | boolean =>
  typeof value === 'object' ? now.toISOString().slice(0, 10) : value;

export interface FieldShape {
  readonly type: FieldType;
  /** A stored record never holds null here (its local column is NOT NULL). */
  readonly notNull?: true;
  /** What a record made without the field holds. A non-null field without one must be given. */
  readonly default?: FieldDefault;
  /** Other fields a record may carry the value under (`assignedTo.model`, `url` for `fileUrl`). */
  readonly alsoAs?: readonly string[];
  /** The local column, where it is not the field's name in snake_case. */
  readonly column?: string;
  /** A JSON value kept whole: objects inside its arrays are not reduced to their ids. */
  readonly whole?: true;
  /** A date kept as the ISO timestamp of the day's midnight UTC, whatever time it is given with. */
  readonly day?: true;
  /** Where a role seals the store, its column stays empty: the value lives only in the envelope. */
  readonly sealed?: true;
}

/** One step of making a key's value comparable: each key lists the steps it takes, in order. */
export type Normalisation = 'trim' | 'caseFold' | 'nfc' | 'nfkc' | 'invisible';

export interface UniqueKeyShape {
  readonly fields: readonly string[];
  /** How each text part of the key is compared; none: as it is written. */
  readonly normalise?: readonly Normalisation[];
  /** The refusal's words, from the record that would be the key's second holder. */
  readonly taken?: (record: Readonly<Record<string, unknown>>) => string;
}

/**
 * What this computer checks of a record before it keeps it, beyond what its table holds: fields
 * a record written here may not lack (in the order a refusal names them), and fields whose value,
 * when given, must be a finite number rather than a text.
 */
export interface LocalChecks {
  readonly required?: readonly string[];
  readonly finite?: readonly string[];
}

export interface StoreShape {
  readonly fields: Readonly<Record<string, FieldShape>>;
  readonly unique?: readonly UniqueKeyShape[];
  readonly localChecks?: LocalChecks;
}

type FieldOptions = Omit<FieldShape, 'type'>;

const field =
  (kind: 'text' | 'number' | 'whole' | 'boolean' | 'date' | 'dateTime' | 'json') =>
  (options: FieldOptions = {}): FieldShape => ({ type: { kind }, ...options });

/** Builders of field shapes, so a declaration reads as a list of its fields. */
export const f = {
  text: field('text'),
  number: field('number'),
  whole: field('whole'),
  boolean: field('boolean'),
  date: field('date'),
  dateTime: field('dateTime'),
  json: field('json'),
  ref: (store: string, options: FieldOptions = {}): FieldShape => ({
    type: { kind: 'ref', store },
    ...options,
  }),
  oneOf: (values: readonly string[], options: FieldOptions = {}): FieldShape => ({
    type: { kind: 'enum', values },
    ...options,
  }),
};

/** How a name people type is compared: two that read alike on a screen are one name. */
export const AS_NAMES: readonly Normalisation[] = ['nfkc', 'invisible', 'trim', 'caseFold'];

// Characters that show nothing: zero-width spaces and joiners, the word joiner, the byte-order
// mark, the soft hyphen and the other format characters a paste can carry.
const INVISIBLE =
  /[\u00AD\u034F\u061C\u115F\u1160\u17B4\u17B5\u180B-\u180F\u200B-\u200F\u202A-\u202E\u2060-\u206F\u3164\uFE00-\uFE0F\uFEFF\uFFA0]/g;

const STEPS: Readonly<Record<Normalisation, (text: string) => string>> = {
  trim: (text) => text.trim().replace(/\s+/g, ' '),
  caseFold: (text) => text.toLocaleLowerCase('und'),
  nfc: (text) => text.normalize('NFC'),
  nfkc: (text) => text.normalize('NFKC'),
  invisible: (text) => text.replace(INVISIBLE, ''),
};

/** The text as the key compares it. */
export function normalised(text: string, steps: readonly Normalisation[] = []): string {
  let out = text;
  for (const step of steps) out = STEPS[step](out);
  return out;
}

/** The values an enum field of the shape allows. */
export function enumValues(shape: StoreShape | undefined, name: string): string[] {
  const type = shape?.fields[name]?.type;
  if (type?.kind !== 'enum') throw new Error(`${name} is not an enum field of the shape`);
  return [...type.values];
}
