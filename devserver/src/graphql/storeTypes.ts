import { Kind, parse, type OperationDefinitionNode } from 'graphql';
import type { StoreDeclaration } from '@tvh/common/stores/storeDeclaration';
import { keptByServer } from '@tvh/common/stores/storeKeys';
import type { FieldShape } from '@tvh/common/stores/storeShape';
import { typeNameOf } from '../sync/common.js';
import { enumTypeDef } from './enumType.js';

// The object type of every store's record, written from its declaration: each field of its
// shape with the GraphQL type of its kind, a reference both as its id (`classId`) and as the
// record it points at (`class`), as the server's answers give both. A JSON field the store's
// selection reads into (`items { description amount }`), and a field the server keeps beside
// the shape, is typed by the domain that owns the store, in its own type definitions
// (`extend type Invoice { items: [InvoiceItem] }`): the declaration says which fields there are,
// not what lies inside a JSON value.

/** Fields every stored record carries beside its shape: its id and its stamps. */
const BOOKKEEPING: Readonly<Record<string, string>> = {
  id: 'ID!',
  _deleted: 'Boolean',
  deletedAt: 'String',
  createdAt: 'String',
  updatedAt: 'String',
};

const SCALAR_OF: Readonly<Record<string, string>> = {
  text: 'String',
  date: 'String',
  dateTime: 'String',
  number: 'Float',
  whole: 'Int',
  boolean: 'Boolean',
  json: 'JSON',
};

const SCALARS = new Set([...Object.values(SCALAR_OF), 'ID']);

/** The record type's name of a store, as its answers' `__typename` gives it. */
export const recordTypeOf = (store: string) => typeNameOf(store);

/** The enum of the values a field of the store's shape takes (`Subject_Category_Enum`). */
export const enumTypeOf = (store: string, field: string) =>
  `${recordTypeOf(store)}_${field.charAt(0).toUpperCase()}${field.slice(1)}_Enum`;

/** Stores whose records the server keeps: those whose declaration gives their shape. */
export const typedStores = (declarations: readonly StoreDeclaration[]) =>
  declarations.filter((d) => d.shape && keptByServer(d));

/** A field of a store's record as its declaration gives it. */
export interface DeclaredField {
  /** Its GraphQL type, JSON where the declaration cannot tell. */
  readonly type: string;
  /** The store's selection reads inside it: what lies there is for its domain to type. */
  readonly readInto: boolean;
}

/**
 * Whether a domain may type the field itself: a JSON value, or text that may hold a reference's
 * id (`reviewedBy`), which the server answers as the record it names.
 */
export const typedByDomain = (field: DeclaredField) =>
  field.readInto || ['JSON', 'String'].includes(namedType(field.type));

/** The type a field's type names, whether or not it may be null (`String!` names `String`). */
const namedType = (type: string) => type.replace(/!$/, '');

/** The fields of the store's record type as its declaration alone gives them. */
export function declaredFields(
  declaration: StoreDeclaration,
  typedStoreNames: ReadonlySet<string>,
): Map<string, DeclaredField> {
  const readInto = new Set<string>();
  const fields = new Map<string, DeclaredField>();
  const recordOf = (store: string) => (typedStoreNames.has(store) ? recordTypeOf(store) : 'JSON');
  // A reference the selection reads into is typed already: the record it points at.
  const add = (name: string, type: string) => {
    if (!fields.has(name))
      fields.set(name, {
        type,
        readInto: readInto.has(name) && SCALARS.has(namedType(type)),
      });
  };
  const selected = selectedFields(declaration);
  for (const [name, sub] of selected) if (sub) readInto.add(name);
  // A reference the selection names whole is answered as the id it keeps.
  const asId = new Set(selected.filter(([, sub]) => !sub).map(([name]) => name));
  for (const [name, shape] of Object.entries(declaration.shape?.fields ?? {}))
    for (const [field, type] of shapeFields(declaration.name, name, shape, typedStoreNames)) {
      if (shape.type.kind !== 'ref') add(field, type);
      // The selection may read a reference by either name: as the id it keeps, or as the record.
      else if (field === name) add(field, readInto.has(field) ? recordOf(shape.type.store) : type);
      else add(field, asId.has(field) ? 'ID' : type);
    }
  for (const [name, type] of Object.entries(BOOKKEEPING)) add(name, type);
  for (const [name] of selected) add(name, 'JSON');
  return fields;
}

/**
 * The SDL of every store's record type. `typedElsewhere` names, per record type, the fields a
 * domain's own definitions extend it with; those are left out here. A domain may type only what
 * the declaration cannot: a JSON value, a field beside the shape, or one the store's selection
 * reads inside (a reference kept as its id). A selection that reads inside a field nobody types
 * is refused, so that no store's record is half-described.
 */
export function storeTypeDefs(
  declarations: readonly StoreDeclaration[],
  typedElsewhere: ReadonlyMap<string, ReadonlySet<string>>,
): string {
  const stores = typedStores(declarations);
  const typedStoreNames = new Set(stores.map((d) => d.name));
  return stores
    .map((declaration) => {
      const type = recordTypeOf(declaration.name);
      const extended = typedElsewhere.get(type) ?? new Set<string>();
      const lines: string[] = [];
      for (const [name, field] of declaredFields(declaration, typedStoreNames)) {
        if (extended.has(name)) {
          if (!typedByDomain(field))
            throw new Error(`${type}.${name} is typed by the store's shape; do not type it again`);
          continue;
        }
        if (field.readInto)
          throw new Error(
            `The store ${declaration.name} reads inside ${name}: type ${type}.${name} in its domain's type definitions`,
          );
        lines.push(`  ${name}: ${field.type}`);
      }
      return [`type ${type} {\n${lines.join('\n')}\n}`, ...enumTypeDefs(declaration)].join('\n\n');
    })
    .join('\n\n');
}

/** The enums of the store's fields that take one of a closed set of values. */
function enumTypeDefs(declaration: StoreDeclaration): string[] {
  return Object.entries(declaration.shape?.fields ?? {}).flatMap(([name, shape]) =>
    shape.type.kind === 'enum'
      ? [
          enumTypeDef(
            enumTypeOf(declaration.name, name),
            shape.type.values,
            `The values ${recordTypeOf(declaration.name)}.${name} takes.`,
          ),
        ]
      : [],
  );
}

/**
 * Whether every record the server answers holds the field: the server refuses a record made
 * without it, or emptied of it, on every path. A field with a default may be left out of the
 * stored record (the local table fills it), and one carried under other names may be held only
 * under one of those, so neither is always there under its own name.
 */
const alwaysHeld = (shape: FieldShape) =>
  !!shape.notNull && shape.default === undefined && !shape.alsoAs?.length;

function shapeFields(store: string, name: string, shape: FieldShape, known: ReadonlySet<string>) {
  const out: [string, string][] = [];
  const type = shape.type;
  const held = alwaysHeld(shape) ? '!' : '';
  if (type.kind === 'ref') {
    out.push([name, `ID${held}`]);
    // The record a reference names may be out of reach: it is answered then as its id alone.
    if (name.endsWith('Id'))
      out.push([name.slice(0, -2), known.has(type.store) ? recordTypeOf(type.store) : 'JSON']);
  } else
    out.push([
      name,
      `${type.kind === 'enum' ? enumTypeOf(store, name) : SCALAR_OF[type.kind]}${held}`,
    ]);
  // A record may carry the value under another plain name; a dotted one lies inside a field.
  for (const other of shape.alsoAs ?? []) if (!other.includes('.')) out.push([other, out[0][1]]);
  return out;
}

/** The top-level fields of the store's selection, each with whether it reads inside. */
function selectedFields(declaration: StoreDeclaration): [string, boolean][] {
  if (!declaration.fields) return [];
  const [operation] = parse(`{ ${declaration.fields} }`).definitions as OperationDefinitionNode[];
  return operation.selectionSet.selections.flatMap((s): [string, boolean][] =>
    s.kind === Kind.FIELD ? [[s.name.value, !!s.selectionSet]] : [],
  );
}

/**
 * The fields a generic read of the store filters its records by, each with its GraphQL input
 * type: every field of its shape and its id. A field named for what it points at (`classId`,
 * `parentId`) is given under that name or without `Id`, as the read matches either; a reference
 * as the id it keeps, under its name with `Id` too (`class`, `classId`).
 */
export function filterFieldsOf(declaration: StoreDeclaration): Map<string, string> {
  const fields = new Map<string, string>([['id', 'ID']]);
  const typed = !!declaration.shape && keptByServer(declaration);
  const twinOf = (name: string, ref: boolean) =>
    name.length > 2 && name.endsWith('Id') ? name.slice(0, -2) : ref ? `${name}Id` : null;
  for (const [name, shape] of Object.entries(declaration.shape?.fields ?? {})) {
    const { type } = shape;
    const ref = type.kind === 'ref';
    const input = ref
      ? 'ID'
      : type.kind === 'enum'
        ? typed
          ? enumTypeOf(declaration.name, name)
          : 'String'
        : SCALAR_OF[type.kind];
    for (const n of [name, ...(shape.alsoAs ?? []).filter((other) => !other.includes('.'))]) {
      fields.set(n, input);
      const twin = twinOf(n, ref);
      if (twin && !fields.has(twin)) fields.set(twin, input);
    }
  }
  return fields;
}

/**
 * The SDL lines of an input's fields that a resolver takes from it as the store's own fields
 * (`pickFields(input, TEACHER_FIELDS)`), each typed as the store's shape types it.
 */
export function storeInputFields(
  declarations: readonly StoreDeclaration[],
  store: string,
  names: readonly string[],
): string {
  const declaration = declarations.find((d) => d.name === store);
  if (!declaration) throw new Error(`No store declaration for ${store}`);
  const fields = filterFieldsOf(declaration);
  return names
    .map((name) => {
      const type = fields.get(name);
      if (!type) throw new Error(`${store} has no field ${name} to take from an input`);
      return `${name}: ${type}`;
    })
    .join('\n    ');
}
