import { AsyncLocalStorage } from 'node:async_hooks';
import type { TokenClaims } from './auth/jwt.js';
import { newId } from './ids.js';
import { GqlError } from './graphql/errors.js';
import { topics, type PubSub } from './pubsub.js';
import { storageName } from './storageName.js';
import type { RecordData, Records, StoredRecord } from './records.js';
import { MAX_KEPT_WRITES, NoticeBatch, type StoreChange } from './sync/noticeBatch.js';

/** Fields the server owns on every record; a client's values for them are ignored. */
export const SERVER_FIELDS = [
  'id',
  '_id',
  'school',
  'version',
  'createdAt',
  'updatedAt',
  '_deleted',
  'deletedAt',
];

/** Why a write would leave a record the school's computers cannot store; null when it may. */
export type UnstorableCheck = (
  records: Records,
  school: string,
  storage: string,
  action: 'create' | 'update',
  before: StoredRecord | null,
  change: RecordData,
) => { code: string; message: string } | null;

/** The channel a write came through, when not a person's own request. */
export type WriteChannel = 'SYNC' | 'JOB' | 'WEBHOOK' | 'SYSTEM';

/** Who is writing: set per request, so every write it makes knows its author. */
export interface Acting {
  claims: TokenClaims | null;
  via?: WriteChannel | null;
  /** The reason the person gave with the change, for the ledger. */
  reason?: string | null;
  /** The ledger's name for the change, where the operation knows better than the fields. */
  action?: string;
  /** Records the change concerns besides the one written, for the ledger. */
  links?: { model: string; id: string; label: string }[];
}

/** One write as the ledger sees it: the record before (null when new) and after. */
export interface WrittenChange {
  before: StoredRecord | null;
  after: StoredRecord;
  acting: Acting;
}

/** Hears a write: the record as saved, and as it was before (null when new). */
export type WriteListener = (saved: StoredRecord, before: StoredRecord | null) => void;

/**
 * Writes records with the bookkeeping every record carries: `version` raised by one per
 * accepted change, server-clock `updatedAt`, `createdAt`, the school, and tombstones.
 */

export class RecordWriter {
  private readonly writeListeners = new Set<WriteListener>();
  private readonly actingNow = new AsyncLocalStorage<Acting>();
  private changeRecorder: ((change: WrittenChange) => void) | null = null;
  private unstorableCheck: UnstorableCheck = () => null;
  /** What each request wrote, by school and store, until it names the stores in a notice. */
  private readonly writtenBy = new WeakMap<Acting, Map<string, RecordData[] | null>>();
  /** The school's store-change notices, gathered and sent once per short window. */
  readonly notices: NoticeBatch;

  constructor(
    readonly records: Records,
    pubsub: PubSub,
    private readonly nowIso: () => string = () => new Date().toISOString(),
  ) {
    this.notices = new NoticeBatch((notice) =>
      pubsub.publish(topics.storesChanged(notice.school), notice),
    );
  }

  /**
   * The check of what a school's computers can store (their keys and required fields), given
   * by the application: the rules it reads stand above the writer, so the writer does not
   * import them.
   */
  refuseUnstorableWith(check: UnstorableCheck): void {
    this.unstorableCheck = check;
  }

  create(store: string, school: string, fields: RecordData, id: string = newId()): StoredRecord {
    const now = this.nowIso();
    const data: RecordData = { ...withoutServerFields(fields) };
    this.refuseUnstorable(storageName(store), school, 'create', null, data);
    Object.assign(data, {
      id,
      school,
      version: 1,
      createdAt: now,
      updatedAt: now,
      _deleted: false,
      deletedAt: null,
    });
    return this.written(null, this.records.write(storageName(store), data));
  }

  update(existing: StoredRecord, patch: RecordData): StoredRecord {
    const change = withoutServerFields(patch);
    if (existing.school)
      this.refuseUnstorable(existing.store, existing.school, 'update', existing, change);
    const data: RecordData = { ...existing.data, ...change };
    data.version = versionOf(existing) + 1;
    data.updatedAt = this.nowIso();
    return this.written(existing, this.records.write(existing.store, data));
  }

  remove(existing: StoredRecord): StoredRecord {
    const now = this.nowIso();
    return this.written(
      existing,
      this.records.write(existing.store, {
        ...existing.data,
        version: versionOf(existing) + 1,
        updatedAt: now,
        _deleted: true,
        deletedAt: now,
      }),
    );
  }

  /**
   * A person's write (an operation, an import) never leaves a record the school's computers
   * cannot store; a push has answered its change so before it writes, and the server's own
   * writes (its seed, its start-up repairs) are its own to keep right.
   */
  private refuseUnstorable(
    storage: string,
    school: string,
    action: 'create' | 'update',
    before: StoredRecord | null,
    change: RecordData,
  ): void {
    if (!this.acting.claims || this.acting.via === 'SYNC') return;
    const refusal = this.unstorableCheck(this.records, school, storage, action, before, change);
    if (refusal) throw new GqlError(refusal.code, refusal.message);
  }

  /**
   * Called after every write made here, whichever operation made it: rules that follow a
   * record's state (an account that may no longer sign in) hold for every path that changes it.
   */
  onWrite(listener: WriteListener): () => void {
    this.writeListeners.add(listener);
    return () => this.writeListeners.delete(listener);
  }

  /** Runs the request's work with its author known to every write it makes. */
  actAs<T>(acting: Acting, run: () => T): T {
    return this.actingNow.run(acting, run);
  }

  /** The author of the writes made now; nobody (the server itself) outside a request. */
  get acting(): Acting {
    return this.actingNow.getStore() ?? { claims: null };
  }

  /**
   * The one place that hears every write with its before and after and its author: the
   * accountability ledger, so no operation written later can forget to record itself.
   */
  recordChangesWith(recorder: (change: WrittenChange) => void): void {
    this.changeRecorder = recorder;
  }

  private written(before: StoredRecord | null, saved: StoredRecord): StoredRecord {
    this.changeRecorder?.({ before, after: saved, acting: this.acting });
    this.keepForNotice(saved);
    for (const listener of [...this.writeListeners]) listener(saved, before);
    return saved;
  }

  /** Keeps a request's write until its notice, which then goes only to computers it reaches. */
  private keepForNotice(saved: StoredRecord): void {
    const acting = this.actingNow.getStore();
    if (!acting || !saved.school) return;
    let kept = this.writtenBy.get(acting);
    if (!kept) this.writtenBy.set(acting, (kept = new Map()));
    const key = `${saved.school}\u0000${saved.store}`;
    const writes = kept.get(key);
    if (writes === null) return;
    if (writes && writes.length >= MAX_KEPT_WRITES) kept.set(key, null);
    else if (writes) writes.push(saved.data);
    else kept.set(key, [saved.data]);
  }

  /**
   * Tells the school's computers which stores changed, within a short window that joins the
   * notices of many requests into one. Each store carries the records this request wrote to it,
   * so a computer whose pull reaches none of them is not told; a store it wrote nothing to
   * (a change seen through another store) reaches every computer that pulls it.
   */
  notify(school: string | null, stores: string[]): void {
    if (!school || stores.length === 0) return;
    const acting = this.actingNow.getStore();
    const kept = acting ? this.writtenBy.get(acting) : undefined;
    const changes = new Map<string, StoreChange>();
    for (const store of stores) {
      const writes = kept?.get(`${school}\u0000${storageName(store)}`);
      changes.set(store, writes?.length ? writes : null);
    }
    for (const store of stores) kept?.delete(`${school}\u0000${storageName(store)}`);
    this.notices.add(school, changes);
  }
}

export function versionOf(record: StoredRecord): number {
  const v = record.data.version;
  return typeof v === 'number' ? v : 0;
}

export function withoutServerFields(fields: RecordData): RecordData {
  const out: RecordData = {};
  for (const [k, v] of Object.entries(fields)) if (!SERVER_FIELDS.includes(k)) out[k] = v;
  return out;
}
