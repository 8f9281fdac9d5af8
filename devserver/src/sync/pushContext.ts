import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { GqlError } from '../graphql/errors.js';
import type { RecordData, StoredRecord } from '../records.js';
import { prepared } from '../statements.js';
import { storageName } from '../storageName.js';
import {
  WriteCall,
  writeRefusal as storeWriteRefusal,
  type StoreWrite,
} from '../rules/storeWrite.js';
import type { WriteAction } from '../rules/writeRule.js';
import { writeCheckFor, type WriteCheck } from './scope.js';

// What every change of one push shares: the store and its write, the caller's reach, the
// temporary ids and the answers kept for resends, and the stores the push touched.

type Kind = 'CONFLICT' | 'REJECTED' | 'DELETED' | 'DEFERRED';

export interface ConflictEntry {
  id: string;
  kind: string | null;
  reason: string | null;
  serverVersion: RecordData | null;
  clientVersion: RecordData | null;
}

export interface Accepted {
  syncedId: string | null;
  mapping: { tempId: string; realId: string } | null;
}

export type Outcome = { accepted: Accepted } | { conflict: ConflictEntry };

export function conflict(
  id: string,
  kind: Kind,
  reason: string,
  server: StoredRecord | null = null,
  client: RecordData | null = null,
): Outcome {
  return {
    conflict: { id, kind, reason, serverVersion: server?.data ?? null, clientVersion: client },
  };
}

/**
 * One of the store's steps, with the operation's error it throws answered as a refusal.
 * Anything else is a fault of the server, and rises.
 */
function stepOf<T>(step: () => T): { done: T } | { refused: string } {
  try {
    return { done: step() };
  } catch (err) {
    if (err instanceof GqlError) return { refused: err.message };
    throw err;
  }
}

/** A store no table names (no client pushes it): its records are stored as sent. */
const NO_STORE_WRITE: StoreWrite = { none: 'No client pushes this store.' };

export class PushContext {
  readonly changedStores = new Set<string>();
  private writeCheck: WriteCheck | null = null;
  private storeWrite: StoreWrite | null = null;
  /** Each changeId of this push with the change first sent under it. */
  private readonly changesSeen = new Map<string, string>();
  constructor(
    readonly app: App,
    readonly claims: TokenClaims,
    readonly store: string,
  ) {}

  get school() {
    return this.claims.school;
  }

  /** Why the caller may not write the record (a push reaches no further than the operations). */
  refusal(record: RecordData): string | null {
    this.writeCheck ??= writeCheckFor(this.app, this.claims, storageName(this.store));
    return this.writeCheck(record);
  }

  /** The store's write, which decides the store's part of every change. */
  get write(): StoreWrite {
    this.storeWrite ??= this.app.storeWriteOf(storageName(this.store)) ?? NO_STORE_WRITE;
    return this.storeWrite;
  }

  /** A call of the store's write for one change; its touched stores join the push's notice. */
  call(): WriteCall {
    return new WriteCall(this.app, this.claims, storageName(this.store));
  }

  /** Why the store's own write refuses this write (the write its operations call too). */
  ruleRefusal(
    action: WriteAction,
    before: StoredRecord | null,
    change: RecordData | null,
  ): string | null {
    return storeWriteRefusal(this.call(), this.write, action, before, change)?.message ?? null;
  }

  /**
   * The fields after one of the store write's steps: `prepare` before its rule sees them,
   * `settle` as it keeps them once the change has passed its checks. Or the step's refusal.
   */
  stepped(
    step: 'prepare' | 'settle',
    action: 'create' | 'update',
    before: StoredRecord | null,
    fields: RecordData,
  ): { done: RecordData } | { refused: string } {
    const run = this.write[step];
    return run ? stepOf(() => run(this.call(), action, before, fields)) : { done: fields };
  }

  /** The store's write done: the push's notice names every store it touched. */
  wrote(call: WriteCall): void {
    this.app.afterPushRecordWrite();
    for (const store of call.touched) this.changedStores.add(store);
    this.changedStores.add(this.store);
  }

  mapped(tempId: string): string | null {
    const row = prepared(
      this.app.db,
      'SELECT real_id FROM id_mappings WHERE school = ? AND temp_id = ?',
    ).get(this.school, tempId) as { real_id: string } | undefined;
    return row?.real_id ?? null;
  }

  remember(tempId: string, realId: string) {
    prepared(
      this.app.db,
      'INSERT OR REPLACE INTO id_mappings (school, temp_id, real_id) VALUES (?, ?, ?)',
    ).run(this.school, tempId, realId);
  }

  /** The earlier answer to this very change, when it was accepted. */
  answered(changeId: string): Accepted | null {
    const row = prepared(
      this.app.db,
      'SELECT result FROM change_results WHERE school = ? AND change_id = ?',
    ).get(this.school, changeId) as { result: string } | undefined;
    if (!row) return null;
    const kept = JSON.parse(row.result) as Accepted;
    return { syncedId: kept.syncedId, mapping: kept.mapping };
  }

  keep(changeId: string, accepted: Accepted) {
    prepared(
      this.app.db,
      'INSERT OR REPLACE INTO change_results (school, change_id, result) VALUES (?, ?, ?)',
    ).run(this.school, changeId, JSON.stringify(accepted));
  }

  /**
   * Applies an accepted change's writes and keeps its answer in one transaction: the record,
   * its temporary-id mapping and the answer are stored together or not at all, so a resend
   * after a crash finds either all of them or none. A resend that came in while this change
   * was being prepared has already answered it: its answer stands.
   */
  commitWith(changeId: string, write: () => Outcome): Outcome {
    return this.app.db.transaction((): Outcome => {
      const before = this.answered(changeId);
      if (before) return { accepted: before };
      const outcome = write();
      if ('accepted' in outcome) this.keep(changeId, outcome.accepted);
      return outcome;
    })();
  }

  commit(changeId: string, accepted: Accepted, write: () => void): void {
    this.commitWith(changeId, () => {
      write();
      return { accepted };
    });
  }

  /** False for a second, different change under a changeId this push already used. */
  firstUseOf(changeId: string, change: Record<string, unknown>): boolean {
    const text = JSON.stringify(change);
    const earlier = this.changesSeen.get(changeId);
    if (earlier === undefined) this.changesSeen.set(changeId, text);
    return earlier === undefined || earlier === text;
  }
}

/** A change of a record that has passed the checks every change shares. */
export interface CheckedChange {
  /** The id the change's answer names. */
  key: string;
  changeId: string;
  /** The change as sent (its base version and update time). */
  sent: Record<string, unknown>;
  /** The temporary id the client made the record under, when it has one. */
  newTempId: string | null;
  /** The record's fields as sent, their references mapped to server ids. */
  fields: RecordData;
  /** The account password the change carries, kept out of the fields. */
  password: unknown;
}
