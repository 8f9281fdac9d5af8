// The equipment list's own read: a page of items newest first with one look-ahead row, removed
// items left out, and only the rows shown read whole (decrypted when sealed).
import { DB } from '@/db';
import { EQUIPMENT_PAGE, pageOfRows } from '../equipmentRules';

export type EquipmentRow = Record<string, unknown> & { id: string; isDirty?: unknown };

const PAGE_SQL = `SELECT id, is_dirty FROM equipment WHERE COALESCE(_deleted, 0) = 0
  ORDER BY updated_at DESC LIMIT ? OFFSET ?`;

export async function readEquipmentPage(
  offset: number,
): Promise<{ items: EquipmentRow[]; hasMore: boolean }> {
  const handle = DB._getDb();
  if (!handle) return { items: [], hasMore: false };
  const rows = await handle.select<{ id: string; is_dirty: number | null }>(PAGE_SQL, [
    EQUIPMENT_PAGE + 1,
    offset,
  ]);
  const page = pageOfRows(rows);
  const records = (await DB.getMany(
    'equipment',
    page.items.map((r) => r.id),
  )) as unknown as EquipmentRow[];
  const byId = new Map(records.map((r) => [String(r.id), r]));
  const items: EquipmentRow[] = [];
  for (const r of page.items) {
    const record = byId.get(r.id);
    if (record) items.push({ ...record, isDirty: record.isDirty ?? r.is_dirty });
  }
  return { items, hasMore: page.hasMore };
}
