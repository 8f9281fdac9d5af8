// A store's whole write, owned by the domain module of the store and called by every path that
// writes it: the GraphQL operation, the sync push, imports and the scheduler. Each path does its
// own reading of what it was sent (a form's input, a pushed change, a file); from there on the
// store's write decides alike: the rule, the key the record is kept under, the write itself and
// what follows from it (the records that depend on it, the notices).
//
// A push checks the rule and the key before it writes (so a refusal answers the change and the
// rest of the batch goes on), then calls `commitCreate`/`commitUpdate`/`commitRemove`; an
// operation calls `create`/`update`/`remove`, which check and commit in one step.

import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { badInput, GqlError } from '../graphql/errors.js';
import type { RecordData, StoredRecord } from '../records.js';
import { recordOfPeriod, twinReasonOf } from '../sync/periodKeys.js';
import { refOf, schoolRecord } from './references.js';
import { uniqueKeyRefusal } from './storeKeys.js';
import {
  writeAttempt,
  type NoRule,
  type Refusal,
  type WriteAction,
  type WriteRule,
} from './writeRule.js';

/** One write of one store, as a path hands it over: who writes, where, and what it touched. */
export class WriteCall {
  /** The stores this write changed, for the notice the path sends once it is done. */
  readonly touched = new Set<string>();

  constructor(
    readonly app: App,
    readonly claims: TokenClaims,
    /** The store's storage name. */
    readonly storage: string,
  ) {
    this.touched.add(storage);
  }

  get school(): string {
    return this.claims.school;
  }

  /** Sends the notice of every store the write touched. */
  notify(): void {
    this.app.writer.notify(this.school, [...this.touched]);
  }
}

/** What a store's write does beyond storing the fields it is given. */
export interface StoreWriteSteps {
  /**
   * The store's records are accounts of this role: their passwords go to the credentials, and
   * a new account sent without one signs in with its `initialPassword`.
   */
  readonly account?: {
    readonly role: 'teacher' | 'non-teaching-staff';
    readonly initialPassword: (fields: RecordData) => string;
  };
  /**
   * Why the caller may not write this record at all (a teacher writes only their own profile),
   * checked before anything else; `id` is null for a new record.
   */
  readonly recordRefusal?: (call: WriteCall, id: string | null) => string | null;
  /**
   * Fields the server sets on a pushed or imported write before its rule sees it (the owner
   * of a teacher's record, a payment's term, a note's approval state). Throws the operation's
   * error to refuse the write.
   */
  readonly prepare?: (
    call: WriteCall,
    action: 'create' | 'update',
    before: StoredRecord | null,
    fields: RecordData,
  ) => RecordData;
  /**
   * The fields as the store keeps them, once the change has passed its checks (a teacher's
   * edited note waits for approval again; a timetable's offline week is a draft save). Throws
   * the operation's error to refuse the write.
   */
  readonly settle?: (
    call: WriteCall,
    action: 'create' | 'update',
    before: StoredRecord | null,
    fields: RecordData,
  ) => RecordData;
  /** Follow-on writes after a create or an update (the record as saved and as it was). */
  readonly afterSave?: (call: WriteCall, saved: StoredRecord, before: StoredRecord | null) => void;
  /** The delete: the record and what depends on it. Without it the record alone is removed. */
  readonly remove?: (call: WriteCall, record: StoredRecord) => void;
  /**
   * The store keeps its own version rule for an update (a scheme week's save): the push hands
   * the base version to it instead of comparing versions itself. Answers the saved record or
   * the refusal's message.
   */
  readonly versionedUpdate?: (
    call: WriteCall,
    live: StoredRecord,
    fields: RecordData,
    baseVersion: unknown,
  ) => { saved: StoredRecord } | { refused: string };
  /** Offline edits are joined with the stored record, never refused as stale. */
  readonly mergesOffline?: boolean;
  /** Why a record of this store is never made by a push (it is made with another record). */
  readonly noPushedCreate?: string;
}

/** A store's write: its rule (or the reason it needs none) and the steps around it. */
export type StoreWrite = StoreWriteSteps & ({ readonly rule: WriteRule } | NoRule);

/**
 * An area's stores, each with its write: the rule alone, the reason it needs none, or the whole
 * store write (rule and steps) its domain module exports.
 */
export type PushRuleTable = Readonly<Record<string, WriteRule | StoreWrite>>;

// The composed server hands the push each store's write (app.ts composes it from the domain
// modules, which import the push: the push cannot import them).
declare module '../appTypes.js' {
  interface App {
    /** The write of a store clients may push, or null for a store no client pushes. */
    storeWriteOf(storage: string): StoreWrite | null;
  }
}

/** A store's write from its rule alone, or the store write itself. */
export const asStoreWrite = (entry: WriteRule | StoreWrite): StoreWrite =>
  typeof entry === 'function' ? { rule: entry } : entry;

/** The store's write in an area's table, or null for a store the table does not name. */
export function storeWriteIn(table: PushRuleTable, storage: string): StoreWrite | null {
  const entry = table[storage];
  return entry ? asStoreWrite(entry) : null;
}

/** The rule of a store's write, or null where it needs none. */
export const ruleOf = (write: StoreWrite): WriteRule | null =>
  'rule' in write ? write.rule : null;

/** Why the store's write refuses the attempt, or null. */
export function writeRefusal(
  call: WriteCall,
  write: StoreWrite,
  action: WriteAction,
  before: StoredRecord | null,
  change: RecordData | null,
): Refusal | null {
  const rule = ruleOf(write);
  const refusal = rule?.(writeAttempt(call.app, call.claims, call.storage, action, before, change));
  return (
    refusal ?? uniqueKeyRefusal(call.app.records, call.school, call.storage, action, before, change)
  );
}

/**
 * The live record already kept under the key the write would give the record, other than the
 * record itself (a student's report of the week, a day's attendance mark, a grade's cell).
 */
export function keyHolder(
  call: WriteCall,
  before: StoredRecord | null,
  fields: RecordData,
): StoredRecord | null {
  const after = before ? { ...before.data, ...fields, id: before.id } : fields;
  return recordOfPeriod(call.app, call.school, call.storage, after);
}

/** Why an update may not move the record onto a key another record holds, or null. */
export function movedKeyRefusal(
  call: WriteCall,
  before: StoredRecord,
  fields: RecordData,
): string | null {
  return keyHolder(call, before, fields) ? twinReasonOf(call.storage) : null;
}

export function commitCreate(call: WriteCall, write: StoreWrite, fields: RecordData) {
  const saved = call.app.writer.create(call.storage, call.school, fields);
  write.afterSave?.(call, saved, null);
  return saved;
}

export function commitUpdate(
  call: WriteCall,
  write: StoreWrite,
  before: StoredRecord,
  fields: RecordData,
) {
  const saved = call.app.writer.update(before, fields);
  write.afterSave?.(call, saved, before);
  return saved;
}

export function commitRemove(call: WriteCall, write: StoreWrite, record: StoredRecord): void {
  if (write.remove) write.remove(call, record);
  else call.app.writer.remove(record);
}

/** For an operation: throws the store write's refusal as the GraphQL error it answers. */
function enforceWrite(
  call: WriteCall,
  write: StoreWrite,
  action: WriteAction,
  before: StoredRecord | null,
  change: RecordData | null,
): void {
  const refusal = writeRefusal(call, write, action, before, change);
  if (refusal) throw new GqlError(refusal.code, refusal.message);
}

/** An operation's create: checked by the rule and the key, written with its follow-ons. */
export function createChecked(call: WriteCall, write: StoreWrite, fields: RecordData) {
  enforceWrite(call, write, 'create', null, fields);
  if (keyHolder(call, null, fields)) throw badInput(twinReasonOf(call.storage));
  return commitCreate(call, write, fields);
}

/** An operation's update: checked by the rule and the key, written with its follow-ons. */
export function updateChecked(
  call: WriteCall,
  write: StoreWrite,
  before: StoredRecord,
  fields: RecordData,
) {
  enforceWrite(call, write, 'update', before, fields);
  const moved = movedKeyRefusal(call, before, fields);
  if (moved) throw badInput(moved);
  return commitUpdate(call, write, before, fields);
}

/** An operation's delete: checked by the rule, removed with what depends on the record. */
export function removeChecked(call: WriteCall, write: StoreWrite, record: StoredRecord): void {
  enforceWrite(call, write, 'delete', record, null);
  commitRemove(call, write, record);
}

/** The ids a record keeps under `field` (a parent's list of its children). */
function idsUnder(record: StoredRecord, field: string): string[] {
  const list = record.data[field];
  return (Array.isArray(list) ? list : []).map(refOf).filter((id): id is string => id !== null);
}

/** The live record of the school a reference names, or null. */
function liveParent(call: WriteCall, store: string, ref: unknown): StoredRecord | null {
  return schoolRecord(call.app, call.school, store, ref);
}

/** Where a child is listed: the parent's store, the reference to it, the list's field. */
interface ParentList {
  store: string;
  ref: unknown;
  field: string;
}

/** Rewrites the parent's list of its children, when the parent is kept and the list changes. */
function rewriteParentList(
  call: WriteCall,
  parent: ParentList,
  rewrite: (ids: string[]) => string[] | null,
): void {
  const record = liveParent(call, parent.store, parent.ref);
  const ids = record ? rewrite(idsUnder(record, parent.field)) : null;
  if (!record || !ids) return;
  call.app.writer.update(record, { [parent.field]: ids });
  call.touched.add(parent.store);
}

/**
 * Lists a new child in its parent's `field` (a section in its class, a term in its session),
 * as the child's create operation lists it.
 */
export const listInParent = (call: WriteCall, parent: ParentList, childId: string): void =>
  rewriteParentList(call, parent, (ids) => (ids.includes(childId) ? null : [...ids, childId]));

/** Takes a removed child out of its parent's `field`. */
export const unlistFromParent = (call: WriteCall, parent: ParentList, childId: string): void =>
  rewriteParentList(call, parent, (ids) =>
    ids.includes(childId) ? ids.filter((id) => id !== childId) : null,
  );
