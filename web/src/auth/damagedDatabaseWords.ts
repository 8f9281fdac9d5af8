// What the sign-in says of a damaged database file: what it held that the server lacks, and
// the ways out.
import { counted } from '@tvh/common/naming/counted';
import type { DamagedDatabaseError } from '../db/damagedFile';
import { storeDisplayName } from '../sync/storeLabels';

export const DAMAGED_HEADING = "This computer's copy of your data is damaged";

export const DAMAGED_WAYS_OUT =
  "You can start again from the school server's copy: the damaged file is kept aside, not deleted, and your data is downloaded again. If you have a backup or a snapshot from before, start again first, then restore it in Settings under Backup & Restore.";

export const DAMAGED_OFFLINE_TEXT =
  "This computer's copy of your data is damaged and cannot be read. Connect to the internet and sign in online to start again from the school server's copy; a backup or snapshot can be restored after that.";

/** The unsent changes the damaged file still showed, in words. */
export function damagedUnsentText(damaged: Pick<DamagedDatabaseError, 'unsent'>): string {
  const unsent = damaged.unsent;
  if (unsent === null)
    return 'Whether it held changes not yet sent to the server could not be read.';
  const total = unsent.reduce((sum, s) => sum + s.count, 0);
  if (total === 0) return 'It held no changes waiting to be sent: the server has all your work.';
  const parts = unsent.map((s) => `${s.count} in ${storeDisplayName(s.store)}`).join(', ');
  return `It held ${counted(total, 'change')} not yet sent to the server (${parts}). Starting again keeps them in the damaged file, but does not send them.`;
}
