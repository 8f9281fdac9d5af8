// Field ↔ column name conversion shared by the mapping, the filter builder and the queue.

/** camelCase → snake_case: each capital becomes "_" and the letter in lower case. */
export function toSnake(field: string): string {
  return field.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);
}

/** snake_case → camelCase: each "_" followed by a letter becomes that letter in upper case. */
export function toCamel(column: string): string {
  return column.replace(/_([A-Za-z])/g, (_m, c: string) => c.toUpperCase());
}
