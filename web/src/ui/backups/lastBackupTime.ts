// When this page last made a rotating snapshot, kept per database in local storage.
import { currentBackupTarget, type KeyValueStorage } from './backupTarget';

const KEY = 'tarven:lastRotatingBackupAt';

export const lastBackupKey = (dbName: string) => `${KEY}:${dbName}`;

/** Milliseconds since the epoch, or null when nothing usable is stored. */
export function readLastBackupMillis(
  storage: Pick<KeyValueStorage, 'getItem'>,
  dbName: string,
): number | null {
  // Snapshots made before the time was kept per database left only the plain key.
  const raw = storage.getItem(lastBackupKey(dbName)) ?? storage.getItem(KEY);
  if (raw === null) return null;
  const millis = Number(raw);
  return Number.isFinite(millis) && millis !== 0 && raw.trim() !== '' ? millis : null;
}

export function writeLastBackupMillis(storage: KeyValueStorage, dbName: string, millis: number) {
  storage.setItem(lastBackupKey(dbName), String(millis));
}

/** The last snapshot time as an ISO 8601 text, or null (also when nobody is signed in). */
export function lastRotatingBackupAt(
  storage: Pick<KeyValueStorage, 'getItem'> = localStorage,
): string | null {
  let dbName: string;
  try {
    dbName = currentBackupTarget(storage).dbName;
  } catch {
    return null;
  }
  const millis = readLastBackupMillis(storage, dbName);
  if (millis === null) return null;
  const date = new Date(millis);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}
