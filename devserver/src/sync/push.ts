import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { PushAnswer } from '../control.js';
import { badInput, GqlError } from '../graphql/errors.js';
import { isServerId } from '../ids.js';
import { versionOf } from '../recordWriter.js';
import { storageName } from '../storageName.js';
import type { RecordData, StoredRecord } from '../records.js';
import { prepared } from '../statements.js';
import { hashPassword } from '../auth/password.js';
import { endOtherSessions, isCurrentPassword } from '../auth/passwordChange.js';
import { initialPassword } from '../ops/staff/staffRecords.js';
import { REF_STORES, rekeyEntryRefs, withMappedRef } from './entryRefs.js';
import { rewriteReferences } from './references.js';
import { withOwner } from './ownership.js';
import { writeCheckFor, type WriteCheck } from './scope.js';
import { twinReasonOf } from './periodKeys.js';
import { requiredFieldRefusal } from '../rules/storeKeys.js';
import {
  commitCreate,
  commitRemove,
  commitUpdate,
  keyHolder,
  movedKeyRefusal,
  WriteCall,
  writeRefusal as storeWriteRefusal,
  type StoreWrite,
} from '../rules/storeWrite.js';
import type { WriteAction } from '../rules/writeRule.js';

type Kind = 'CONFLICT' | 'REJECTED' | 'DELETED' | 'DEFERRED';

export interface ConflictEntry {
  id: string;
  kind: string | null;
  reason: string | null;
  serverVersion: RecordData | null;
  clientVersion: RecordData | null;
}

interface Accepted {
  syncedId: string | null;
  mapping: { tempId: string; realId: string } | null;
}

type Outcome = { accepted: Accepted } | { conflict: ConflictEntry };

type AccountRole = NonNullable<StoreWrite['account']>;

function conflict(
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

function sameInstant(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'string' || typeof b !== 'string') return false;
  const ta = Date.parse(a);
  return !Number.isNaN(ta) && ta === Date.parse(b);
}

/** A store no table names (no client pushes it): its records are stored as sent. */
const NO_STORE_WRITE: StoreWrite = { none: 'No client pushes this store.' };

class PushContext {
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

/** Why the change's base version or base update time cannot be read, or null. */
function baseProblem(c: Record<string, unknown>): string | null {
  const version = c.baseVersion;
  if (version !== undefined && version !== null) {
    if (typeof version !== 'number' || !Number.isInteger(version) || version < 0)
      return 'The base version must be a whole number.';
  }
  const updatedAt = c.baseUpdatedAt;
  if (updatedAt !== undefined && updatedAt !== null) {
    if (typeof updatedAt !== 'string') return 'The base update time must be a date and time.';
  }
  return null;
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

/**
 * Checks one change and writes it if accepted. Answered at once, unless the change must wait
 * for an account's password hash: then a promise of its answer, written after the hash.
 *
 * Only what every change shares is decided here (its ids, temporary ids, versions and
 * conflicts, scope); the store's part (its rule, keys, the write and what follows from it) is
 * the store's write, the one its operations call.
 */
function applyChange(p: PushContext, change: unknown): Outcome | Promise<Outcome> {
  if (!change || typeof change !== 'object' || Array.isArray(change))
    return conflict('', 'REJECTED', 'A change must be an object.');
  const c = change as Record<string, unknown>;
  const tempId = typeof c.tempId === 'string' && c.tempId ? c.tempId : null;
  const given = typeof c.id === 'string' && c.id ? c.id : null;
  const key = given ?? tempId ?? '';
  const changeId = typeof c.changeId === 'string' && c.changeId ? c.changeId : null;
  if (!changeId) return conflict(key, 'REJECTED', 'The change has no changeId.');
  // The same change twice in one push answers twice alike; another change under an id
  // already used in this push would be taken for the first and lost.
  if (!p.firstUseOf(changeId, c))
    return conflict(key, 'REJECTED', 'Another change of this push has the same changeId.');

  // A resend of a change already applied (its answer was lost) answers as before, also when
  // the client has since re-keyed temporary ids inside it: applying it again would lay the
  // old values over every change accepted since.
  const before = p.answered(changeId);
  if (before) return { accepted: before };

  const operation = c.operation;
  if (operation !== 'create' && operation !== 'update' && operation !== 'delete')
    return conflict(key, 'REJECTED', `Unknown operation "${String(operation)}".`);
  const malformedBase = baseProblem(c);
  if (malformedBase) return conflict(key, 'REJECTED', malformedBase);

  let id: string | null = null;
  let newTempId: string | null = null;
  if (isServerId(given)) id = given;
  else if (tempId ?? given) {
    newTempId = (tempId ?? given) as string;
    id = p.mapped(newTempId);
  } else return conflict(key, 'REJECTED', 'The change names no record (no id and no tempId).');

  const storage = storageName(p.store);
  const write = p.write;
  const existing = id ? p.app.records.get(storage, id) : null;
  const live = existing && !existing.deleted && existing.school === p.school ? existing : null;

  if (operation === 'delete') {
    const refusal = live
      ? (write.recordRefusal?.(p.call(), live.id) ??
        p.refusal(live.data) ??
        p.ruleRefusal('delete', live, null))
      : null;
    if (refusal) return conflict(key, 'REJECTED', refusal);
    // Deleting what is missing or already deleted leaves the same end state: accepted.
    const accepted = { syncedId: live?.id ?? id, mapping: null };
    p.commit(changeId, accepted, () => {
      if (!live) return;
      const call = p.call();
      commitRemove(call, write, live);
      p.wrote(call);
    });
    return { accepted };
  }

  const data = c.data;
  if (!data || typeof data !== 'object' || Array.isArray(data))
    return conflict(key, 'REJECTED', 'The change carries no record data.');
  const refs = rewriteReferences(p.store, data as RecordData, (t) => p.mapped(t));
  if (!refs.ok)
    return conflict(
      key,
      'DEFERRED',
      `Waiting for the record ${refs.tempId} (${refs.field}) to reach the server first.`,
    );
  let fields = REF_STORES.includes(p.store)
    ? withMappedRef(refs.data, (t) => p.mapped(t))
    : { ...refs.data };
  if (typeof fields.school === 'string' && isServerId(fields.school) && fields.school !== p.school)
    return conflict(key, 'REJECTED', 'A record can only belong to your own school.');
  const password = fields.password;
  delete fields.password;
  if (password !== undefined && (typeof password !== 'string' || password.length < 6))
    return conflict(key, 'REJECTED', 'A password must be at least 6 characters.');
  const role = write.account;
  if (
    role &&
    typeof fields.email === 'string' &&
    p.app.credentials.takenByOther(role, fields.email, id)
  )
    return conflict(key, 'REJECTED', 'Another account already uses this e-mail address.');

  const create = !id;
  if (create) {
    if (write.noPushedCreate) return conflict(key, 'REJECTED', write.noPushedCreate);
    const refusal = write.recordRefusal?.(p.call(), null);
    if (refusal) return conflict(key, 'REJECTED', refusal);
    if (p.claims.role !== 'admin') fields = withOwner(storage, fields, p.claims.sub);
    const prepared = write.prepare
      ? stepOf(() => write.prepare!(p.call(), 'create', null, fields))
      : { done: fields };
    if ('refused' in prepared) return conflict(key, 'REJECTED', prepared.refused);
    fields = prepared.done;
    const notYours = p.refusal(fields) ?? p.ruleRefusal('create', null, fields);
    if (notYours) return conflict(key, 'REJECTED', notYours);
    // A record kept once under its key (a student's report of a period, a day's attendance, a
    // grade's cell) made on two computers: the server's stands until the client, shown both,
    // keeps its own by resending against the server's version.
    const twin = keyHolder(p.call(), null, fields);
    if (twin) {
      const twinRefusal = p.refusal(twin.data) ?? p.ruleRefusal('update', twin, fields);
      if (twinRefusal) return conflict(key, 'REJECTED', twinRefusal);
      if (c.baseVersion !== versionOf(twin))
        return conflict(key, 'CONFLICT', twinReasonOf(storage), twin, fields);
      const settled = settledFields(p, 'update', twin, fields);
      if ('refused' in settled) return conflict(key, 'REJECTED', settled.refused);
      const incomplete = requiredFieldRefusal(storage, 'update', twin.data, settled.done);
      if (incomplete) return conflict(key, 'REJECTED', incomplete.message);
      return p.commitWith(changeId, () => {
        const call = p.call();
        commitUpdate(call, write, twin, settled.done);
        p.wrote(call);
        if (newTempId) p.remember(newTempId, twin.id);
        const mapping = newTempId ? { tempId: newTempId, realId: twin.id } : null;
        return { accepted: { syncedId: twin.id, mapping } };
      });
    }
  } else {
    if (!live) return conflict(key, 'DELETED', 'This record was deleted on the server.');
    const refusal = write.recordRefusal?.(p.call(), live.id);
    if (refusal) return conflict(key, 'REJECTED', refusal);
    const prepared = write.prepare
      ? stepOf(() => write.prepare!(p.call(), 'update', live, fields))
      : { done: fields };
    if ('refused' in prepared) return conflict(key, 'REJECTED', prepared.refused);
    fields = prepared.done;
    const notYours =
      p.refusal(live.data) ??
      p.refusal({ ...live.data, ...fields }) ??
      p.ruleRefusal('update', live, fields);
    if (notYours) return conflict(key, 'REJECTED', notYours);
    // A record moved onto a key another record holds would be that key's second record.
    const moved = movedKeyRefusal(p.call(), live, fields);
    if (moved) return conflict(key, 'REJECTED', moved);
    const versionedUpdate = write.versionedUpdate;
    if (versionedUpdate) {
      const current = live;
      return p.commitWith(changeId, () => {
        const call = p.call();
        const outcome = versionedUpdate(call, current, fields, c.baseVersion);
        if ('refused' in outcome) return conflict(key, 'REJECTED', outcome.refused);
        p.wrote(call);
        return { accepted: { syncedId: outcome.saved.id, mapping: null } };
      });
    }
    // A numeric base version decides; without one, the base update time does; with neither,
    // the change is applied (last write wins).
    const stale =
      !write.mergesOffline &&
      (typeof c.baseVersion === 'number'
        ? c.baseVersion !== versionOf(live)
        : typeof c.baseUpdatedAt === 'string' &&
          !sameInstant(c.baseUpdatedAt, live.data.updatedAt));
    if (stale)
      return conflict(
        key,
        'CONFLICT',
        'The record changed on the server after your copy.',
        live,
        fields,
      );
  }
  const settled = settledFields(p, create ? 'create' : 'update', live, fields);
  if ('refused' in settled) return conflict(key, 'REJECTED', settled.refused);
  fields = settled.done;
  // What the store keeps must fit every computer's table, as an operation's write must: a new
  // record whole, an edit as it leaves the record.
  const incomplete = requiredFieldRefusal(
    storage,
    create ? 'create' : 'update',
    live?.data ?? null,
    fields,
  );
  if (incomplete) return conflict(key, 'REJECTED', incomplete.message);
  // Sign-in follows the record: a new password, or a changed e-mail of an existing account.
  // A new account sent without one signs in with its last name in lower case. The hash is made
  // before the writes, which then go to the database together.
  const signInPassword =
    typeof password === 'string' ? password : create ? initialPassword(fields.lastName) : null;
  const changeWrite: ChangeWrite = { key, changeId, storage, create, live, fields, newTempId };
  if (!role || signInPassword === null) return writeChange(p, changeWrite, null);
  return accountWrite(p, changeWrite, role, signInPassword, password);
}

/** The fields as the store keeps them, once the change has passed its checks. */
function settledFields(
  p: PushContext,
  action: 'create' | 'update',
  live: StoredRecord | null,
  fields: RecordData,
): { done: RecordData } | { refused: string } {
  const settle = p.write.settle;
  return settle ? stepOf(() => settle(p.call(), action, live, fields)) : { done: fields };
}

/** What a checked change writes. */
interface ChangeWrite {
  key: string;
  changeId: string;
  storage: string;
  create: boolean;
  live: StoredRecord | null;
  fields: RecordData;
  newTempId: string | null;
}

/** What an account's change does to its sign-in, worked out before the write. */
interface SignIn {
  hash: string;
  passwordChanged: boolean;
}

async function accountWrite(
  p: PushContext,
  write: ChangeWrite,
  role: AccountRole,
  signInPassword: string,
  password: unknown,
): Promise<Outcome> {
  const hash = await hashPassword(signInPassword);
  // A new password for an existing account ends that account's other sessions; the same
  // password sent again changes nothing.
  const account = write.create ? null : write.live;
  const passwordChanged =
    account !== null &&
    typeof password === 'string' &&
    typeof account.data.email === 'string' &&
    !(await isCurrentPassword(
      p.app,
      { id: account.id, role, email: account.data.email },
      password,
    ));
  return writeChange(p, write, { hash, passwordChanged });
}

function writeChange(p: PushContext, write: ChangeWrite, signIn: SignIn | null): Outcome {
  const { key, changeId, storage, create, live, fields, newTempId } = write;
  const role = p.write.account;
  return p.commitWith(changeId, () => {
    const call = p.call();
    let saved: StoredRecord;
    let mapping: Accepted['mapping'] = null;
    if (create) {
      saved = commitCreate(call, p.write, fields);
      if (newTempId) {
        p.remember(newTempId, saved.id);
        mapping = { tempId: newTempId, realId: saved.id };
        for (const store of rekeyEntryRefs(p.app, p.school, newTempId, saved.id))
          p.changedStores.add(store);
      }
    } else {
      // Making a password's hash lets other requests run: the record must still be the one
      // the change was checked against.
      const current = p.app.records.get(storage, (live as StoredRecord).id);
      if (!current || current.seq !== (live as StoredRecord).seq)
        return conflict(
          key,
          'CONFLICT',
          'The record changed on the server after your copy.',
          current,
          fields,
        );
      saved = commitUpdate(call, p.write, current, fields);
      if (newTempId) mapping = { tempId: newTempId, realId: saved.id };
    }
    p.wrote(call);
    if (role && typeof saved.data.email === 'string') {
      if (signIn) p.app.credentials.setHash(saved.id, role, saved.data.email, signIn.hash);
      else p.app.credentials.changeEmail(saved.id, saved.data.email);
      if (signIn?.passwordChanged) endOtherSessions(p.app, saved.id, p.claims);
    }
    return { accepted: { syncedId: saved.id, mapping } };
  });
}

function injected(p: PushContext, changes: unknown[], answer: PushAnswer) {
  const conflicts: ConflictEntry[] = changes.map((change) => {
    const c = (change ?? {}) as Record<string, unknown>;
    const id = String(c.id ?? c.tempId ?? '');
    const server = isServerId(id) ? p.app.records.get(storageName(p.store), id) : null;
    return {
      id,
      kind: answer.kind ?? null,
      reason: answer.reason ?? null,
      serverVersion: server?.data ?? null,
      clientVersion: null,
    };
  });
  return { success: false, syncedIds: [], conflicts, idMappings: [] };
}

/** Applies a push's changes in order and answers the `SyncResult`. */
export async function push(
  app: App,
  claims: TokenClaims,
  store: string,
  input: Record<string, unknown>,
  answer?: PushAnswer,
) {
  const changes = input.changes;
  if (!Array.isArray(changes)) throw badInput('changes must be a list.');
  const p = new PushContext(app, claims, store);
  if (answer?.successFalse) return { success: false, syncedIds: [], conflicts: [], idMappings: [] };
  if (answer) return injected(p, changes, answer);
  const syncedIds: string[] = [];
  const conflicts: ConflictEntry[] = [];
  const idMappings: { tempId: string; realId: string }[] = [];
  // The changes answered at once go to the database together, one transaction for the run
  // (each change still commits with its answer inside it, or not at all): one commit per
  // change was most of a push's cost. A change that waits for a password hash ends the run
  // and is written once its hash is made.
  const outcomes: Outcome[] = [];
  for (let next = 0; next < changes.length; ) {
    const waiting: Promise<Outcome>[] = [];
    p.app.db.transaction(() => {
      while (next < changes.length && waiting.length === 0) {
        const outcome = applyChange(p, changes[next++]);
        if (outcome instanceof Promise) waiting.push(outcome);
        else outcomes.push(outcome);
      }
    })();
    if (waiting.length) outcomes.push(await waiting[0]);
  }
  for (const outcome of outcomes) {
    if ('conflict' in outcome) conflicts.push(outcome.conflict);
    else {
      if (outcome.accepted.syncedId) syncedIds.push(outcome.accepted.syncedId);
      if (outcome.accepted.mapping) idMappings.push(outcome.accepted.mapping);
    }
  }
  const stores = [...p.changedStores];
  if (stores.some((s) => storageName(s) === 'schools')) stores.push('school', 'schools');
  app.writer.notify(claims.school, stores);
  return { success: conflicts.length === 0, syncedIds, conflicts, idMappings };
}
