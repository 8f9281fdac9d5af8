// The record side of the `DB` service: keys and the idle lock, writes, reads, search, the
// change queue and temporary ids, composed over the open connection that the service owns.
// Every statement passes the service's exclusive gate, so a transaction has the connection to
// itself from BEGIN to COMMIT.
import type { DbContext } from './context';
import { createChangeQueue } from './changeQueue';
import { createTokenStore } from './sessionToken';
import { loadSalt } from './salt';
import type { KeyHeadStart } from './crypto/keyHeadStart';
import { rotateKeys } from './rotation';
import * as writes from './writes';
import type { WriteOptions } from './writes';
import * as reads from './reads';
import { searchPage } from './search';
import { replaceTempId, replaceTempIds, type TempIdMove } from './tempIds';
import { resumeInterruptedCreates } from './interruptedCreates';
import { tempTwinOf } from './pulledTwins';
import { readRecord } from './recordCodec';
import { buildStoreFilter } from './storeFilter';
import { columnsOf } from './columns';
import { isTempId } from './queueRules';
import type { DbRecord, Row } from './rowMapping';
import type { SqlFilter } from './storeFilter';

export function recordOperations(ctx: DbContext) {
  const keys = ctx.keys;
  const queue = createChangeQueue(ctx);
  const tokens = createTokenStore(ctx);

  const operations = {
    // Keys, lock and token
    setPassword: (password: string | Uint8Array) => keys.setPassword(password),
    setToken: (token: string) => tokens.setToken(token),
    async deriveKey(userId: string, headStart?: KeyHeadStart): Promise<true> {
      if (!keys.hasPassword()) throw new Error('Password not set');
      if (!userId) throw new Error('UserId required');
      // Only a salt made for this sign-in may become a new database's own.
      const proposed = headStart?.fresh ? headStart.salt : undefined;
      await keys.derive(userId, () => loadSalt(ctx.sql(), proposed), headStart);
      await tokens.flushPending();
      return true;
    },
    confirmUnlocked: () => keys.confirmUnlocked(),
    /**
     * The server has just accepted the password this key came from (an online sign-in): the
     * key may seal even where the stored envelopes were sealed under a password changed since.
     */
    trustKey(): void {
      const kek = keys.peekKey();
      if (kek) keys.markProven(kek);
    },
    clearSession(): void {
      keys.clearSession();
      tokens.forgetPending();
    },
    clearDerivedKey: () => keys.clearDerivedKey(),
    rotateKeys: (newPassword: string | Uint8Array, userId: string) =>
      rotateKeys(ctx, newPassword, userId),
    touchActivity: () => keys.touchActivity(),
    setIdleLockMs: (ms: number) => keys.setIdleLockMs(ms),
    onLockChange: (listener: (locked: boolean) => void) => keys.onLockChange(listener),
    isLocked: () => keys.isLocked(),
    isKeyPending: () => keys.isKeyPending(),
    getCurrentToken: () => tokens.getCurrentToken(),
    isTokenExpired: () => tokens.isTokenExpired(),
    hasExpiredToken: () => tokens.hasExpiredToken(),
    getServerClockOffset: () => tokens.getServerClockOffset(),

    // Writes
    setOnline: (online: boolean | null) => {
      ctx.online = online;
    },
    put: (store: string, record: DbRecord, options?: WriteOptions) =>
      writes.put(ctx, store, record, options),
    bulkPut: (store: string, records: DbRecord[], options?: WriteOptions) =>
      writes.bulkPut(ctx, store, records, options),
    bulkPutAtomic: (store: string, records: DbRecord[], options?: WriteOptions) =>
      writes.bulkPutAtomic(ctx, store, records, options),
    putTeacher: (record: DbRecord, options?: WriteOptions) =>
      writes.put(ctx, 'teachers', record, options),
    _maybeDecrypt: (store: string, row: Row) => readRecord(ctx, store, row),

    // Reads
    get: (store: string, id: unknown) => reads.get(ctx, store, id),
    getMany: (store: string, ids: unknown[]) => reads.getMany(ctx, store, ids),
    getForMerge: (store: string, ids: unknown[]) => reads.getForMerge(ctx, store, ids),
    getAllForMerge: (store: string) => reads.getAllForMerge(ctx, store),
    getAll: (store: string, order?: string) => reads.getAll(ctx, store, order),
    /** Fails with the lock error where reading the whole store would. */
    requireKeyFor: (store: string) => reads.requireKeyForList(ctx, store),
    getByField: (store: string, column: string, value: unknown) =>
      reads.getByField(ctx, store, column, value),
    getPage: (
      store: string,
      limit?: number,
      offset?: number,
      filter?: SqlFilter | null,
      order?: string,
    ) => reads.getPage(ctx, store, limit, offset, filter, order),
    searchPage: (
      store: string,
      text: string,
      fallbackFields?: string[],
      limit?: number,
      offset?: number,
      searchStore?: string | null,
      filter?: SqlFilter | null,
    ) => searchPage(ctx, store, text, fallbackFields, limit, offset, searchStore, filter),
    /** A list screen's filter object as a condition, its fields checked against the store's columns. */
    async storeFilter(store: string, filter: unknown): Promise<SqlFilter | null> {
      const object = ctx.stores.objectOf(store);
      return buildStoreFilter(filter, await columnsOf(ctx, object), object);
    },

    // Change queue
    async remove(store: string, id: string): Promise<void> {
      await writes.remove(ctx, store, id);
    },
    async removeMany(
      store: string,
      ids: string[] | null | undefined,
      opts: { remoteDelete?: boolean } = {},
    ): Promise<void> {
      if (!ids || !ids.length) return;
      await writes.deleteRows(ctx, store, ids);
      await queue.settleRemoved(store, ids, !!opts.remoteDelete);
    },
    clearDirty: (store: string, ids: string[]) => writes.clearDirty(ctx, store, ids),
    getPendingChanges: queue.getPendingChanges,
    markSyncing: queue.markSyncing,
    markSynced: queue.markSynced,
    markFailed: queue.markFailed,
    markDeferred: queue.markDeferred,
    getNextRetryAt: queue.getNextRetryAt,
    mergeQueuedChanges: queue.mergeQueuedChanges,
    replaceTempId: (store: string, tempId: string, serverId: string, synced?: string[]) =>
      replaceTempId(ctx, store, tempId, serverId, synced),
    replaceTempIds: (store: string, moves: readonly TempIdMove[]) =>
      replaceTempIds(ctx, store, moves),
    recordServerIds: queue.recordServerIds,
    resumeInterruptedCreates: () => resumeInterruptedCreates(ctx),
    tempTwinOf: (store: string, record: DbRecord) => tempTwinOf(ctx, store, record),
    onQueueChange: queue.onQueueChange,
    getUnsentRecordIds: queue.getUnsentRecordIds,
    getUnansweredCreates: queue.getUnansweredCreates,
    waitingForUser: queue.waitingForUser,
    cancelUnsentTempRecord: queue.cancelUnsentTempRecord,
    getSyncQueue: queue.getSyncQueue,
    getSyncQueueCounts: queue.getSyncQueueCounts,
    requeueChange: queue.requeueChange,
    requeueAsNewRecord: queue.requeueAsNewRecord,
    discardFailedChange: queue.discardFailedChange,
    purgeSyncLog: queue.purgeSyncLog,
    getPendingForViewer: queue.getPendingForViewer,
    getSyncErrors: queue.getSyncErrors,
    hasPendingChanges: queue.hasPendingChanges,
    isTempId,
  };

  return operations;
}
