import type { App } from '../appTypes.js';
import type { RecordData } from '../records.js';

// A calendar entry names the record it dates in `ref` {id, model}. An entry made offline names
// its assessment or paper by the temporary id, and is sent before it (the record names the
// entry): once the record arrives and its id is mapped, the entries still holding the temporary
// id are moved to the real one, else the entry would date nothing.

const asObject = (v: unknown): Record<string, unknown> =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};

/** An entry's fields with a `ref` whose temporary id is already mapped. */
export function withMappedRef(
  fields: RecordData,
  lookup: (tempId: string) => string | null,
): RecordData {
  const ref = asObject(fields.ref);
  if (typeof ref.id !== 'string' || !ref.id) return fields;
  const real = lookup(ref.id);
  return real ? ({ ...fields, ref: { ...ref, id: real } } as RecordData) : fields;
}

/** Moves the school's entries whose `ref` names the temporary id; true when any moved. */
export function rekeyEntryRefs(app: App, school: string, tempId: string, realId: string): boolean {
  let moved = false;
  for (const entry of app.records.list('events', { school })) {
    const ref = asObject(entry.data.ref);
    if (entry.deleted || ref.id !== tempId) continue;
    app.writer.update(entry, { ref: { ...ref, id: realId } });
    moved = true;
  }
  return moved;
}
