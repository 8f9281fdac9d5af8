// The page's own session parts: the one database service, the browser's storages and the
// page's refresh timer.
import { DB } from '../db';
import { browserStorages } from './authRecord';
import type { SessionDeps } from './sessionDeps';
import { startTokenRefresh, stopTokenRefresh } from './tokenRefresh';

export function pageSessionDeps(): SessionDeps {
  return {
    db: DB,
    storages: browserStorages(),
    refresh: { start: startTokenRefresh, stop: stopTokenRefresh },
    now: () => Date.now(),
    log: (...parts) => console.error(...parts),
  };
}
