import { DB } from '../../db';

/**
 * Writes the given fields of one staff record on this computer as a local change, queued for
 * the sync engine. Fields left undefined are not touched. True when written.
 */
export async function saveStaffOffline(
  store: string,
  id: string,
  fields: Record<string, unknown>,
): Promise<boolean> {
  const record: Record<string, unknown> = { id };
  for (const [key, value] of Object.entries(fields)) if (value !== undefined) record[key] = value;
  try {
    await DB.put(store, record as never, { queue: true });
    return true;
  } catch (err) {
    console.error(`[saveStaffOffline] ${store}/${id}:`, err);
    return false;
  }
}
