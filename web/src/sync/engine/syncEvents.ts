// What a sync run reports: per store, per run, and the events the engine emits.
import type { ConflictKind } from './types';
import type { UnstoredRecord } from './unstoredRecords';

export interface StoreResult {
  store: string;
  pushed: number;
  pulled: number;
  pages: number;
  wentOffline: boolean;
  /** Pulled records the local store could not hold, left out so the rest could be stored. */
  skipped: number;
}

/** A store pass as the run sees it: the records left out fail the run. */
export interface PassResult extends StoreResult {
  unstored: UnstoredRecord[];
  /** The pull stopped at the page cap and the server has more: the next pass goes on. */
  more: boolean;
}

export interface ConflictEntry {
  changeId: string;
  recordId: string;
  reason: string;
  serverVersion?: Record<string, unknown>;
  kind: ConflictKind;
}

export interface SyncAllResult {
  succeeded: string[];
  failed: string[];
  /** Why stores of `failed` failed, where the run knew a reason. */
  reasons?: Record<string, string>;
  offline: boolean;
  locked?: true;
  authExpired?: true;
}

export interface SyncEvents {
  syncStart: { store: string; attempt: number };
  syncPage: { store: string; page: number; pulled: number; total: number; hasMore: boolean };
  syncSuccess: StoreResult;
  syncPartial: StoreResult;
  syncError: { store: string; error: unknown; attempt: number; isLast: boolean };
  syncPushError: { store: string; error: string; count: number };
  syncConflict: { store: string; count: number; conflicts: ConflictEntry[] };
  /** A record made offline got its server id; pages that show it move to the new address. */
  idReplaced: { store: string; tempId: string; realId: string };
  syncComplete: SyncAllResult;
  online: void;
  offline: void;
  locked: void;
  authExpired: void;
  authRestored: void;
}

export type FetchStatus = {
  status: 'loading' | 'success' | 'error' | 'idle';
  error: string | null;
};
