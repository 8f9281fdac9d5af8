// Records the server has just answered a screen's action with, kept on this computer. A pull
// already under way may still carry the version from before the action; for a few seconds such
// an older copy does not replace the one kept here.
import { DB } from '../../db';
import { recentLocalWrites } from '../../sync/engine/recentLocalWrites';

type ServerRecord = Record<string, unknown> & { id?: unknown };

function guard(store: string, records: readonly ServerRecord[]) {
  for (const r of records) {
    if (r.id == null || r.id === '') continue;
    const at = r.updatedAt;
    recentLocalWrites.record(
      store,
      String(r.id),
      typeof at === 'string' || typeof at === 'number' ? at : null,
    );
  }
}

export async function keepServerCopy(store: string, record: ServerRecord): Promise<void> {
  await DB.put(store, record as never, { queue: false });
  guard(store, [record]);
}

export async function keepServerCopies(
  store: string,
  records: readonly ServerRecord[],
): Promise<void> {
  if (!records.length) return;
  await DB.bulkPut(store, records as never, { queue: false });
  guard(store, records);
}
