// The sync engine: keeps one signed-in user's local stores in step with the school's server.
// Store by store, in configuration order, it pushes the queued local changes and then pulls
// the server's changes page by page, merging them into the local store without queueing.

import { isTempId } from '../../db/queueRules';
import { coalesceChanges } from './coalesce';
import { Emitter } from './emitter';
import { isDirty, mergeStrategyOf, takeServerCopy } from './mergeDecision';
import { recentLocalWrites, type RecentLocalWrites } from './recentLocalWrites';
import { StorableCheck } from './storableRecords';
import { LocalCopies } from './localCopies';
import { PulledPageWriter } from './pulledPageWriter';
import { STORE_FAILURE_PREFIX } from './storeFailures';
import { UnstoredRecordsError, type UnstoredRecord } from './unstoredRecords';
import { JSON_ITEM_PULLS } from '../storeOperations';
import { Kind } from 'graphql';
import { browserTimers, type Timers } from '../timers';
import { NO_CONNECTION_TEXT } from '../serverUnreachable';
import {
  realClock,
  type Clock,
  type ConflictKind,
  type GraphQLErrorLike,
  type OperationResult,
  type QueuedChange,
  type SyncClient,
  type SyncConfigEntry,
  type SyncDb,
  type SyncRecord,
} from './types';

export const MAX_PULL_PAGES = 500;
export const DEBOUNCE_MS = 5_000;
/** How long after a failed change's back-off ends its store runs again: the queue compares
 *  times to the millisecond, so a run right on time could still find the change waiting. */
export const RETRY_LATE_MS = 1_000;
/** The longest wait armed at once. Timers overflow past about 24.8 days, and a retry time that
 *  far off is a clock that moved; a run that finds nothing due arms the next wait itself. */
export const MAX_RETRY_WAIT_MS = 86_400_000;
/** Records per write of a pull, as far as whole pages allow: pages arriving during a write wait
 *  for the next one, up to this many. */
const PULL_WRITE_BATCH = 250;
/** Temporary ids of records made here; one the server does not know and no change waits for is
 *  left over from a create that never went out. */
const ORPHAN_PREFIX = 'local_';

const DEFAULT_REASONS: Record<ConflictKind, string> = {
  CONFLICT: 'Someone else changed this record first. Your change was not applied.',
  REJECTED: 'The server refused this change.',
  DELETED: 'This record was deleted on another computer.',
  DEFERRED: 'Waiting for a related record to reach the server first.',
};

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
interface PassResult extends StoreResult {
  unstored: UnstoredRecord[];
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

export interface SyncEngineOptions {
  client: SyncClient;
  configs: SyncConfigEntry[];
  db: SyncDb;
  intervalMs?: number;
  maxRetries?: number;
  pageSize?: number;
  auth?: { id: string | null; type: string | null };
  isOnline?: () => boolean;
  timers?: Timers;
  clock?: Clock;
  /** Where the browser's "online"/"offline" events come from; none in tests without a window. */
  eventTarget?: EventTarget | null;
  storage?: Pick<Storage, 'setItem'> | null;
  recentWrites?: RecentLocalWrites;
  /** Null: unknown until the first `setOnline`, which then starts a pass without an "online". */
  initialOnline?: boolean | null;
  /** Pages per store and pass; lower only in tests. */
  maxPullPages?: number;
}

/** An error that carries the server's GraphQL errors, so callers can read their codes. */
export class GraphQLRequestError extends Error {
  constructor(readonly graphQLErrors: readonly GraphQLErrorLike[]) {
    super(graphQLErrors[0]?.message ?? 'GraphQL request failed');
    this.name = 'GraphQLRequestError';
  }
}

function errorMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  return String(err);
}

function errorCode(err: unknown): string | undefined {
  const e = err as { code?: unknown; graphQLErrors?: readonly GraphQLErrorLike[] } | null;
  if (e && typeof e.code === 'string') return e.code;
  const code = e?.graphQLErrors?.[0]?.extensions?.code;
  return typeof code === 'string' ? code : undefined;
}

function isRetryable(err: unknown): boolean {
  const code = errorCode(err);
  if (code === 'DB_LOCKED' || code === 'UNAUTHENTICATED' || code === 'FORBIDDEN') return false;
  const message = errorMessage(err);
  return !(
    message.includes('missing required fields') ||
    message.includes("must have an 'id' field") ||
    message.includes('must be a finite number')
  );
}

/** Whether the engine tries a failed store again; messages tell a last failure from a retry by it. */
export { isRetryable as isRetryableSyncError };

/**
 * The database lock ends the whole run at once (the pass waits for the unlock), so no step may
 * swallow it; every other failure of a step is the step's own to log.
 */
function rethrowIfLocked(err: unknown): void {
  if (errorCode(err) === 'DB_LOCKED') throw err;
}

/** A catch handler that logs a failed step and goes on, unless the database is locked. */
function logFailure(
  message: string,
  log: (...args: unknown[]) => void = console.error,
): (err: unknown) => void {
  return (err) => {
    rethrowIfLocked(err);
    log(message, errorMessage(err));
  };
}

/** Data of an operation result, or a thrown error when the server answered with errors. */
function dataOf(result: OperationResult): Record<string, unknown> {
  if (result.errors && result.errors.length > 0) throw new GraphQLRequestError(result.errors);
  return result.data ?? {};
}

class PushFailure extends Error {}

const UNMAPPED_REASON = "Waiting to take the server's id for this record.";

export class SyncEngine {
  readonly storeNames: string[];

  private readonly client: SyncClient;
  private readonly db: SyncDb;
  private readonly entries = new Map<string, SyncConfigEntry>();
  private readonly intervalMs: number;
  private passAfterRunning = false;
  private readonly maxRetries: number;
  private readonly pageSize: number;
  private readonly maxPullPages: number;
  private readonly auth: { id: string | null; type: string | null };
  private readonly externalOnline?: () => boolean;
  private readonly timers: Timers;
  private readonly clock: Clock;
  private readonly eventTarget: EventTarget | null;
  private readonly storage: Pick<Storage, 'setItem'> | null;
  private readonly recentWrites: RecentLocalWrites;
  private readonly storable: StorableCheck;
  private readonly emitter = new Emitter<SyncEvents>();

  private online: boolean | null;
  private started = false;
  private stopped = false;
  private syncing = false;
  private locked = false;
  private authExpired: boolean | undefined;
  private lockEnded = false;
  private intervalHandle: unknown = null;
  private readonly debounces = new Map<string, unknown>();
  /** Per store, the timer that runs it when its earliest failed change's back-off ends. */
  private readonly retryTimers = new Map<string, unknown>();
  private readonly inFlight = new Map<string, Promise<boolean>>();
  /** Why each store's last run failed, until one succeeds. */
  private readonly failureReasons = new Map<string, string>();
  /** One run queued behind the one in flight, per store (see `runStoreAgainAfter`). */
  private readonly queuedRuns = new Map<string, Promise<boolean>>();
  private unsubscribes: Array<() => void> = [];
  /** The finishing of re-keyings a crash cut short; every pull waits for it. */
  private resumed: Promise<void> | null = null;

  constructor(options: SyncEngineOptions) {
    if (!options?.client) throw new Error('SyncEngine: a GraphQL client is required');
    if (!Array.isArray(options.configs)) throw new Error('SyncEngine: configs array is required');
    this.client = options.client;
    this.db = options.db;
    for (const entry of options.configs) this.entries.set(entry.storeName, entry);
    this.storeNames = options.configs.map((e) => e.storeName);
    this.intervalMs = options.intervalMs ?? 300_000;
    this.maxRetries = options.maxRetries ?? 3;
    this.pageSize = options.pageSize ?? 50;
    this.maxPullPages = options.maxPullPages ?? MAX_PULL_PAGES;
    this.auth = options.auth ?? { id: null, type: null };
    this.externalOnline = options.isOnline;
    this.timers = options.timers ?? browserTimers;
    this.clock = options.clock ?? realClock;
    this.eventTarget =
      options.eventTarget !== undefined
        ? options.eventTarget
        : typeof window !== 'undefined'
          ? window
          : null;
    this.storage =
      options.storage !== undefined
        ? options.storage
        : typeof localStorage !== 'undefined'
          ? localStorage
          : null;
    this.recentWrites = options.recentWrites ?? recentLocalWrites;
    this.storable = new StorableCheck(() => this.db._getDb());
    this.online =
      options.initialOnline !== undefined
        ? options.initialOnline
        : typeof navigator !== 'undefined'
          ? navigator.onLine !== false
          : true;
  }

  // ---- public interface ----

  on<K extends keyof SyncEvents>(event: K, handler: (payload: SyncEvents[K]) => void): this {
    this.emitter.on(event, handler);
    return this;
  }

  off<K extends keyof SyncEvents>(event: K, handler: (payload: SyncEvents[K]) => void): this {
    this.emitter.off(event, handler);
    return this;
  }

  isOnline(): boolean {
    return this.online === true && (this.externalOnline ? this.externalOnline() : true);
  }

  isSyncing(): boolean {
    return this.syncing || this.inFlight.size > 0;
  }

  isLocked(): boolean {
    return this.locked;
  }

  isAuthExpired(): boolean {
    return this.authExpired === true;
  }

  recordLocalWrite(store: string, id: string, updatedAt?: string | number | null): void {
    this.recentWrites.record(store, id, updatedAt);
  }

  isRecentLocalWrite(store: string, id: string, serverUpdatedAt?: string | number | null): boolean {
    return this.recentWrites.isRecent(store, id, serverUpdatedAt);
  }

  start(): this {
    if (this.started) return this;
    this.started = true;
    this.stopped = false;
    if (this.eventTarget) {
      this.eventTarget.addEventListener('online', this.onWindowOnline);
      this.eventTarget.addEventListener('offline', this.onWindowOffline);
    }
    this.armInterval();
    this.locked = this.db.isLocked() && !this.db.isKeyPending();
    this.unsubscribes.push(this.db.onLockChange((locked) => this.onLockChange(locked)));
    this.unsubscribes.push(this.db.onQueueChange((store) => this.onQueueChange(store)));
    if (this.isOnline() && !this.locked) {
      this.syncAll().catch((err) =>
        console.error('[SyncEngine] initial sync failed:', errorMessage(err)),
      );
    }
    return this;
  }

  stop(): void {
    this.started = false;
    this.syncing = false;
    this.stopped = true;
    if (this.eventTarget) {
      this.eventTarget.removeEventListener('online', this.onWindowOnline);
      this.eventTarget.removeEventListener('offline', this.onWindowOffline);
    }
    for (const unsubscribe of this.unsubscribes) unsubscribe();
    this.unsubscribes = [];
    for (const handle of this.debounces.values()) this.timers.clearTimeout(handle);
    this.debounces.clear();
    for (const handle of this.retryTimers.values()) this.timers.clearTimeout(handle);
    this.retryTimers.clear();
    if (this.intervalHandle !== null) this.timers.clearTimeout(this.intervalHandle);
    this.intervalHandle = null;
  }

  setOnline(online: boolean): void {
    const wasKnown = this.online !== null;
    const wasOnline = this.isOnline();
    this.online = online;
    if (!wasOnline && online && this.isOnline()) {
      // The first answer of the probe is no reconnection.
      if (wasKnown) this.emitter.emit('online', undefined);
      if (!this.locked) this.syncAllNowOrAfterRunningPass();
    } else if (wasOnline && !online) {
      this.emitter.emit('offline', undefined);
    }
  }

  async syncAll(): Promise<SyncAllResult> {
    if (!this.isOnline()) {
      console.warn('[SyncEngine] syncAll() called while offline – skipped');
      return { succeeded: [], failed: [], offline: true };
    }
    if (this.locked) {
      console.warn('[SyncEngine] syncAll() called while DB is locked – skipped');
      return { succeeded: [], failed: [], offline: false, locked: true };
    }
    if (this.syncing) {
      console.warn('[SyncEngine] syncAll() called while already syncing – skipped');
      return { succeeded: [], failed: [], offline: false };
    }
    if (await this.tokenExpired())
      return { succeeded: [], failed: [], offline: false, authExpired: true };

    this.syncing = true;
    const succeeded: string[] = [];
    const failed: string[] = [];
    const reasons: Record<string, string> = {};
    const withReasons = (result: SyncAllResult): SyncAllResult =>
      Object.keys(reasons).length > 0 ? { ...result, reasons } : result;
    for (const store of this.storeNames) {
      if (!this.isOnline()) {
        console.warn('[SyncEngine] went offline mid-sync, aborting remaining stores');
        this.syncing = false;
        const result = withReasons({ succeeded, failed, offline: true });
        this.emitter.emit('syncComplete', result);
        return result;
      }
      const ok = await this.runStoreWithRetries(store);
      (ok ? succeeded : failed).push(store);
      const reason = ok ? undefined : this.failureReasons.get(store);
      if (reason) reasons[store] = reason;
      if (this.lockEnded || this.locked) {
        console.warn('[SyncEngine] DB locked — aborting sync, waiting for re-auth');
        this.syncing = false;
        this.emitter.emit('locked', undefined);
        const result: SyncAllResult = { succeeded, failed: [], offline: false, locked: true };
        this.emitter.emit('syncComplete', result);
        return result;
      }
    }
    this.syncing = false;
    if (failed.length === 0) {
      const now = new Date(this.clock.now()).toISOString();
      await this.db.setMeta('lastFullSync', now).catch(() => undefined);
      try {
        this.storage?.setItem('tarven_last_sync', now);
      } catch {
        // Storage may be full or unavailable; the database copy is what counts.
      }
    }
    const result = withReasons({ succeeded, failed, offline: false });
    this.emitter.emit('syncComplete', result);
    return result;
  }

  async syncOne(store: string): Promise<boolean> {
    if (!this.isOnline()) {
      console.warn(`[SyncEngine] syncOne("${store}") called while offline – skipped`);
      return false;
    }
    if (this.locked) {
      console.warn(`[SyncEngine] syncOne("${store}") called while DB is locked – skipped`);
      return false;
    }
    if (!this.entries.has(store)) throw new Error(`[SyncEngine] syncOne: unknown store "${store}"`);
    if (await this.tokenExpired()) return false;
    return this.runStoreAgainAfter(store);
  }

  fetch(
    store: string,
    filters: Record<string, unknown> = {},
    callback: (status: FetchStatus) => void = () => undefined,
  ): () => void {
    const noop = () => undefined;
    const entry = this.entries.get(store);
    if (!entry) {
      callback({ status: 'error', error: `Unknown store: "${store}"` });
      return noop;
    }
    const query = entry.query ?? entry.syncQuery;
    const field = entry.queryName ?? entry.syncName;
    if (!query || !field) {
      const message = `[SyncEngine] fetch("${store}"): no query defined in config`;
      console.error(message);
      callback({ status: 'error', error: message });
      return noop;
    }
    if (!this.isOnline()) {
      callback({ status: 'error', error: 'offline' });
      return noop;
    }
    if (this.locked) {
      callback({ status: 'idle', error: null });
      return noop;
    }
    let cancelled = false;
    void this.runFetch(store, entry, query, field, filters, callback, () => cancelled);
    return () => {
      cancelled = true;
    };
  }

  // ---- triggers ----

  /**
   * A full pass now, or after the running one: for when changes may have been missed while
   * that pass ran (the server's store notices lost during a break of their link).
   */
  syncAllSoon(): void {
    this.syncAllNowOrAfterRunningPass();
  }

  /**
   * A reconnection while a pass still runs must not be skipped like a second pass: the running
   * one may have lost stores while the connection was down and then never writes `lastFullSync`,
   * leaving the work unconfirmed until the next interval. A fresh pass follows it instead.
   */
  private syncAllNowOrAfterRunningPass(): void {
    const run = () =>
      this.syncAll().catch((err) =>
        console.error('[SyncEngine] reconnect sync failed:', errorMessage(err)),
      );
    if (!this.syncing) {
      void run();
      return;
    }
    if (this.passAfterRunning) return;
    this.passAfterRunning = true;
    const follow = () => {
      this.emitter.off('syncComplete', follow);
      this.passAfterRunning = false;
      // After the other listeners of this pass's end have seen it.
      void Promise.resolve().then(() => {
        if (!this.stopped && this.isOnline() && !this.locked) void run();
      });
    };
    this.emitter.on('syncComplete', follow);
  }

  private readonly onWindowOnline = (): void => {
    // The connectivity probe, through setOnline, decides when the engine is back online.
  };

  private readonly onWindowOffline = (): void => {
    this.setOnline(false);
  };

  // The full-pass period, re-armed after each tick so that only timeouts are needed.
  private armInterval(): void {
    this.intervalHandle = this.timers.setTimeout(() => {
      if (!this.started) return;
      this.armInterval();
      this.onInterval();
    }, this.intervalMs);
  }

  private onInterval(): void {
    if (!this.isOnline() || this.syncing || this.locked) return;
    this.syncAll().catch((err) =>
      console.error('[SyncEngine] interval sync failed:', errorMessage(err)),
    );
  }

  private onLockChange(locked: boolean): void {
    const wasLocked = this.locked;
    this.locked = locked;
    if (wasLocked && !locked && this.started && this.isOnline()) {
      this.syncAll().catch((err) =>
        console.error('[SyncEngine] post-unlock sync failed:', errorMessage(err)),
      );
    }
  }

  private onQueueChange(store: string | null): void {
    if (!store || !this.entries.has(store)) return;
    const existing = this.debounces.get(store);
    if (existing !== undefined) this.timers.clearTimeout(existing);
    this.debounces.set(
      store,
      this.timers.setTimeout(() => {
        this.debounces.delete(store);
        if (this.started && this.isOnline() && !this.locked) this.syncOne(store).catch(() => false);
      }, DEBOUNCE_MS),
    );
  }

  /**
   * Arms the store's run for when the earliest of its failed changes comes out of its back-off
   * (or clears the timer when none waits): otherwise such a change would wait for the next full
   * pass or another edit. A timer that fires offline or locked does nothing; the reconnection or
   * unlock pass runs the store and arms it again.
   */
  private async armRetry(store: string): Promise<void> {
    if (!this.started) return;
    const at = await this.db.getNextRetryAt(store);
    const existing = this.retryTimers.get(store);
    if (existing !== undefined) this.timers.clearTimeout(existing);
    this.retryTimers.delete(store);
    // Stopped while the queue was read: stop() has cleared the timers already.
    if (!this.started || at === null) return;
    const wait = Date.parse(at) - this.clock.now() + RETRY_LATE_MS;
    if (Number.isNaN(wait)) return;
    this.retryTimers.set(
      store,
      this.timers.setTimeout(
        () => {
          this.retryTimers.delete(store);
          if (this.started && this.isOnline() && !this.locked)
            this.syncOne(store).catch(() => false);
        },
        Math.min(Math.max(wait, RETRY_LATE_MS), MAX_RETRY_WAIT_MS),
      ),
    );
  }

  private async tokenExpired(): Promise<boolean> {
    let expired = false;
    try {
      expired = await this.db.hasExpiredToken();
    } catch {
      expired = false;
    }
    if (expired !== this.authExpired) {
      this.authExpired = expired;
      this.emitter.emit(expired ? 'authExpired' : 'authRestored', undefined);
    }
    return expired;
  }

  // ---- store runs ----

  /**
   * A run in flight may have read the store's queue before the caller's change went in (a
   * conflict settled while the pass that found it still pulls): joining it would leave that
   * change waiting for the next interval. So the caller gets a fresh run after it; callers
   * arriving meanwhile share that one queued run.
   */
  private runStoreAgainAfter(store: string): Promise<boolean> {
    const running = this.inFlight.get(store);
    if (!running) return this.runStoreWithRetries(store);
    const queued = this.queuedRuns.get(store);
    if (queued) return queued;
    const next = running
      .catch(() => false)
      .then(() => {
        this.queuedRuns.delete(store);
        if (this.stopped || !this.isOnline() || this.locked) return false;
        return this.runStoreWithRetries(store);
      });
    this.queuedRuns.set(store, next);
    return next;
  }

  private runStoreWithRetries(store: string): Promise<boolean> {
    const existing = this.inFlight.get(store);
    if (existing) return existing;
    const run = this.attemptStore(store).finally(() => this.inFlight.delete(store));
    this.inFlight.set(store, run);
    return run;
  }

  private sleep(ms: number): Promise<void> {
    return new Promise((resolve) => this.timers.setTimeout(resolve, ms));
  }

  private async attemptStore(store: string): Promise<boolean> {
    this.lockEnded = false;
    for (let attempt = 0; attempt <= this.maxRetries; attempt++) {
      if (!this.isOnline()) {
        console.warn(`[SyncEngine] "${store}" — went offline between retries, aborting`);
        return false;
      }
      this.emitter.emit('syncStart', { store, attempt });
      try {
        const { unstored, ...result } = await this.storePass(store);
        if (result.wentOffline) {
          console.warn(
            `[SyncEngine] "${store}" — partial sync (went offline mid-pull), not marking fully synced`,
          );
          this.emitter.emit('syncPartial', result);
          return false;
        }
        const now = new Date(this.clock.now()).toISOString();
        await this.db.setMeta('lastOnlineCheck', now).catch(() => undefined);
        if (unstored.length > 0) {
          // The server answered and the rest is stored, but this store is not in step: the
          // same records come again on every run until they can be stored, so no retry now.
          const error = new UnstoredRecordsError(store, unstored, {
            pushed: result.pushed,
            pulled: result.pulled,
          });
          await this.recordFailure(store, error.message);
          this.emitter.emit('syncError', { store, error, attempt, isLast: true });
          console.error(`[SyncEngine] "${store}" attempt ${attempt + 1} failed:`, error.message);
          return false;
        }
        await this.db.setMeta(`lastSuccess_${store}`, now).catch(() => undefined);
        await this.recordFailure(store, null);
        this.emitter.emit('syncSuccess', result);
        return true;
      } catch (err) {
        if (errorCode(err) === 'DB_LOCKED') {
          this.lockEnded = true;
          if (!this.db.isKeyPending()) this.locked = true;
          console.warn(`[SyncEngine] "${store}" — DB locked, sync paused`);
          return false;
        }
        const isLast = attempt === this.maxRetries;
        const final = isLast || !isRetryable(err);
        // Kept before the event, so what listens to it reads the reason. A run that could not
        // reach the server is no fault of the store: the connection's own state says so, and
        // the run on reconnecting settles it.
        if (final && !this.unreached(err)) await this.recordFailure(store, errorMessage(err));
        this.emitter.emit('syncError', { store, error: err, attempt, isLast });
        console.error(`[SyncEngine] "${store}" attempt ${attempt + 1} failed:`, errorMessage(err));
        if (final) return false;
        await this.sleep(Math.min(1000 * 2 ** attempt, 30_000));
      }
    }
    return false;
  }

  private unreached(err: unknown): boolean {
    return !this.isOnline() || errorMessage(err) === NO_CONNECTION_TEXT;
  }

  /** Keeps why the store's run failed (null: it succeeded), here and in the database. */
  private async recordFailure(store: string, reason: string | null): Promise<void> {
    if (reason === null) this.failureReasons.delete(store);
    else this.failureReasons.set(store, reason);
    await this.db.setMeta(`${STORE_FAILURE_PREFIX}${store}`, reason).catch((err: unknown) =>
      // Also when locked: the run ends on its own failure, not on this note of it.
      console.warn(
        `[SyncEngine] could not keep the sync failure of "${store}":`,
        errorMessage(err),
      ),
    );
  }

  /**
   * Records whose server id came while the application closed mid-way take it before anything
   * is pulled; a failure (the lock, say) is tried again by the next run.
   */
  private resumeInterrupted(): Promise<void> {
    this.resumed ??= this.db.resumeInterruptedCreates().then(
      () => undefined,
      (err: unknown) => {
        this.resumed = null;
        throw err;
      },
    );
    return this.resumed;
  }

  private async storePass(store: string): Promise<PassResult> {
    const entry = this.entries.get(store)!;
    if (!entry.syncQuery) throw new Error(`[SyncEngine] "${store}" has no syncQuery`);
    await this.resumeInterrupted();
    const { pushed, followUps } = await this.pushPhase(store, entry);
    if (entry.syncMutation)
      await this.armRetry(store).catch(
        logFailure(`[SyncEngine] could not arm the retry of "${store}":`),
      );
    const result = await this.pullPhase(store, entry, pushed);
    if (followUps.size > 0 && this.isOnline()) {
      for (const other of followUps) {
        if (other === store || !this.entries.has(other)) continue;
        // A run of that store already in flight may itself be waiting for this one: awaiting
        // it here could deadlock. Its changes were re-keyed and go out on its next run.
        if (this.inFlight.has(other)) continue;
        console.info(`[SyncEngine] follow-up sync for "${other}" (FK corrected by replaceTempId)`);
        const ok = await this.runStoreWithRetries(other).catch(() => false);
        if (!ok)
          console.error(
            `[SyncEngine] follow-up sync for "${other}" failed:`,
            'the store run did not complete',
          );
      }
    }
    return result;
  }

  // ---- push ----

  private async pushPhase(
    store: string,
    entry: SyncConfigEntry,
  ): Promise<{ pushed: number; followUps: Set<string> }> {
    const followUps = new Set<string>();
    if (!entry.syncMutation) return { pushed: 0, followUps };

    let toSend: QueuedChange[];
    try {
      const pending = await this.db.getPendingChanges(store, this.pageSize);
      if (pending.length === 0) return { pushed: 0, followUps };
      const plan = coalesceChanges(pending);
      for (const recordId of plan.cancelTempRecords)
        await this.db.cancelUnsentTempRecord(store, recordId);
      for (const merge of plan.merges)
        await this.db.mergeQueuedChanges(merge.changeId, merge.payload, merge.others);
      toSend = plan.toSend;
    } catch (err) {
      logFailure(`[SyncEngine] getPendingChanges("${store}") failed:`, console.warn)(err);
      return { pushed: 0, followUps };
    }
    if (toSend.length === 0) return { pushed: 0, followUps };

    const changeIds = toSend.map((c) => c.changeId);
    try {
      await this.db.markSyncing(changeIds);
      const response = await this.client.mutate({
        mutation: entry.syncMutation,
        variables: {
          input: { storeName: store, changes: toSend.map(wireChange), auth: this.auth },
        },
        fetchPolicy: 'no-cache',
      });
      const data = dataOf(response);
      const result = Object.values(data)[0] as SyncResultShape | null | undefined;
      // Believe the answer only for what it says: without a result, or with success false and
      // nothing said per change, nothing was accepted.
      if (!result || typeof result !== 'object')
        throw new PushFailure('The server sent no sync result.');
      const conflicts = Array.isArray(result.conflicts) ? result.conflicts : [];
      if (result.success === false && conflicts.length === 0)
        throw new PushFailure('The server did not accept the changes.');

      const byRecord = new Map<string, SyncConflictShape>();
      for (const c of conflicts) if (c && c.id != null) byRecord.set(String(c.id), c);

      const accepted: QueuedChange[] = [];
      const unanswered: QueuedChange[] = [];
      const buckets: Record<ConflictKind, ConflictEntry[]> = {
        CONFLICT: [],
        REJECTED: [],
        DELETED: [],
        DEFERRED: [],
      };
      for (const change of toSend) {
        const c = byRecord.get(String(change.recordId));
        if (!c) {
          (result.success === false ? unanswered : accepted).push(change);
          continue;
        }
        const kind = conflictKindOf(c);
        const item: ConflictEntry = {
          changeId: change.changeId,
          recordId: change.recordId,
          reason: c.reason ?? '',
          kind,
        };
        if (c.serverVersion) item.serverVersion = c.serverVersion;
        buckets[kind].push(item);
      }

      const mappings = (Array.isArray(result.idMappings) ? result.idMappings : []).flatMap((m) =>
        m?.tempId && m?.realId ? [{ tempId: String(m.tempId), realId: String(m.realId) }] : [],
      );
      // A create is marked sent only together with its record's move to the server id: sent
      // while the record keeps its temporary id, it would never take the id after a crash here.
      const takenWith = (tempId: string) =>
        accepted.filter((c) => c.recordId === tempId).map((c) => c.changeId);
      const awaitingId = new Set(mappings.map((m) => m.tempId));
      await this.db.recordServerIds(
        store,
        mappings.filter((m) => takenWith(m.tempId).length > 0),
      );
      const settled = accepted.filter((c) => !awaitingId.has(c.recordId));
      if (settled.length > 0) await this.db.markSynced(settled.map((c) => c.changeId));
      if (unanswered.length > 0)
        await this.db.markFailed(
          unanswered.map((c) => c.changeId),
          'The server did not confirm this change.',
          'TRANSIENT',
        );
      if (buckets.DEFERRED.length > 0) {
        await this.db.markDeferred(
          buckets.DEFERRED.map((d) => d.changeId),
          buckets.DEFERRED[0].reason || DEFAULT_REASONS.DEFERRED,
        );
      }
      const conflictList: ConflictEntry[] = [];
      for (const kind of ['CONFLICT', 'REJECTED', 'DELETED'] as const) {
        for (const item of buckets[kind]) {
          const reason = item.reason || DEFAULT_REASONS[kind];
          await this.db.markFailed([item.changeId], reason, kind, {
            serverCopy: item.serverVersion ?? null,
          });
          conflictList.push({ ...item, reason });
        }
      }
      const serverIds = accepted.map((c) => c.recordId).filter((id) => !isTempId(id));
      if (serverIds.length > 0) {
        await this.db
          .clearDirty(store, serverIds)
          .catch(logFailure(`[SyncEngine] clearDirty("${store}") failed:`));
      }
      if (conflictList.length > 0)
        this.emitter.emit('syncConflict', {
          store,
          count: conflictList.length,
          conflicts: conflictList,
        });

      let replayedCreate = false;
      for (const mapping of mappings) {
        // Matched by either id: a resend after an earlier replay already carries the server id.
        if (
          toSend.some(
            (c) =>
              c.sentCount > 0 && (c.recordId === mapping.tempId || c.recordId === mapping.realId),
          )
        )
          replayedCreate = true;
        try {
          const stores = await this.db.replaceTempId(
            store,
            mapping.tempId,
            mapping.realId,
            takenWith(mapping.tempId),
          );
          for (const s of stores ?? []) followUps.add(s);
          this.emitter.emit('idReplaced', {
            store,
            tempId: mapping.tempId,
            realId: mapping.realId,
          });
        } catch (err) {
          // Left synced under its temporary id, the record would never take the server's id (a
          // lock that went off meanwhile, say), and its pulled copy would clash with it: the
          // create goes out again, and the server answers it with the same id.
          await this.db
            .markDeferred(takenWith(mapping.tempId), UNMAPPED_REASON)
            .catch(
              logFailure(`[SyncEngine] could not send the create of ${mapping.tempId} again:`),
            );
          logFailure(`[SyncEngine] replaceTempId(${mapping.tempId} → ${mapping.realId}) failed:`)(
            err,
          );
        }
      }
      // The answer to a create whose first answer was lost is given as it was then: the server's
      // record may have been edited or deleted since, and the pulls in between went past it
      // while the local copy waited under its temporary id. Pull the store in full to catch up.
      if (replayedCreate) {
        await this.db
          .setMeta(`lastSync_${store}`, null)
          .catch(logFailure('[SyncEngine] _saveLastSync failed:'));
      }
      return { pushed: accepted.length, followUps };
    } catch (err) {
      rethrowIfLocked(err);
      const message = errorMessage(err);
      await this.db
        .markFailed(changeIds, message, 'TRANSIENT')
        .catch(logFailure(`[SyncEngine] could not record the failed push for "${store}":`));
      this.emitter.emit('syncPushError', { store, error: message, count: changeIds.length });
      console.error(`[SyncEngine] Push failed for "${store}":`, message);
      return { pushed: 0, followUps };
    }
  }

  // ---- pull ----

  private async pullPhase(
    store: string,
    entry: SyncConfigEntry,
    pushed: number,
  ): Promise<PassResult> {
    const since = await this.db.getMeta(`lastSync_${store}`).catch(() => null);
    const fullPull = !since;
    let local: LocalCopies;
    try {
      local = fullPull
        ? await LocalCopies.whole(this.db, () => this.db._getDb(), store)
        : LocalCopies.onDemand(this.db, () => this.db._getDb(), store);
    } catch (err) {
      logFailure(`[SyncEngine] getAll("${store}") failed:`)(err);
      // Without the local copy nothing can be merged safely: the pass fails and is retried.
      throw err;
    }

    const strategy = mergeStrategyOf(store);
    const unstorable = await this.storable.forStore(store);
    const fit = carriesWholeRecords(entry) ? await this.storable.fitterFor(store) : null;
    const seen = new Set<string>();
    // Records missing here that still have unsent changes were deleted here: a pulled copy must
    // not bring them back before the delete reaches the server.
    const unsentHere = new Set(
      [...(await this.db.getUnsentRecordIds(store).catch(() => []))].map(String),
    );
    // The server may hold a record created here under an id not known yet (the create's answer
    // was lost): its copy would come in beside it as a second record, and edits made to both
    // would be sent in an order that can put an older value last. Records new here wait, and the
    // cursor with them, until the create is answered.
    const holdNew = [...(await this.db.getUnansweredCreates(store))].length > 0;
    let heldBack = false;
    let pageCursor: string | null = null;
    let lastSync: string | null = null;
    let pages = 0;
    let total = 0;
    /** Pulled records the local store cannot hold: the cursor stays before them until they fit. */
    const unstored: UnstoredRecord[] = [];
    let wentOffline = false;
    let reachedEnd = false;
    let unusablePage = false;

    // Pages are written behind the merge: each page is merged against what the pages before it
    // left, kept in `local`, whether or not their write has landed yet.
    const writer = new PulledPageWriter<UnstoredRecord>(
      (deletions, writes) => this.applyPulled(store, deletions, writes),
      PULL_WRITE_BATCH,
    );
    const request = (cursor: string | null) =>
      this.client.query({
        query: entry.syncQuery!,
        variables: {
          input: {
            storeName: store,
            since: since || null,
            cursor,
            limit: this.pageSize,
            auth: this.auth,
          },
        },
        fetchPolicy: 'no-cache',
      });
    // The next page is asked for as soon as its cursor is known, so the server answers it while
    // this page is merged and written; a pull that stops early just leaves that answer unread.
    let ahead: ReturnType<typeof request> | null = null;
    try {
      for (;;) {
        const response = await (ahead ?? request(pageCursor));
        ahead = null;
        const page = pullPageOf(store, dataOf(response)[entry.syncName]);
        if (page.hasMore && page.cursor && pages + 1 < this.maxPullPages) {
          ahead = request(page.cursor);
          ahead.catch(() => undefined);
        }
        const items = page.items;
        if (page.hasMore && !page.cursor) {
          console.warn(
            `[SyncEngine] "${store}" server returned hasMore=true but no cursor — stopping`,
          );
          unusablePage = true;
          break;
        }

        await local.lookUp(
          items.flatMap((raw) => {
            const item = raw as Record<string, unknown> | null;
            return item && item.id != null && item.id !== '' && !item._deleted
              ? [String(item.id)]
              : [];
          }),
        );
        const deletions: string[] = [];
        const writes: SyncRecord[] = [];
        for (const raw of items) {
          const pulled = raw as Record<string, unknown>;
          if (pulled == null || pulled.id == null || pulled.id === '') {
            console.warn(`[SyncEngine] "${store}" skipping item with no id:`, pulled);
            continue;
          }
          const id = String(pulled.id);
          if (pulled._deleted) {
            deletions.push(id);
            local.delete(id);
            seen.add(id);
            continue;
          }
          // The server still lists the record, so a local copy is not expired even when this
          // version of it cannot be stored.
          seen.add(id);
          const item = fit ? fit(pulled) : pulled;
          const reason = unstorable(item);
          if (reason) {
            console.warn(`[SyncEngine] "${store}" skipping item ${id} — ${reason}`);
            unstored.push({ id, reason });
            continue;
          }
          const mine = local.get(id);
          if (!mine && unsentHere.has(id)) continue;
          if (!mine && holdNew) {
            heldBack = true;
            continue;
          }
          if (mine && this.recentWrites.isRecent(store, id, item.updatedAt as string | undefined))
            continue;
          if (takeServerCopy(strategy, mine, item)) {
            const record = { ...item, id } as SyncRecord;
            local.set(id, record);
            writes.push(record);
          }
        }
        // The cursor only moves past pages that were applied. A full pull carries no deletions,
        // and a record deleted on another computer while it pages can be numbered below a later
        // page's watermark; so a full pull keeps its first page's watermark, from which the next
        // pull brings every change made since the pull began, deletions included.
        if (lastSync === null || !fullPull) lastSync = page.lastSync;
        pages += 1;
        total += items.length;
        pageCursor = page.cursor ?? null;
        const progress = {
          store,
          page: pages,
          pulled: items.length,
          total,
          hasMore: !!page.hasMore,
        };
        writer.add({
          deletions,
          writes,
          written: () => this.emitter.emit('syncPage', progress),
        });
        if (writer.failed) break;

        if (!this.isOnline()) {
          wentOffline = true;
          console.warn(
            `[SyncEngine] "${store}" — went offline during paginated pull, stopping at page ${pages}`,
          );
          break;
        }
        if (this.stopped) {
          wentOffline = true;
          console.warn(
            `[SyncEngine] "${store}" — stop() called during paginated pull, stopping at page ${pages}`,
          );
          break;
        }
        if (!page.hasMore || !pageCursor) {
          reachedEnd = true;
          break;
        }
        if (pages >= this.maxPullPages) break;
        await writer.room();
      }
    } finally {
      // The pages merged so far land before the pass goes on, or fails.
      unstored.push(...(await writer.drain()));
    }

    // Going offline (or stopping) while the last pages were written leaves the pull as partial as
    // it would have been had the pages been written one by one.
    if (!wentOffline && (!this.isOnline() || this.stopped)) {
      wentOffline = true;
      reachedEnd = false;
      console.warn(`[SyncEngine] "${store}" — went offline or stopped while the pull was written`);
    }
    if (reachedEnd) await this.removeStale(store, local, seen, fullPull);
    if (unstored.length > 0)
      console.warn(
        `[SyncEngine] "${store}" — ${unstored.length} pulled record(s) could not be stored; they are pulled again next time`,
      );
    if (lastSync && !wentOffline && !unusablePage && !heldBack && unstored.length === 0) {
      await this.db
        .setMeta(`lastSync_${store}`, lastSync)
        .catch(logFailure('[SyncEngine] _saveLastSync failed:'));
    }
    return {
      store,
      pushed,
      pulled: total,
      pages,
      wentOffline,
      skipped: unstored.length,
      unstored,
    };
  }

  /** One merged batch of pulled pages: the server's deletions, then its copies. */
  private async applyPulled(
    store: string,
    deletions: string[],
    writes: SyncRecord[],
  ): Promise<UnstoredRecord[]> {
    if (deletions.length > 0) {
      await this.db
        .removeMany(store, deletions, { remoteDelete: true })
        .catch(logFailure(`[SyncEngine] remote delete failed for "${store}":`));
    }
    return writes.length > 0 ? this.writePulled(store, writes) : [];
  }

  /**
   * Writes pulled records as one atomic write; when the store refuses that, one by one, so
   * that a record it cannot hold is left out (logged and answered, with why) and the others
   * are stored.
   */
  private async writePulled(store: string, records: SyncRecord[]): Promise<UnstoredRecord[]> {
    try {
      await this.db.bulkPutAtomic(store, records, false);
      return [];
    } catch (err) {
      logFailure(
        `[SyncEngine] bulkPutAtomic failed for "${store}", falling back to bulkPut:`,
        console.warn,
      )(err);
    }
    // A record refused only because another of the batch still held its unique value goes in
    // once the others have been written.
    let pending = records.map((record) => ({ record, error: null as unknown }));
    for (let round = 0; round < 2 && pending.length > 0; round++) {
      const refused: typeof pending = [];
      for (const { record } of pending) {
        try {
          await this.db.bulkPut(store, [record], false);
        } catch (error) {
          rethrowIfLocked(error);
          if (!(await this.takeTwin(store, record))) refused.push({ record, error });
        }
      }
      const stuck = refused.length === pending.length;
      pending = refused;
      if (stuck) break;
    }
    for (const { record, error } of pending)
      console.warn(
        `[SyncEngine] "${store}" skipping item ${record.id} — cannot be stored: ${errorMessage(error)}`,
      );
    return pending.map(({ record, error }) => ({
      id: String(record.id),
      reason: errorMessage(error),
    }));
  }

  /**
   * A pulled record refused because a record created here holds the same unique value under a
   * temporary id, and that record's create went to the server: they are one record, whose
   * server id this computer never took. The local record takes it, then the server's copy.
   */
  private async takeTwin(store: string, record: SyncRecord): Promise<boolean> {
    try {
      const twin = await this.db.tempTwinOf(store, record);
      if (!twin) return false;
      await this.db.replaceTempId(store, twin, String(record.id));
      this.emitter.emit('idReplaced', { store, tempId: twin, realId: String(record.id) });
      await this.db.bulkPut(store, [record], false);
      return true;
    } catch (err) {
      rethrowIfLocked(err);
      return false;
    }
  }

  private async removeStale(
    store: string,
    local: LocalCopies,
    seen: Set<string>,
    fullPull: boolean,
  ): Promise<void> {
    // Only a full pull expires records; any pull drops the orphaned records made here.
    let held: Array<[string, SyncRecord]>;
    try {
      held = fullPull ? [...local.records()] : await local.withIdPrefix(ORPHAN_PREFIX);
    } catch (err) {
      logFailure(`[SyncEngine] stale cleanup for "${store}" failed:`)(err);
      return;
    }
    if (held.length === 0) return;
    let unsent: Set<string>;
    try {
      unsent = new Set([...(await this.db.getUnsentRecordIds(store))].map(String));
    } catch {
      unsent = new Set();
    }
    const orphaned: string[] = [];
    const expired: string[] = [];
    for (const [id, record] of held) {
      if (seen.has(id) || unsent.has(id)) continue;
      if (isTempId(id)) {
        if (id.startsWith(ORPHAN_PREFIX)) orphaned.push(id);
      } else if (fullPull && !isDirty(record)) {
        expired.push(id);
      }
    }
    const ids = [...orphaned, ...expired];
    if (ids.length === 0) return;
    try {
      await this.db.removeMany(store, ids);
      console.info(
        `[SyncEngine] "${store}": removed ${ids.length} stale record(s) (${orphaned.length} orphaned temp, ${expired.length} expired tombstone)`,
      );
    } catch (err) {
      logFailure(`[SyncEngine] stale cleanup for "${store}" failed:`)(err);
    }
  }

  // ---- fetch ----

  private async runFetch(
    store: string,
    entry: SyncConfigEntry,
    query: NonNullable<SyncConfigEntry['query']>,
    field: string,
    filters: Record<string, unknown>,
    callback: (status: FetchStatus) => void,
    isCancelled: () => boolean,
  ): Promise<void> {
    callback({ status: 'loading', error: null });
    const ownRead = !!entry.query && entry.query !== entry.syncQuery;
    let reported = false;
    let cursor: string | null = null;
    for (let page = 0; page < this.maxPullPages; page++) {
      if (isCancelled() || !this.isOnline()) return;
      try {
        await this.resumeInterrupted();
        let input: Record<string, unknown>;
        if (ownRead) {
          const { page: _ignored, ...rest } = filters;
          input = { ...rest, limit: this.pageSize };
        } else {
          input = { storeName: store, filters, cursor, limit: this.pageSize, auth: this.auth };
        }
        const response = await this.client.query({
          query,
          variables: { input },
          fetchPolicy: 'no-cache',
        });
        if (isCancelled()) return;
        const value = (dataOf(response)[field] ?? {}) as PullPageShape;
        const items = (Array.isArray(value.items) ? value.items : []) as Record<string, unknown>[];
        const deleted = items
          .filter((i) => i && i._deleted && i.id != null)
          .map((i) => String(i.id));
        const fit =
          !ownRead && carriesWholeRecords(entry) ? await this.storable.fitterFor(store) : null;
        const records = items
          .filter((i) => i && !i._deleted && i.id != null)
          .map((i) => (fit ? fit(i) : i)) as SyncRecord[];
        if (deleted.length > 0) {
          await this.db
            .removeMany(store, deleted, { remoteDelete: true })
            .catch((err) =>
              console.error(`[SyncEngine] fetch removeMany "${store}":`, errorMessage(err)),
            );
        }
        const unsent = new Set(
          [...(await this.db.getUnsentRecordIds(store).catch(() => []))].map(String),
        );
        let writable = records.filter((r) => !unsent.has(String(r.id)));
        // As in a pull, no record new here comes in while a create waits for its answer.
        if ([...(await this.db.getUnansweredCreates(store))].length > 0) {
          const here = new Set((await this.db.getAll(store)).map((r) => String(r.id)));
          writable = writable.filter((r) => here.has(String(r.id)));
        }
        if (writable.length > 0) await this.writePulled(store, writable);
        if (isCancelled()) return;
        if (!reported) {
          reported = true;
          callback({ status: 'success', error: null });
        }
        cursor = value.cursor ?? null;
        if (!value.hasMore || !cursor) return;
      } catch (err) {
        if (isCancelled()) return;
        if (!reported) {
          callback({ status: 'error', error: errorMessage(err) });
        } else {
          console.error(
            `[SyncEngine] fetch("${store}") background page failed:`,
            errorMessage(err),
          );
        }
        return;
      }
    }
  }
}

interface SyncConflictShape {
  id?: string | null;
  kind?: string | null;
  reason?: string | null;
  serverVersion?: Record<string, unknown> | null;
}

interface SyncResultShape {
  success?: boolean | null;
  conflicts?: SyncConflictShape[] | null;
  idMappings?: Array<{ tempId?: string | null; realId?: string | null }> | null;
}

interface PullPageShape {
  hasMore?: boolean;
  cursor?: string | null;
  lastSync?: string | null;
  items?: unknown[];
}

/**
 * A pulled page the engine can act on. A missing page, one whose items are not a list or one
 * without a watermark is a failed pull: taken as an empty last page it would remove clean
 * records and save a cursor the server never gave.
 */
function pullPageOf(
  store: string,
  value: unknown,
): PullPageShape & { items: unknown[]; lastSync: string } {
  const fail = (why: string) => new Error(`[SyncEngine] "${store}" pull: ${why}`);
  if (!value || typeof value !== 'object' || Array.isArray(value))
    throw fail('the server sent no page of changes.');
  const page = value as PullPageShape;
  if (!Array.isArray(page.items)) throw fail("the page's items are not a list.");
  const lastSync = page.lastSync as unknown;
  if (typeof lastSync === 'number' && Number.isFinite(lastSync))
    return { ...page, items: page.items, lastSync: String(lastSync) };
  if (typeof lastSync !== 'string' || lastSync === '') throw fail('the page has no lastSync.');
  return { ...page, items: page.items, lastSync };
}

/** Whether the store's pull brings each record as one value, with every field the server keeps. */
function carriesWholeRecords(entry: SyncConfigEntry): boolean {
  const operation = entry.syncQuery?.definitions.find((d) => d.kind === Kind.OPERATION_DEFINITION);
  const name = operation && 'name' in operation ? operation.name?.value : undefined;
  return !!name && JSON_ITEM_PULLS.includes(name);
}

function conflictKindOf(c: SyncConflictShape): ConflictKind {
  const kind = c.kind ?? (c.reason ? 'REJECTED' : 'CONFLICT');
  return kind === 'CONFLICT' || kind === 'DELETED' || kind === 'DEFERRED' || kind === 'REJECTED'
    ? kind
    : 'REJECTED';
}

/** One queued change in the wire form of the push input. */
export function wireChange(change: QueuedChange): Record<string, unknown> {
  const temp = isTempId(change.recordId);
  const out: Record<string, unknown> = {
    changeId: change.changeId,
    id: temp ? null : change.recordId,
    operation: change.operation,
    baseVersion: change.baseVersion ?? null,
  };
  if (temp) out.tempId = change.recordId;
  if (change.baseUpdatedAt != null) out.baseUpdatedAt = change.baseUpdatedAt;
  if (change.payload && typeof change.payload === 'object') {
    const data: Record<string, unknown> = { ...(change.payload as Record<string, unknown>) };
    if (temp) {
      delete data.id;
      delete data._id;
    }
    if (data.updatedAt !== undefined) out.updatedAt = data.updatedAt;
    out.data = data;
  }
  return out;
}
