import { enqueueDownload } from '../downloads';

export const CSV_MEDIA_TYPE = 'text/csv;charset=utf-8';
const BYTE_ORDER_MARK = '\uFEFF';

/** The file blob: a byte-order mark so spreadsheets read the UTF-8 (₦, accents), then the text. */
export function csvBlob(text: string): Blob {
  return new Blob([BYTE_ORDER_MARK + text], { type: CSV_MEDIA_TYPE });
}

/** Queues the CSV text as a file in the downloads tray, which saves it through the save dialog. */
export function downloadCsv(text: string, fileName: string, enqueue = enqueueDownload) {
  return enqueue({ kind: 'blob', blob: csvBlob(text), fileName });
}
