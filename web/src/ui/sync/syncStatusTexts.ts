// What the sync status pill and the Sync Centre say: the state of this computer's queue and
// connection in one line and a detail.
import { formatDate } from '@tvh/common/dates/formatDate';
import { counted } from '@tvh/common/naming/counted';
import { storeDisplayName } from '../../sync/storeLabels';
import type { StoreFailure } from '../../sync/engine/storeFailures';
import type { DownloadUnderWay } from '../../sync/engine/downloadProgress';

export type SyncState =
  | 'online-only'
  | 'attention'
  | 'offline'
  | 'signin'
  | 'downloading'
  | 'syncing'
  | 'waiting'
  | 'failed'
  | 'synced'
  | 'never';

export type PillTone = 'ok' | 'warn' | 'bad' | 'busy';

export type PillIcon = 'cloud' | 'cloud-off' | 'warning' | 'sync' | 'cloud-up' | 'cloud-done';

export interface StatusFacts {
  hasLocalData: boolean;
  online: boolean;
  syncing: boolean;
  authExpired: boolean;
  waiting: number;
  attention: number;
  lastFullSync: string | null;
  /** When a store last reached the server, whether or not the whole pass synced. */
  lastRun?: string | null;
  /** Stores whose last run failed, with why; none when not read. */
  failedStores?: readonly StoreFailure[];
  /** A store whose server has more to send than has arrived here. */
  download?: DownloadUnderWay | null;
}

/** The first state that holds, in order of what the user most needs to know. */
export function syncStateOf(f: StatusFacts): SyncState {
  if (!f.hasLocalData) return 'online-only';
  if (f.attention > 0) return 'attention';
  if (!f.online) return 'offline';
  if (f.authExpired) return 'signin';
  // Part of the school's records is here: never shown as synced until the rest has come.
  if (f.download) return 'downloading';
  if (f.syncing) return 'syncing';
  if (f.waiting > 0) return 'waiting';
  // A store that did not sync is never shown as all synced.
  if ((f.failedStores?.length ?? 0) > 0) return 'failed';
  return f.lastFullSync ? 'synced' : 'never';
}

const localDate = (time: number): string => formatDate(time);

/** How long ago a time was, for a person: "just now", "5 min ago", "2 hours ago", a date. */
export function relativeTime(value: string | number | null | undefined, now: number): string {
  if (value === null || value === undefined || value === '') return 'never';
  const time = typeof value === 'number' ? value : Date.parse(value);
  if (Number.isNaN(time)) return 'never';
  const seconds = (now - time) / 1000;
  if (seconds < 45) return 'just now';
  if (seconds < 3600) return `${Math.max(1, Math.round(seconds / 60))} min ago`;
  if (seconds < 86_400) {
    const hours = Math.round(seconds / 3600);
    return `${counted(hours, 'hour')} ago`;
  }
  const days = Math.round(seconds / 86_400);
  if (days < 14) return `${counted(days, 'day')} ago`;
  return localDate(time);
}

export interface PillView {
  tone: PillTone;
  icon: PillIcon;
  text: string;
  detail: string | null;
}

export function pillView(state: SyncState, f: StatusFacts, now: number): PillView {
  const changes = counted(f.waiting, 'change');
  switch (state) {
    case 'online-only':
      return f.online
        ? { tone: 'ok', icon: 'cloud', text: 'Online', detail: null }
        : {
            tone: 'warn',
            icon: 'cloud-off',
            text: 'No connection',
            detail: 'Your screens need a connection.',
          };
    case 'attention':
      return {
        tone: 'bad',
        icon: 'warning',
        text: `${counted(f.attention, 'change')} ${f.attention === 1 ? 'needs' : 'need'} you`,
        detail: 'Open to see what happened and choose what to keep.',
      };
    case 'offline':
      return f.waiting > 0
        ? {
            tone: 'warn',
            icon: 'cloud-off',
            text: `Offline · ${changes} saved here`,
            detail: 'Saved on this computer. They are sent when you reconnect.',
          }
        : {
            tone: 'warn',
            icon: 'cloud-off',
            text: 'Offline · all work saved here',
            detail: `Last synced ${relativeTime(f.lastFullSync, now)}.`,
          };
    case 'signin':
      return {
        tone: 'warn',
        icon: 'warning',
        text: f.waiting > 0 ? `Sign in to send ${changes}` : 'Sign in to sync',
        detail: 'You signed in offline. Your work is saved here; sign in online to send it.',
      };
    case 'downloading': {
      const { store, arrived } = f.download!;
      return {
        tone: 'busy',
        icon: 'sync',
        text: `Downloading ${inSentence(storeDisplayName(store))}… ${arrived.toLocaleString('en-GB')} so far`,
        detail: 'The server has more to send. The rest follows at once.',
      };
    }
    case 'syncing':
      return {
        tone: 'busy',
        icon: 'sync',
        text: f.waiting > 0 ? `Sending ${changes}…` : 'Syncing…',
        detail: null,
      };
    case 'waiting':
      return {
        tone: 'warn',
        icon: 'cloud-up',
        text: `${changes} waiting to send`,
        detail: 'Saved on this computer and queued.',
      };
    case 'failed': {
      const failed = f.failedStores ?? [];
      if (failed.length === 1) {
        const label = storeDisplayName(failed[0].store);
        const since = failed[0].lastSuccess
          ? `${label} last synced ${relativeTime(failed[0].lastSuccess, now)}`
          : `${label} hasn't synced on this computer yet`;
        return {
          tone: 'warn',
          icon: 'warning',
          text: `${label} didn't sync`,
          detail: `Everything else synced. ${since}; open to see why. It is tried again on the next sync.`,
        };
      }
      return {
        tone: 'warn',
        icon: 'warning',
        text: `${failed.length} kinds of records didn't sync`,
        detail: 'Open to see which and why. They are tried again on the next sync.',
      };
    }
    case 'never':
      return { tone: 'busy', icon: 'sync', text: 'Not synced yet', detail: null };
    case 'synced':
      return {
        tone: 'ok',
        icon: 'cloud-done',
        text: `All synced · ${relativeTime(f.lastFullSync, now)}`,
        detail: 'Every change on this computer is on the server.',
      };
  }
}

/** A store's label inside a sentence: "Attendance" → "attendance", "JSS classes" stays. */
function inSentence(label: string): string {
  return /^\p{Lu}\p{Ll}/u.test(label) ? label.charAt(0).toLowerCase() + label.slice(1) : label;
}

/**
 * The Sync Centre's "Last full sync": the last pass in which every store synced. While stores
 * keep failing there may be none, though everything else syncs on every pass: the tile then
 * says so, and when, rather than "never".
 */
export function lastFullSyncView(
  f: StatusFacts,
  now: number,
): { value: string; below: string | null } {
  const failed = f.failedStores ?? [];
  if (f.lastFullSync) {
    const below = formatDate(f.lastFullSync, true);
    if (failed.length === 0) return { value: relativeTime(f.lastFullSync, now), below };
    return {
      value: relativeTime(f.lastFullSync, now),
      below: `${below}. Since then, all but ${failedNames(failed)}`,
    };
  }
  if (failed.length > 0 && f.lastRun)
    return {
      value: `All but ${failedNames(failed)}`,
      below: `Everything else synced ${relativeTime(f.lastRun, now)}`,
    };
  return { value: relativeTime(null, now), below: null };
}

function failedNames(failed: readonly StoreFailure[]): string {
  return failed.length === 1
    ? storeDisplayName(failed[0].store)
    : `${failed.length} kinds of records`;
}
