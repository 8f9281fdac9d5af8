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

/** A store run that pulled records it could not store. */
export class UnstoredRecordsError extends Error {
  constructor(
    readonly store: string,
    readonly records: readonly UnstoredRecord[],
  ) {
    super(unstoredText(records));
    this.name = 'UnstoredRecordsError';
  }
}
