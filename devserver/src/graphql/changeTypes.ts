import {
  Kind,
  type DefinitionNode,
  type FieldDefinitionNode,
  type ObjectTypeDefinitionNode,
  type StringValueNode,
  type TypeNode,
} from 'graphql';

// A pull's page lists each record as it is now, or its removal: the record's id with `_deleted`
// set, and for a record that left the puller's reach nothing else. A record type that says one
// of its other fields is never null cannot type those items, since a removal breaks that
// promise; its pull lists the record's change type instead, the same fields with only the id
// never null. A record none of whose other fields is ever null describes a removal as it is,
// and its pull keeps it.

/** The type of a pull's items where its record's type cannot hold a removal. */
export const changeTypeOf = (record: string) => `${record}Change`;

const text = (value: string): StringValueNode => ({ kind: Kind.STRING, value, block: false });

const namedIn = (type: TypeNode): string =>
  type.kind === Kind.NAMED_TYPE ? type.name.value : namedIn(type.type);

/** The type with the type it names replaced, its lists and non-nulls around it kept. */
function renamed(type: TypeNode, name: string): TypeNode {
  if (type.kind === Kind.NAMED_TYPE) return { ...type, name: { ...type.name, value: name } };
  if (type.kind === Kind.LIST_TYPE) return { ...type, type: renamed(type.type, name) };
  return { ...type, type: renamed(type.type, name) as typeof type.type };
}

/** A field of the record as a change carries it: absent from a removal, but for the id. */
function changeField(field: FieldDefinitionNode): FieldDefinitionNode {
  if (field.name.value === '_deleted')
    return {
      ...field,
      type: field.type.kind === Kind.NON_NULL_TYPE ? field.type.type : field.type,
      description: text(
        'Set on a removal: the record was deleted, when its last fields may come with it, or has left the reach of whoever pulls, when only its id comes.',
      ),
    };
  if (field.name.value === 'id' || field.type.kind !== Kind.NON_NULL_TYPE) return field;
  return { ...field, type: field.type.type };
}

/**
 * The definitions with the items of each page named in `pages` typed as changes where their
 * record's type holds no removal, and those change types added. The record's fields are read
 * from its definition and every extension of it, so a field a domain adds is a change's too.
 */
export function withChangeTypes(
  definitions: readonly DefinitionNode[],
  pages: ReadonlySet<string>,
): DefinitionNode[] {
  const fieldsOf = new Map<string, FieldDefinitionNode[]>();
  for (const d of definitions)
    if (d.kind === Kind.OBJECT_TYPE_DEFINITION || d.kind === Kind.OBJECT_TYPE_EXTENSION)
      fieldsOf.set(d.name.value, [...(fieldsOf.get(d.name.value) ?? []), ...(d.fields ?? [])]);
  const holdsNoRemoval = (record: string) =>
    (fieldsOf.get(record) ?? []).some(
      (f) => f.name.value !== 'id' && f.type.kind === Kind.NON_NULL_TYPE,
    );
  const changes = new Map<string, ObjectTypeDefinitionNode>();
  const out = definitions.map((d): DefinitionNode => {
    if (d.kind !== Kind.OBJECT_TYPE_DEFINITION || !pages.has(d.name.value)) return d;
    const items = d.fields?.find((f) => f.name.value === 'items');
    const record = items && namedIn(items.type);
    if (!items || !record || !holdsNoRemoval(record)) return d;
    const change = changeTypeOf(record);
    if (!changes.has(record))
      changes.set(record, {
        kind: Kind.OBJECT_TYPE_DEFINITION,
        name: { kind: Kind.NAME, value: change },
        description: text(
          `One item of a pull of ${record} records: the record as it is now, or its removal, which may carry no more than its id and \`_deleted\`.`,
        ),
        fields: fieldsOf.get(record)!.map(changeField),
      });
    return {
      ...d,
      fields: d.fields!.map((f) => (f === items ? { ...f, type: renamed(f.type, change) } : f)),
    };
  });
  return [...out, ...changes.values()];
}
