// Errors the local database raises with a code that callers branch on.

export type DbErrorCode = 'DB_LOCKED' | 'DB_BAD_KEY' | 'DB_CLOSED' | 'DB_DAMAGED';

export class DbError extends Error {
  readonly code: DbErrorCode;
  constructor(message: string, code: DbErrorCode) {
    super(message);
    this.name = 'DbError';
    this.code = code;
  }
}

export const LOCKED_MESSAGE =
  '[DB] Session locked due to inactivity — call DB.deriveKey() to unlock';

export function lockedError(): DbError {
  return new DbError(LOCKED_MESSAGE, 'DB_LOCKED');
}

export function badKeyError(what: string): DbError {
  return new DbError(`[DB] ${what} cannot be opened with the current key`, 'DB_BAD_KEY');
}

export function isLockedError(err: unknown): boolean {
  return (err as { code?: unknown } | null)?.code === 'DB_LOCKED';
}

/** No database is open: none yet, or it is closed while its file is swapped (a restore). */
export function isClosedError(err: unknown): boolean {
  return (err as { code?: unknown } | null)?.code === 'DB_CLOSED';
}

export function messageOf(err: unknown): string {
  return err instanceof Error ? err.message : String(err);
}
