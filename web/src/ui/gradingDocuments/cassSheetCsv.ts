// The CASS score sheet as a spreadsheet file: the heading lines above the table.
import { CSV_RECORD_SEPARATOR, formulaSafe } from '../csv/csvCell';
import { downloadCsv } from '../csv/downloadCsv';
import { toCsv } from '../csv/toCsv';
import { enqueueDownload } from '../downloads';
import { cassSheetBaseName, cassSheetHeadings, type CassSheet } from './cassSheet';

// A heading is always quoted, and disarmed first: a school called "=Hill Top" stays text.
const headingLine = (text: string) => `"${formulaSafe(text).replace(/"/g, '""')}"`;

export function cassSheetCsv(sheet: CassSheet): string {
  const lines = [...cassSheetHeadings(sheet.info), ''].map(headingLine);
  return lines.join(CSV_RECORD_SEPARATOR) + CSV_RECORD_SEPARATOR + toCsv(sheet.columns, sheet.rows);
}

export function downloadCassSheetCsv(sheet: CassSheet, enqueue = enqueueDownload) {
  return downloadCsv(cassSheetCsv(sheet), `${cassSheetBaseName(sheet.info)}.csv`, enqueue);
}
