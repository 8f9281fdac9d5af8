// Small builders for the JSON values the read views compose. They return SQL text; the views
// are still plain SQL once the schema script is assembled.
import { toCamel } from '../../naming';

/** A snake_case column, or an explicit [key, SQL expression] pair. */
export type Field = string | readonly [key: string, expr: string];

function jsonFields(alias: string, fields: readonly Field[]): string {
  return fields
    .map((f) => (typeof f === 'string' ? `'${toCamel(f)}', ${alias}.${f}` : `'${f[0]}', ${f[1]}`))
    .join(', ');
}

/** {fields} of a left-joined row, NULL when no row joined. */
export function objectOf(alias: string, fields: readonly Field[]): string {
  return `CASE WHEN ${alias}.id IS NULL THEN NULL ELSE json_object(${jsonFields(alias, fields)}) END`;
}

/** JSON array of {fields} over the rows of `fromWhere` ("FROM x alias WHERE …"); [] for none. */
export function listOf(alias: string, fields: readonly Field[], fromWhere: string): string {
  return `(SELECT json_group_array(json_object(${jsonFields(alias, fields)})) ${fromWhere})`;
}

/** Rows not marked deleted (NULL counts as present). */
export function live(alias: string): string {
  return `COALESCE(${alias}._deleted, 0) = 0`;
}

// Stored JSON text can be damaged or hold another shape; these read it as nothing then, instead
// of failing the whole view with "malformed JSON".
export function validJson(column: string): string {
  return `iif(json_valid(${column}), ${column}, NULL)`;
}

export function jsonEach(column: string): string {
  return `json_each(${validJson(column)})`;
}

/** The "id" member of an {id, model} reference column. */
export function refId(column: string): string {
  return `json_extract(${validJson(column)}, '$.id')`;
}

export function refModel(column: string): string {
  return `json_extract(${validJson(column)}, '$.model')`;
}

/** Number of elements of a JSON array column, 0 when NULL or not an array. */
export function arrayLength(column: string): string {
  return `COALESCE(json_array_length(${validJson(column)}), 0)`;
}

export const STUDENT_BRIEF: readonly Field[] = [
  'id',
  'student_id',
  'first_name',
  'last_name',
  'image',
];
export const PERSON_NAME: readonly Field[] = ['id', 'first_name', 'last_name'];
export const SESSION_BRIEF: readonly Field[] = ['id', 'year'];
export const TERM_BRIEF: readonly Field[] = ['id', 'name'];

/** The reference column resolved to the school or teacher it names, else kept as stored. */
export function resolvedSchoolOrTeacher(column: string): string {
  return `CASE ${refModel(column)}
    WHEN 'School' THEN (SELECT json_object('id', rs.id, 'name', rs.name, 'model', 'School')
      FROM schools rs WHERE rs.id = ${refId(column)})
    WHEN 'Teacher' THEN (SELECT json_object('id', rt.id, 'firstName', rt.first_name,
      'lastName', rt.last_name, 'model', 'Teacher') FROM teachers rt WHERE rt.id = ${refId(column)})
    ELSE ${column} END`;
}

/** {id, firstName, lastName} of the teacher or non-teaching staff member with that id. */
export function staffMember(id: string): string {
  return `(SELECT json_object('id', st.id, 'firstName', st.first_name, 'lastName', st.last_name)
    FROM staff st WHERE st.id = ${id} LIMIT 1)`;
}
