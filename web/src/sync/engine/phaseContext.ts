// What the push and pull phases of a store's run read of the engine that runs them.
import type { Emitter } from './emitter';
import type { RecentLocalWrites } from './recentLocalWrites';
import type { StorableCheck } from './storableRecords';
import type { SyncEvents } from './syncEvents';
import type { SyncClient, SyncDb } from './types';

export interface PhaseContext {
  readonly client: SyncClient;
  readonly db: SyncDb;
  readonly auth: { id: string | null; type: string | null };
  readonly pageSize: number;
  readonly maxPullPages: number;
  readonly emitter: Emitter<SyncEvents>;
  readonly storable: StorableCheck;
  readonly recentWrites: RecentLocalWrites;
  isOnline(): boolean;
  /** `stop()` was called: a pull in progress ends as if the connection went. */
  isStopped(): boolean;
  /** Finishes the re-keyings a crash cut short; every pull waits for it. */
  resumeInterrupted(): Promise<void>;
}
