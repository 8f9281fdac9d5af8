/** Statement texts kept: a page write sends the same few texts hundreds of times. */
const MAX_KEPT = 256;
const kept = new Map<string, string>();

/**
 * INSERT of `rows` rows of `columns` that overwrites every other column of a row whose id is
 * already stored.
 */
export function upsertSql(table: string, columns: readonly string[], rows = 1): string {
  const name = `${table}\u0000${rows}\u0000${columns.join('\u0000')}`;
  let text = kept.get(name);
  if (text === undefined) {
    text = buildUpsert(table, columns, rows);
    if (kept.size >= MAX_KEPT) kept.clear();
    kept.set(name, text);
  }
  return text;
}

function buildUpsert(table: string, columns: readonly string[], rows: number): string {
  const tuple = `(${columns.map(() => '?').join(', ')})`;
  const updates = columns.filter((c) => c !== 'id').map((c) => `${c} = excluded.${c}`);
  return (
    `INSERT INTO ${table} (${columns.join(', ')}) VALUES ${Array.from({ length: rows }, () => tuple).join(', ')}` +
    (updates.length
      ? ` ON CONFLICT(id) DO UPDATE SET ${updates.join(', ')}`
      : ' ON CONFLICT(id) DO NOTHING')
  );
}
