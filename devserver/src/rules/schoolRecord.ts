// A record a write points at, looked up for a rule: live and of the writer's own school, or
// none. An id may arrive as text or as the record itself ({ id }).

import type { App } from '../appTypes.js';
import type { StoredRecord } from '../records.js';

export function refOf(v: unknown): string | null {
  if (typeof v === 'string') return v || null;
  if (v && typeof v === 'object' && !Array.isArray(v)) {
    const id = (v as { id?: unknown; _id?: unknown }).id ?? (v as { _id?: unknown })._id;
    return typeof id === 'string' && id ? id : null;
  }
  return null;
}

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
