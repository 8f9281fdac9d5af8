// Pulled records this computer could not store. The rest of their pages are stored; these make
// the store's run a failure with their reason, and the pull cursor stays before them, so they
// come again on the next run and the failure lasts exactly as long as they cannot be stored.

export interface UnstoredRecord {
  id: string;
  reason: string;
}

/** Distinct reasons named in one message; a long list of them helps nobody. */
const REASONS_NAMED = 3;

/** What the user is told: how many records could not be stored, and why. */
export function unstoredText(records: readonly UnstoredRecord[]): string {
  const reasons = [...new Set(records.map((r) => r.reason))];
  const named = reasons.slice(0, REASONS_NAMED).join('; ');
  const more = reasons.length > REASONS_NAMED ? '; …' : '';
  const count = records.length === 1 ? '1 record' : `${records.length} records`;
  return `${count} from the server couldn't be stored on this computer: ${named}${more}`;
}

/** What a run sent and received, whatever it could not store. */
export interface RunCounts {
  pushed: number;
  pulled: number;
}

/** A store run that pulled records it could not store; the rest of what it did stands. */
export class UnstoredRecordsError extends Error {
  constructor(
    readonly store: string,
    readonly records: readonly UnstoredRecord[],
    readonly counts: RunCounts,
  ) {
    super(unstoredText(records));
    this.name = 'UnstoredRecordsError';
  }
}

/**
 * What a failed store run still changed here: a run that failed only on records it could not
 * store has stored the others, and a screen showing the store reads them as after a success.
 */
export function storedDespite(error: unknown): RunCounts | null {
  return error instanceof UnstoredRecordsError ? error.counts : null;
}
