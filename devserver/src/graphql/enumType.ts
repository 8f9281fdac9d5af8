// An argument that takes one of a closed set of values is published as an enum written from the
// same list its resolver checks against, so the schema and the server never name two sets.

const ENUM_VALUE = /^[_A-Za-z][_0-9A-Za-z]*$/;

/** The SDL of an enum of these values; fails at start for a value GraphQL cannot name. */
export function enumTypeDef(name: string, values: readonly string[], description: string): string {
  const bad = values.filter((v) => !ENUM_VALUE.test(v) || ['true', 'false', 'null'].includes(v));
  if (!values.length || bad.length)
    throw new Error(`The enum ${name} cannot hold ${bad.length ? bad.join(', ') : 'no values'}`);
  return `"${description}"\nenum ${name} {\n${values.map((v) => `  ${v}`).join('\n')}\n}`;
}
