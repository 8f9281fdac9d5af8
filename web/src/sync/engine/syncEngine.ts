// The sync engine: keeps one signed-in user's local stores in step with the school's server.
// Store by store, in configuration order, it pushes the queued local changes (pushPhase.ts) and
// then pulls the server's changes page by page (pullPhase.ts); this module runs the passes, arms
// their timers and keeps the engine's state.

import { DownloadProgress, type DownloadUnderWay } from './downloadProgress';
import { Emitter } from './emitter';
import { errorCode, errorMessage, isRetryable, logFailure } from './engineErrors';
import { recentLocalWrites, type RecentLocalWrites } from './recentLocalWrites';
import { StorableCheck } from './storableRecords';
import { runFetch } from './onDemandFetch';
import type { PhaseContext } from './phaseContext';
import { pullPhase } from './pullPhase';
import { pushPhase } from './pushPhase';
import { STORE_FAILURE_PREFIX } from './storeFailures';
import type { FetchStatus, PassResult, SyncAllResult, SyncEvents } from './syncEvents';
import { storeFailureText, UnstoredRecordsError } from './unstoredRecords';
import { browserTimers, type Timers } from '../timers';
import { NO_CONNECTION_TEXT } from '../serverUnreachable';
import { realClock, type Clock, type SyncClient, type SyncConfigEntry, type SyncDb } from './types';

export { GraphQLRequestError } from './engineErrors';
/** Whether the engine tries a failed store again; messages tell a last failure from a retry by it. */
export { isRetryable as isRetryableSyncError } from './engineErrors';
export { wireChange } from './pushPhase';
export type { DownloadUnderWay } from './downloadProgress';
export type {
  ConflictEntry,
  FetchStatus,
  StoreResult,
  SyncAllResult,
  SyncEvents,
} from './syncEvents';

export const MAX_PULL_PAGES = 500;
export const DEBOUNCE_MS = 5_000;
/** Changes per push, and records per pulled page, unless the engine is told otherwise. */
export const DEFAULT_PAGE_SIZE = 50;
/** How long after a failed change's back-off ends its store runs again: the queue compares
 *  times to the millisecond, so a run right on time could still find the change waiting. */
export const RETRY_LATE_MS = 1_000;
/** The longest wait armed at once. Timers overflow past about 24.8 days, and a retry time that
 *  far off is a clock that moved; a run that finds nothing due arms the next wait itself. */
export const MAX_RETRY_WAIT_MS = 86_400_000;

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
  /** What the push and pull phases read of this engine. */
  private readonly phase: PhaseContext;
  /** Stores whose last pass stopped at the page cap with more to come on the server. */
  private readonly moreToCome = new Set<string>();
  /** The round of passes bringing the rest of those stores, while one runs. */
  private continuing: Promise<Set<string>> | null = null;
  private readonly downloads = new DownloadProgress();

  constructor(options: SyncEngineOptions) {
    if (!options?.client) throw new Error('SyncEngine: a GraphQL client is required');
    if (!Array.isArray(options.configs)) throw new Error('SyncEngine: configs array is required');
    this.client = options.client;
    this.db = options.db;
    for (const entry of options.configs) this.entries.set(entry.storeName, entry);
    this.storeNames = options.configs.map((e) => e.storeName);
    this.intervalMs = options.intervalMs ?? 300_000;
    this.maxRetries = options.maxRetries ?? 3;
    this.pageSize = options.pageSize ?? DEFAULT_PAGE_SIZE;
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
    this.phase = {
      client: this.client,
      db: this.db,
      auth: this.auth,
      pageSize: this.pageSize,
      maxPullPages: this.maxPullPages,
      emitter: this.emitter,
      storable: this.storable,
      recentWrites: this.recentWrites,
      isOnline: () => this.isOnline(),
      isStopped: () => this.stopped,
      resumeInterrupted: () => this.resumeInterrupted(),
    };
    this.emitter.on('syncPage', ({ store, total, hasMore }) =>
      this.downloads.page(store, total, hasMore),
    );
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

  /** A store whose server has more records to send than have arrived, and how many have. */
  downloadUnderWay(): DownloadUnderWay | null {
    return this.downloads.underWay();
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
      if (this.lockEnded || this.locked) return this.endLocked(succeeded);
    }
    // A pass is full only once every store's server has said there is no more.
    const unfinished = await this.continueDownloads();
    for (const store of unfinished) {
      const at = succeeded.indexOf(store);
      if (at >= 0) succeeded.splice(at, 1);
      if (!failed.includes(store)) failed.push(store);
      const reason = this.failureReasons.get(store);
      if (reason) reasons[store] = reason;
    }
    if (this.lockEnded || this.locked) return this.endLocked(succeeded);
    if (!this.isOnline()) {
      this.syncing = false;
      const result = withReasons({ succeeded, failed, offline: true });
      this.emitter.emit('syncComplete', result);
      return result;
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

  private endLocked(succeeded: string[]): SyncAllResult {
    console.warn('[SyncEngine] DB locked — aborting sync, waiting for re-auth');
    this.syncing = false;
    this.emitter.emit('locked', undefined);
    const result: SyncAllResult = { succeeded, failed: [], offline: false, locked: true };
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
    const ok = await this.runStoreAgainAfter(store);
    if (!ok || !this.moreToCome.has(store)) return ok;
    const unfinished = await this.continueDownloads();
    return !unfinished.has(store) && !this.moreToCome.has(store);
  }

  /**
   * Brings the rest of every store whose pass stopped at the page cap: one pass of each in
   * configuration order, round after round, so that one large store does not hold the others'
   * next passes back, until the server has no more for any of them. Answers the stores left
   * unfinished (a failed pass, offline, stopped or locked). Callers share the rounds running.
   */
  private continueDownloads(): Promise<Set<string>> {
    if (this.moreToCome.size === 0) return Promise.resolve(new Set());
    this.continuing ??= this.continuationRounds().finally(() => {
      this.continuing = null;
    });
    return this.continuing;
  }

  private async continuationRounds(): Promise<Set<string>> {
    const failed = new Set<string>();
    while (this.moreToCome.size > 0) {
      for (const store of this.storeNames) {
        if (!this.moreToCome.has(store)) continue;
        if (this.stopped || !this.isOnline() || this.locked)
          return new Set([...failed, ...this.moreToCome]);
        if (await this.runStoreWithRetries(store)) failed.delete(store);
        else failed.add(store);
        if (this.lockEnded || this.locked) return new Set([...failed, ...this.moreToCome]);
      }
    }
    return failed;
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
    void runFetch(this.phase, store, entry, query, field, filters, callback, () => cancelled);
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
        const { unstored, more, ...result } = await this.storePass(store);
        this.noteDownload(store, result.wentOffline ? 'cut' : more ? 'more' : 'done');
        if (result.wentOffline) {
          console.warn(
            `[SyncEngine] "${store}" — partial sync (went offline mid-pull), not marking fully synced`,
          );
          this.emitter.emit('syncPartial', result);
          return false;
        }
        const now = new Date(this.clock.now()).toISOString();
        // The notes of a finished run go out together: the host keeps them in order, and a
        // pass of a busy store does not wait on each in turn.
        const onlineNoted = this.db.setMeta('lastOnlineCheck', now).catch(() => undefined);
        if (unstored.length > 0) {
          await onlineNoted;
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
        await Promise.all([
          onlineNoted,
          this.db.setMeta(`lastSuccess_${store}`, now).catch(() => undefined),
          this.recordFailure(store, null),
        ]);
        this.emitter.emit('syncSuccess', result);
        return true;
      } catch (err) {
        if (errorCode(err) === 'DB_LOCKED') {
          this.noteDownload(store, 'cut');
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
        if (final) this.noteDownload(store, this.unreached(err) ? 'cut' : 'done');
        if (final && !this.unreached(err))
          await this.recordFailure(store, storeFailureText(errorMessage(err)));
        this.emitter.emit('syncError', { store, error: err, attempt, isLast });
        console.error(`[SyncEngine] "${store}" attempt ${attempt + 1} failed:`, errorMessage(err));
        if (final) return false;
        await this.sleep(Math.min(1000 * 2 ** attempt, 30_000));
      }
    }
    return false;
  }

  private noteDownload(store: string, end: 'more' | 'done' | 'cut'): void {
    if (end === 'more') this.moreToCome.add(store);
    else this.moreToCome.delete(store);
    this.downloads.passEnded(store, end);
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
    const { pushed, followUps } = await pushPhase(this.phase, store, entry);
    if (entry.syncMutation)
      await this.armRetry(store).catch(
        logFailure(`[SyncEngine] could not arm the retry of "${store}":`),
      );
    const result = await pullPhase(this.phase, store, entry, pushed, this.moreToCome.has(store));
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
}
