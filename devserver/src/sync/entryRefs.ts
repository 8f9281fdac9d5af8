import type { App } from '../appTypes.js';
import type { RecordData } from '../records.js';

// A calendar entry names the record it dates in `ref` {id, model}, and a maintenance log the
// item or unit it is about. One made offline names that record by its temporary id, and may be
// sent before it: once the record arrives and its id is mapped, the entries still holding the
// temporary id are moved to the real one, else the entry would point at nothing.

/** The stores whose records name another record in `ref`. */
export const REF_STORES = ['events', 'maintenance_logs'];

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

/** Moves the school's entries whose `ref` names the temporary id; the stores that changed. */
export function rekeyEntryRefs(app: App, school: string, tempId: string, realId: string): string[] {
  const moved = new Set<string>();
  for (const store of REF_STORES)
    for (const entry of app.records.list(store, { school })) {
      const ref = asObject(entry.data.ref);
      if (entry.deleted || ref.id !== tempId) continue;
      app.writer.update(entry, { ref: { ...ref, id: realId } });
      moved.add(store);
    }
  return [...moved];
}
