// The state of this computer's change queue and connection, shared by the status pill and the
// Sync Centre.
import { useCallback, useEffect, useRef, useState } from 'react';
import { DB } from '../../db';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import { browserTimers, type Timers } from '../../sync/timers';
import {
  STORE_FAILURE_PREFIX,
  storeFailuresOf,
  type StoreFailure,
} from '../../sync/engine/storeFailures';
import { latestRead } from '../data/latestRead';
import { useIsOnline } from '../data/onlineFlag';
import { SYNCING_CHECK_MS, followSyncing } from './followSyncing';
import { syncStateOf, type SyncState } from './syncStatusTexts';
import type { DownloadUnderWay } from '../../sync/engine/downloadProgress';

export const STATUS_REFRESH_MS = 30_000;

export interface SyncStatus {
  state: SyncState;
  online: boolean;
  syncing: boolean;
  waiting: number;
  attention: number;
  oldestWaiting: string | null;
  lastFullSync: string | null;
  /** When a store last reached the server, whether or not the whole pass synced. */
  lastRun: string | null;
  /** Stores whose last run failed, with why, in sync order. */
  failedStores: readonly StoreFailure[];
  /** A store whose server has more to send than has arrived here, and how much has. */
  download: DownloadUnderWay | null;
  hasLocalData: boolean;
  authExpired: boolean;
  refresh: () => void;
}

/** What the status reads of the local database. */
export interface StatusSource {
  getSyncQueueCounts(): Promise<{
    waiting: number;
    attention: number;
    oldestWaiting: string | null;
  }>;
  getMeta(key: string): Promise<string | null>;
  /** The failures of the stores' last runs; a source without them shows none. */
  getMetaPrefix?(prefix: string): Promise<Record<string, string | null>>;
  onQueueChange(listener: () => void): () => void;
}

const ENGINE_EVENTS = [
  'syncComplete',
  'syncSuccess',
  // A store's failure is kept before its event: a run outside a full pass ends with it.
  'syncError',
  'syncPartial',
  'syncPushError',
  'syncConflict',
  'online',
  'offline',
  'authExpired',
  'authRestored',
] as const;

/** The state setter's next value: the one held while the figures are the same, so a page
 *  that changes nothing draws nothing. */
function sameDownload(next: DownloadUnderWay | null) {
  return (held: DownloadUnderWay | null) =>
    held && next && held.store === next.store && held.arrived === next.arrived ? held : next;
}

export function useSyncStatus({
  source = DB as unknown as StatusSource,
  timers = browserTimers,
}: { source?: StatusSource; timers?: Timers } = {}): SyncStatus {
  const engine = useOptionalSyncEngine();
  const online = useIsOnline();
  const hasLocalData = Boolean(engine && engine.storeNames.length > 0);
  const storeNames = engine?.storeNames;
  const [counts, setCounts] = useState({
    waiting: 0,
    attention: 0,
    oldestWaiting: null as string | null,
    lastFullSync: null as string | null,
    lastRun: null as string | null,
    failedStores: [] as readonly StoreFailure[],
  });
  const [syncing, setSyncing] = useState(() => engine?.isSyncing() ?? false);
  const [authExpired, setAuthExpired] = useState(() => engine?.isAuthExpired() ?? false);
  const [download, setDownload] = useState(() => engine?.downloadUnderWay() ?? null);
  const live = useRef(true);
  // A queue change and the timer can both start a read: an older one must not answer last.
  const [beginRefresh] = useState(latestRead);

  const refresh = useCallback(() => {
    if (!hasLocalData) return;
    const isLatest = beginRefresh();
    Promise.all([
      source.getSyncQueueCounts(),
      source.getMeta('lastFullSync'),
      source.getMetaPrefix?.(STORE_FAILURE_PREFIX) ?? {},
      source.getMetaPrefix?.('lastSuccess_') ?? {},
      source.getMeta('lastOnlineCheck'),
    ])
      .then(([c, lastFullSync, failures, successes, lastRun]) => {
        if (!live.current || !isLatest()) return;
        setCounts({
          waiting: c.waiting,
          attention: c.attention,
          oldestWaiting: c.oldestWaiting ?? null,
          lastFullSync,
          lastRun,
          failedStores: storeFailuresOf(failures, storeNames ?? [], successes),
        });
      })
      .catch(() => undefined);
  }, [beginRefresh, hasLocalData, source, storeNames]);

  useEffect(() => {
    live.current = true;
    if (!hasLocalData) return;
    refresh();
    let handle: unknown;
    const schedule = () => {
      handle = timers.setTimeout(() => {
        refresh();
        schedule();
      }, STATUS_REFRESH_MS);
    };
    schedule();
    const unsubscribe = source.onQueueChange(refresh);
    return () => {
      live.current = false;
      timers.clearTimeout(handle);
      unsubscribe();
    };
  }, [hasLocalData, refresh, source, timers]);

  useEffect(() => {
    if (!engine) return;
    let stopFollowing = () => undefined as void;
    const follow = (firstCheckMs: number) => {
      stopFollowing();
      stopFollowing = followSyncing(engine, timers, setSyncing, firstCheckMs);
    };
    const onStart = () => {
      setSyncing(true);
      follow(SYNCING_CHECK_MS);
    };
    const onPage = () => setDownload(sameDownload(engine.downloadUnderWay()));
    const onEvent = () => {
      follow(0);
      setAuthExpired(engine.isAuthExpired());
      onPage();
      refresh();
    };
    engine.on('syncStart', onStart);
    engine.on('syncPage', onPage);
    for (const e of ENGINE_EVENTS) engine.on(e, onEvent);
    return () => {
      stopFollowing();
      engine.off('syncStart', onStart);
      engine.off('syncPage', onPage);
      for (const e of ENGINE_EVENTS) engine.off(e, onEvent);
    };
  }, [engine, refresh, timers]);

  const facts = { hasLocalData, online, syncing, authExpired, download, ...counts };
  return { ...facts, state: syncStateOf(facts), refresh };
}
