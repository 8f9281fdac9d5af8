import type { App } from '../appTypes.js';

/**
 * Looks a referenced record up by id, so a selection like `class {id name}` is answered whole.
 * Only records of the caller's own school are reachable; others answer just their id.
 */
export function resolveRef(app: App, school: string | null) {
  return (id: string): Record<string, unknown> | null => {
    if (!school) return null;
    const rec = app.records.findById(id);
    if (!rec || rec.school !== school) return null;
    return rec.data;
  };
}
