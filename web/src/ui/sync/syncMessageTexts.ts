// The texts of the status line and the toasts that tell the user what the sync engine does.
import { counted } from '@tvh/common/naming/counted';
import { storeDisplayName } from '../../sync/storeLabels';

export function syncStartText(store: string, attempt: number, firstPass: boolean): string {
  const label = storeDisplayName(store);
  return firstPass
    ? `Syncing ${label} (attempt ${attempt + 1})…`
    : `Checking ${label} for changes…`;
}

export function syncPageText(store: string, total: number): string {
  return `Syncing ${storeDisplayName(store)}: ${counted(total, 'item', 'items')} downloaded`;
}

export function syncSuccessText(store: string, pulled: number, pushed: number): string {
  return `${storeDisplayName(store)} synced — ↓${pulled} ↑${pushed}`;
}

/** `final`: no further attempt follows (the last one, or an error that is never retried). */
export function syncErrorText(store: string, attempt: number, final: boolean): string {
  const label = storeDisplayName(store);
  return final
    ? `${label} sync failed after ${counted(attempt + 1, 'attempt', 'attempts')}`
    : `${label} sync failed, retrying…`;
}

export const ALL_SYNCED_TEXT = 'All data synced';

export function syncCompleteFailedText(failed: readonly string[]): string {
  return `Sync complete — ${failed.length} store(s) failed: ${failed.map(storeDisplayName).join(', ')}`;
}

export const OFFLINE_TEXT =
  'You are offline. Keep working: changes are saved on this computer and sent when you reconnect.';
export const ONLINE_TEXT = 'Back online. Resuming sync…';

export function pushErrorText(store: string, count: number): string {
  return `${counted(count, 'change', 'changes')} to ${storeDisplayName(store)} didn't reach the server. They are saved on this computer and tried again automatically.`;
}

export function conflictText(store: string, count: number): string {
  const verb = count === 1 ? 'needs' : 'need';
  return `${counted(count, 'change', 'changes')} to ${storeDisplayName(store)} ${verb} you. Open the Sync Centre (the sync status at the top) to choose what to keep.`;
}
