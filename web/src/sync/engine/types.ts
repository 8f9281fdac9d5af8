// What the sync engine needs of its neighbours: the local database service, the GraphQL
// client and the role's configuration list. Kept as narrow interfaces so the engine can be
// driven by the real services in the page and in tests alike.

import type { DocumentNode } from 'graphql';
import { systemClock, type Clock as DbClock } from '../../db/clock';
import type { SqlHandle } from '../../db/connection';
import type { WriteOptions } from '../../db/writes';

export type Operation = 'create' | 'update' | 'delete';
export type ConflictKind = 'CONFLICT' | 'REJECTED' | 'DELETED' | 'DEFERRED';
export type FailureKind = ConflictKind | 'TRANSIENT';

export type SyncRecord = { id: string; [field: string]: unknown };

export interface SyncConfigEntry {
  storeName: string;
  syncQuery: DocumentNode | null;
  syncName: string;
  syncMutation: DocumentNode | null;
  query?: DocumentNode | null;
  queryName?: string | null;
}

/** A queued change as the engine reads it from the local change queue. */
export interface QueuedChange {
  changeId: string;
  recordId: string;
  operation: Operation | string;
  /** The record's fields to send (an object), or null for a delete. */
  payload: unknown;
  baseVersion: number | null;
  baseUpdatedAt: string | null;
  sentCount: number;
}

export interface SyncDb {
  /** Tells the database the application's online flag, which its unmarked writes follow. */
  setOnline?(online: boolean | null): void;
  isLocked(): boolean;
  isKeyPending(): boolean;
  onLockChange(listener: (locked: boolean) => void): () => void;
  onQueueChange(listener: (store: string | null) => void): () => void;
  hasExpiredToken(): Promise<boolean>;
  getPendingChanges(store: string, limit: number): Promise<QueuedChange[]>;
  cancelUnsentTempRecord(store: string, recordId: string): Promise<unknown>;
  mergeQueuedChanges(
    changeId: string,
    payload: unknown,
    otherChangeIds: string[],
  ): Promise<unknown>;
  markSyncing(changeIds: string[]): Promise<unknown>;
  markSynced(changeIds: string[]): Promise<unknown>;
  markDeferred(changeIds: string[], reason?: string): Promise<unknown>;
  /** Of these records, those whose changes here wait for the user, none still on the way. */
  waitingForUser(recordIds: readonly string[]): Promise<Set<string>>;
  markFailed(
    changeIds: string[],
    message: string,
    kind?: FailureKind | string,
    options?: { serverCopy?: unknown },
  ): Promise<unknown>;
  /** The earliest retry time, still ahead, of the store's changes that failed on the way. */
  getNextRetryAt(store: string): Promise<string | null>;
  clearDirty(store: string, ids: string[]): Promise<unknown>;
  /** `synced`: changes of the record the server took, marked sent in the same transaction. */
  replaceTempId(
    store: string,
    tempId: string,
    realId: string,
    synced?: string[],
  ): Promise<Iterable<string>>;
  /**
   * Moves the records of one push answer to their server ids in one transaction, each with the
   * changes the server took of it (`synced`), marked sent there. Answers the other stores whose
   * queued changes now name a server id.
   */
  replaceTempIds(
    store: string,
    moves: ReadonlyArray<{ tempId: string; serverId: string; synced?: readonly string[] }>,
  ): Promise<Iterable<string>>;
  /** Keeps the server's ids of records created here with their changes still on the wire. */
  recordServerIds(
    store: string,
    mappings: ReadonlyArray<{ tempId: string; realId: string }>,
  ): Promise<unknown>;
  /** Finishes re-keyings cut short by a crash; the engine runs it before its first pull. */
  resumeInterruptedCreates(): Promise<unknown>;
  /** The temporary id under which this computer holds the pulled record, when it does. */
  tempTwinOf(store: string, record: SyncRecord): Promise<string | null>;
  getAll(store: string): Promise<Array<Record<string, unknown>>>;
  /** Fails with the lock error where reading the whole store would (an encrypted store). */
  requireKeyFor(store: string): void;
  /** The readable records of `ids` that the store holds. */
  getMany(store: string, ids: string[]): Promise<Array<Record<string, unknown>>>;
  /** As `getMany`, but a record with no unsent change comes as its merge stamps only (id,
   *  updatedAt, isDirty, version): what a pull weighs it by. */
  getForMerge(store: string, ids: string[]): Promise<Array<Record<string, unknown>>>;
  /** Every record of the store as `getForMerge` answers it. */
  getAllForMerge(store: string): Promise<Array<Record<string, unknown>>>;
  getUnsentRecordIds(store: string): Promise<Iterable<string>>;
  getUnansweredCreates(store: string): Promise<Iterable<string>>;
  removeMany(store: string, ids: string[], options?: { remoteDelete?: boolean }): Promise<unknown>;
  bulkPutAtomic(store: string, records: SyncRecord[], options?: WriteOptions): Promise<unknown>;
  bulkPut(store: string, records: SyncRecord[], options?: WriteOptions): Promise<unknown>;
  getMeta(key: string): Promise<string | null>;
  setMeta(key: string, value?: unknown): Promise<unknown>;
  /** The raw handle: the engine reads the store tables' schema through it. */
  _getDb(): Pick<SqlHandle, 'select'> | null;
}

export interface GraphQLErrorLike {
  message: string;
  extensions?: { code?: string; [key: string]: unknown };
}

export interface OperationResult {
  data?: Record<string, unknown> | null;
  errors?: readonly GraphQLErrorLike[];
}

/** The part of the GraphQL client the engine uses (Apollo Client's query and mutate). */
export interface SyncClient {
  query(options: {
    query: DocumentNode;
    variables: Record<string, unknown>;
    fetchPolicy: 'no-cache';
  }): Promise<OperationResult>;
  mutate(options: {
    mutation: DocumentNode;
    variables: Record<string, unknown>;
    fetchPolicy: 'no-cache';
  }): Promise<OperationResult>;
}

/** The engine only reads the time; the local database's clock serves it. */
export type Clock = Pick<DbClock, 'now'>;

export const realClock: Clock = systemClock;
