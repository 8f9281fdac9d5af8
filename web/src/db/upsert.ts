/**
 * INSERT of `rows` rows of `columns` that overwrites every other column of a row whose id is
 * already stored.
 */
export function upsertSql(table: string, columns: readonly string[], rows = 1): string {
  const tuple = `(${columns.map(() => '?').join(', ')})`;
  const updates = columns.filter((c) => c !== 'id').map((c) => `${c} = excluded.${c}`);
  return (
    `INSERT INTO ${table} (${columns.join(', ')}) VALUES ${Array.from({ length: rows }, () => tuple).join(', ')}` +
    (updates.length
      ? ` ON CONFLICT(id) DO UPDATE SET ${updates.join(', ')}`
      : ' ON CONFLICT(id) DO NOTHING')
  );
}
