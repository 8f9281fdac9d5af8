// An unencrypted, program-independent copy of the records kept on this computer: one CSV file
// per store and a README, zipped in memory and handed to the downloads tray.
import JSZip from 'jszip';
import { DB } from '../../db';
import { toCsv } from '../csv/toCsv';
import { formatDate } from '@tvh/common/dates/formatDate';
import { enqueueDownload } from '../downloads';
import { EXPORT_PRIVATE_FIELDS, EXPORT_STORES } from './exportStores';

type ExportRecord = Record<string, unknown>;

export interface ExportEnv {
  db: { getAll(store: string): Promise<ExportRecord[]> };
  enqueue: (request: { kind: 'blob'; blob: Blob; fileName: string }) => string;
  now(): number;
  /** The "Made …" time of the README, in the page's locale. */
  formatTime(millis: number): string;
}

const defaultEnv = (): ExportEnv => ({
  db: DB,
  enqueue: enqueueDownload,
  now: () => Date.now(),
  formatTime: (millis) => formatDate(millis, true),
});

const BYTE_ORDER_MARK = '\uFEFF';

// Only a store whose table this database does not have is left out. Any other failed read
// (above all a locked database, whose encrypted stores cannot be read) ends the export, so an
// archive never silently lacks records the user believes it holds.
function isMissingTable(error: unknown): boolean {
  const message = typeof error === 'string' ? error : (error as { message?: unknown })?.message;
  return typeof message === 'string' && /no such table/i.test(message);
}

function cellOf(value: unknown): unknown {
  if (value === null || value === undefined) return '';
  if (typeof value === 'object') return JSON.stringify(value);
  return value;
}

/** The CSV text of one store's records, columns in order of first appearance. */
export function recordsToCsv(records: readonly ExportRecord[]): string {
  const columns: string[] = [];
  const seen = new Set<string>();
  for (const record of records) {
    for (const key of Object.keys(record)) {
      if (seen.has(key) || EXPORT_PRIVATE_FIELDS.has(key)) continue;
      seen.add(key);
      columns.push(key);
    }
  }
  const rows = records.map((record) =>
    Object.fromEntries(columns.map((key) => [key, cellOf(record[key])])),
  );
  return toCsv(
    columns.map((key) => ({ key, label: key })),
    rows,
  );
}

/** Writes the archive and queues it; answers the number of stores written (0 to 20). */
export async function exportLocalDataZip(
  storeFilter?: readonly string[] | null,
  env: ExportEnv = defaultEnv(),
): Promise<number> {
  const zip = new JSZip();
  const counts: string[] = [];
  for (const [store, label] of EXPORT_STORES) {
    if (storeFilter && !storeFilter.includes(store)) continue;
    let records: ExportRecord[];
    try {
      records = await env.db.getAll(store);
    } catch (error) {
      if (isMissingTable(error)) continue;
      throw error;
    }
    const kept = records.filter((r) => !r._deleted && !r._decryptionFailed);
    if (kept.length === 0) continue;
    zip.file(`${store}.csv`, BYTE_ORDER_MARK + recordsToCsv(kept));
    counts.push(`${label}: ${kept.length}`);
  }
  const madeAt = env.now();
  const readme = [
    'TVH data export',
    `Made ${env.formatTime(madeAt)} from the copy kept on this computer.`,
    'Changes not yet sent to the server are included; records this computer',
    "doesn't keep are not.",
    '',
    ...counts,
  ];
  zip.file('README.txt', readme.join('\r\n'));
  const blob = await zip.generateAsync({
    type: 'blob',
    mimeType: 'application/zip',
    compression: 'DEFLATE',
  });
  const day = new Date(madeAt).toISOString().slice(0, 10);
  env.enqueue({ kind: 'blob', blob, fileName: `tarven-data-${day}.zip` });
  return counts.length;
}
