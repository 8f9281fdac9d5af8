import { newId } from './ids.js';
import { topics, type PubSub } from './pubsub.js';
import type { RecordData, Records, StoredRecord } from './records.js';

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

/** The administrator syncs the school record as "school", the teacher as "schools": one table. */
export function storageName(store: string): string {
  return store === 'school' ? 'schools' : store;
}

/**
 * Writes records with the bookkeeping every record carries: `version` raised by one per
 * accepted change, server-clock `updatedAt`, `createdAt`, the school, and tombstones.
 */
export class RecordWriter {
  private readonly writeListeners = new Set<(saved: StoredRecord) => void>();

  constructor(
    readonly records: Records,
    private readonly pubsub: PubSub,
    private readonly nowIso: () => string = () => new Date().toISOString(),
  ) {}

  create(store: string, school: string, fields: RecordData, id: string = newId()): StoredRecord {
    const now = this.nowIso();
    const data: RecordData = { ...withoutServerFields(fields) };
    Object.assign(data, {
      id,
      school,
      version: 1,
      createdAt: now,
      updatedAt: now,
      _deleted: false,
      deletedAt: null,
    });
    return this.written(this.records.write(storageName(store), data));
  }

  update(existing: StoredRecord, patch: RecordData): StoredRecord {
    const data: RecordData = { ...existing.data, ...withoutServerFields(patch) };
    data.version = versionOf(existing) + 1;
    data.updatedAt = this.nowIso();
    return this.written(this.records.write(existing.store, data));
  }

  remove(existing: StoredRecord): StoredRecord {
    const now = this.nowIso();
    return this.written(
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
   * Called after every write made here, whichever operation made it: rules that follow a
   * record's state (an account that may no longer sign in) hold for every path that changes it.
   */
  onWrite(listener: (saved: StoredRecord) => void): () => void {
    this.writeListeners.add(listener);
    return () => this.writeListeners.delete(listener);
  }

  private written(saved: StoredRecord): StoredRecord {
    for (const listener of [...this.writeListeners]) listener(saved);
    return saved;
  }

  /** Tells the school's subscribers which stores changed. */
  notify(school: string | null, stores: string[]): void {
    if (!school || stores.length === 0) return;
    this.pubsub.publish(topics.storesChanged(school), { school, stores: [...new Set(stores)] });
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
