// Records the server has just answered a screen's action with, kept on this computer. A pull
// already under way may still carry the version from before the action; for a few seconds such
// an older copy does not replace the one kept here. A record this computer did not hold before
// has no earlier version to come back, so it is not guarded: the pull's copy, which carries the
// fields an answer may leave out, lands as it comes.
import { DB } from '../../db';
import { recentLocalWrites } from '../../sync/engine/recentLocalWrites';

type ServerRecord = Record<string, unknown> & { id?: unknown };

const idOf = (r: ServerRecord) => (r.id == null || r.id === '' ? null : String(r.id));

/** The ids of `records` stored here already. */
async function heldHere(store: string, records: readonly ServerRecord[]): Promise<Set<string>> {
  const ids = records.flatMap((r) => idOf(r) ?? []);
  const held = await DB.getForMerge(store, ids);
  return new Set(held.map((r) => String(r.id)));
}

function guard(store: string, records: readonly ServerRecord[], held: ReadonlySet<string>) {
  for (const r of records) {
    const id = idOf(r);
    if (id === null || !held.has(id)) continue;
    const at = r.updatedAt;
    recentLocalWrites.record(
      store,
      id,
      typeof at === 'string' || typeof at === 'number' ? at : null,
    );
  }
}

export async function keepServerCopy(store: string, record: ServerRecord): Promise<void> {
  await keepServerCopies(store, [record]);
}

export async function keepServerCopies(
  store: string,
  records: readonly ServerRecord[],
): Promise<void> {
  if (!records.length) return;
  const held = await heldHere(store, records);
  if (records.length === 1) await DB.put(store, records[0] as never, { queue: false });
  else await DB.bulkPut(store, records as never, { queue: false });
  guard(store, records, held);
}
