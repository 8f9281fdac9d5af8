// A record as the store holds it: a plain object whose fields the pages know by name.
export type StoredRecord = { id?: string } & { [field: string]: unknown };

/** The id of a record given either as the record or as its bare id. */
export function idOf(value: unknown): string | null {
  if (typeof value === 'string' && value !== '') return value;
  if (value && typeof value === 'object') {
    const id = (value as { id?: unknown }).id;
    if (typeof id === 'string' && id !== '') return id;
  }
  return null;
}
