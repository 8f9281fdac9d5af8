// Each role area runs its own sync engine: created when the area mounts, started and stopped
// with it, kept in step with the connectivity probe, and woken by the server's store notices.
import { createContext, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { DB } from '../db';
import type { ConnectivityOptions } from './connectivity';
import type { LiveLink } from './liveLink';
import { liveRetryPause } from './liveRetry';
import { SyncEngine, type SyncEngineOptions } from './engine/syncEngine';
import type { SyncClient, SyncConfigEntry, SyncDb } from './engine/types';
import { operationDocument } from './operations/library';
import { useConnectivityProbe } from './useConnectivityProbe';

const SyncEngineContext = createContext<SyncEngine | null>(null);

export const OUTSIDE_PROVIDER_MESSAGE =
  'useSyncEngine() must be used inside <SyncEngineProvider>. Wrap your root route element with it.';

/** What the provider needs of the GraphQL client: the engine's queries and the store notices. */
export interface ProviderClient extends SyncClient {
  subscribe(options: { query: unknown; variables: Record<string, unknown> }): {
    subscribe(observer: {
      next(value: { data?: { storesChanged?: { stores?: unknown } | null } | null }): void;
      error(error: unknown): void;
      complete(): void;
    }): { unsubscribe(): void };
  };
}

export interface SyncEngineProviderProps {
  client: ProviderClient;
  configs: SyncConfigEntry[];
  auth: { id: string | null; type: string | null };
  school?: string | null;
  intervalMs?: number;
  maxRetries?: number;
  pageSize?: number;
  children?: ReactNode;
  /** The local database; the page's own by default. */
  db?: SyncDb;
  /** The connectivity probe's wiring (tests point it at their own endpoints and timers). */
  connectivity?: Partial<ConnectivityOptions>;
  /** Further engine wiring (timers, clock), for tests. */
  engineOptions?: Partial<SyncEngineOptions>;
  /** The subscription socket's connections: a return after a break catches up on the changes. */
  liveLink?: Pick<LiveLink, 'onConnected'>;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

export function SyncEngineProvider({
  client,
  configs,
  auth,
  school = null,
  intervalMs = 300_000,
  maxRetries = 3,
  pageSize = 50,
  children,
  db = DB,
  connectivity,
  engineOptions,
  liveLink,
}: SyncEngineProviderProps) {
  // Built once from the first properties: later changes do not rebuild the engine.
  const [engine] = useState(
    () =>
      new SyncEngine({
        client,
        configs,
        db,
        auth,
        intervalMs,
        maxRetries,
        pageSize,
        // Neither online nor offline until the probe has answered: no toast for a change
        // that never happened, and no pass before the server is known to be reachable.
        initialOnline: null,
        ...engineOptions,
      }),
  );
  const online = useConnectivityProbe(undefined, connectivity);

  useEffect(() => {
    db.setOnline?.(online);
    if (online !== null) engine.setOnline(online);
  }, [db, engine, online]);

  // The children's effects (the messages, the layouts) have registered their handlers by now.
  useEffect(() => {
    engine.start();
    return () => engine.stop();
  }, [engine]);

  // The server's notices of changed stores. A lost link ends the subscription for good, so it is
  // made anew when the connection comes back, and after a pause where it broke while online.
  const connected = online !== false;
  const [liveRound, setLiveRound] = useState(0);
  // Breaks in a row while online: the pause before asking again doubles from a second.
  const liveBreaks = useRef(0);
  if (!connected) liveBreaks.current = 0;
  useEffect(() => {
    if (!school || !connected) return;
    let retry: ReturnType<typeof setTimeout> | null = null;
    const subscription = client
      .subscribe({ query: operationDocument('OnStoresChanged'), variables: { school } })
      .subscribe({
        next(value) {
          const stores = value.data?.storesChanged?.stores;
          if (!Array.isArray(stores)) return;
          for (const store of stores) {
            engine
              .syncOne(String(store))
              .catch((error: unknown) =>
                console.warn(
                  `[SyncEngine] push-triggered syncOne("${String(store)}") failed:`,
                  messageOf(error),
                ),
              );
          }
        },
        error(error) {
          console.error('[SyncEngine] storesChanged subscription error:', messageOf(error));
          const pause = liveRetryPause(liveBreaks.current);
          liveBreaks.current += 1;
          retry = setTimeout(() => setLiveRound((n) => n + 1), pause);
        },
        complete() {
          console.warn('[SyncEngine] storesChanged subscription closed');
        },
      });
    return () => {
      if (retry) clearTimeout(retry);
      subscription.unsubscribe();
    };
  }, [client, engine, school, connected, liveRound]);

  // Notices sent while the socket was away are lost: once it is back, a full pass (after the one
  // running, which may have read those stores before the changes) finds what they announced. The
  // first connection needs none: the engine's first pass is still to come or running.
  useEffect(
    () =>
      liveLink?.onConnected((connection) => {
        if (connection > 1) engine.syncAllSoon();
      }),
    [engine, liveLink],
  );

  return <SyncEngineContext.Provider value={engine}>{children}</SyncEngineContext.Provider>;
}

export function useSyncEngine(): SyncEngine {
  const engine = useContext(SyncEngineContext);
  if (!engine) throw new Error(OUTSIDE_PROVIDER_MESSAGE);
  return engine;
}

export function useOptionalSyncEngine(): SyncEngine | null {
  return useContext(SyncEngineContext);
}
