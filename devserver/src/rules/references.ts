// The records a write points at. A client keeps a reference as the id or as the record itself
// ({ id } or, from older copies, { _id }), so every rule reads one the same way.

import type { App } from '../appTypes.js';
import { isServerId } from '../ids.js';
import type { RecordData, StoredRecord } from '../records.js';

/** The id a reference names, or null. */
export function refOf(v: unknown): string | null {
  if (typeof v === 'string') return v || null;
  if (v && typeof v === 'object' && !Array.isArray(v)) {
    const ref = v as { id?: unknown; _id?: unknown };
    const id = ref.id ?? ref._id;
    return typeof id === 'string' && id ? id : null;
  }
  return null;
}

/** The first id a record names under any of `fields` (`subject` or `subjectId`, say). */
export function refIn(record: RecordData | null, ...fields: string[]): string | null {
  for (const field of fields) {
    const id = refOf(record?.[field]);
    if (id) return id;
  }
  return null;
}

/** A reference to a record already on the server; a client's temporary id waits for its push. */
export function serverRef(v: unknown): string | null {
  const id = refOf(v);
  return isServerId(id) ? id : null;
}

/** The record a reference names, when it is live and of the writer's own school. */
export function schoolRecord(
  app: App,
  school: string,
  store: string,
  ref: unknown,
): StoredRecord | null {
  const id = refOf(ref);
  const rec = id ? app.records.get(store, id) : null;
  return rec && !rec.deleted && rec.school === school ? rec : null;
}
