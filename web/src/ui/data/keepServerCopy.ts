// Records the server has just answered a screen's action with, kept on this computer. A pull
// already under way may still carry the version from before the action; for a few seconds such
// an older copy does not replace the one kept here. A record this computer did not hold before
// has no earlier version to come back, so it is not guarded: the pull's copy, which carries the
// fields an answer may leave out, lands as it comes. An answer without its own update time keeps
// the stored one, and is guarded under it: the server's copy from after the action is newer and
// lands, whatever this computer's clock says.
import { DB } from '../../db';
import { recentLocalWrites } from '../../sync/engine/recentLocalWrites';

type ServerRecord = Record<string, unknown> & { id?: unknown };

const idOf = (r: ServerRecord) => (r.id == null || r.id === '' ? null : String(r.id));

type Stamp = string | number | null;

const stampOf = (at: unknown): Stamp =>
  typeof at === 'string' || typeof at === 'number' ? at : null;

/** The records of `records` stored here already, by id, with their stored update times. */
async function heldHere(
  store: string,
  records: readonly ServerRecord[],
): Promise<Map<string, Stamp>> {
  const ids = records.flatMap((r) => idOf(r) ?? []);
  const held = await DB.getForMerge(store, ids);
  return new Map(held.map((r) => [String(r.id), stampOf(r.updatedAt)]));
}

function guard(store: string, records: readonly ServerRecord[], held: ReadonlyMap<string, Stamp>) {
  for (const r of records) {
    const id = idOf(r);
    if (id === null || !held.has(id)) continue;
    recentLocalWrites.record(store, id, stampOf(r.updatedAt) ?? held.get(id) ?? null);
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
