import { CSV_RECORD_SEPARATOR, csvRow } from './csvCell';

export interface CsvColumn {
  /** The row property that gives the cell. */
  key: string;
  /** The header text. */
  label: string;
}

/** The header record of the labels, then one record per row in the given order (no BOM). */
export function toCsv(
  columns: readonly CsvColumn[],
  rows: readonly Record<string, unknown>[],
): string {
  const records = [csvRow(columns.map((c) => c.label))];
  for (const row of rows) records.push(csvRow(columns.map((c) => row?.[c.key])));
  return records.join(CSV_RECORD_SEPARATOR);
}
