// The local copies a pull merges against. A full pull reads the whole store once: it needs every
// local record at its end, to find those the server no longer lists. A pull from a cursor only
// looks up the records its pages carry, so a store of thousands of records is not read (and
// opened) again for a page of a few changes; of a record with nothing unsent it reads only the
// stamps the merge weighs (see `getForMerge`). A pass that goes on with a download the page cap
// stopped reads those stamps of the whole store at once instead.

import type { SqlHandle } from '../../db/connection';
import { tableNameOf } from '../../db/stores';
import type { SyncDb, SyncRecord } from './types';

type Reads = Pick<
  SyncDb,
  'getAll' | 'getMany' | 'getForMerge' | 'getAllForMerge' | 'requireKeyFor'
>;
type RawSql = () => Pick<SqlHandle, 'select'> | null;

const SAFE_NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

/** The first text past every text that begins with `prefix` (a non-empty prefix). */
function prefixEnd(prefix: string): string {
  return prefix.slice(0, -1) + String.fromCharCode(prefix.charCodeAt(prefix.length - 1) + 1);
}

/** Ids per lookup, so no statement grows past the bound-value limit. */
const LOOKUP_BATCH = 500;

export class LocalCopies {
  /** A record, or null where the store is known to hold none (looked up or deleted here). */
  private readonly known = new Map<string, SyncRecord | null>();

  private constructor(
    private readonly db: Reads,
    private readonly sql: RawSql,
    private readonly store: string,
    /** Every local record is in `known`: nothing needs looking up. */
    readonly complete: boolean,
  ) {}

  /** Every readable record of the store, read now. */
  static async whole(db: Reads, sql: RawSql, store: string): Promise<LocalCopies> {
    const copies = new LocalCopies(db, sql, store, true);
    for (const r of await db.getAll(store)) copies.known.set(String(r.id), r as SyncRecord);
    return copies;
  }

  /**
   * Every record of the store as the merge weighs it (see `lookUp`), read now in one go. For a
   * pass that goes on with a download the page cap stopped: its pages bring records mostly new
   * here, and a lookup per page would wait each time behind the writes of the pages before it.
   */
  static async stamped(db: Reads, sql: RawSql, store: string): Promise<LocalCopies> {
    db.requireKeyFor(store);
    const copies = new LocalCopies(db, sql, store, true);
    for (const r of await db.getAllForMerge(store)) copies.known.set(String(r.id), r as SyncRecord);
    return copies;
  }

  /**
   * Nothing read yet: records are looked up as pages name them. Fails at once, as reading the
   * whole store would, when the store cannot be opened (locked).
   */
  static onDemand(db: Reads, sql: RawSql, store: string): LocalCopies {
    db.requireKeyFor(store);
    return new LocalCopies(db, sql, store, false);
  }

  /**
   * Reads the records of `ids` not known yet, as the merge weighs them; those the store lacks
   * are known as absent.
   */
  lookUp(ids: Iterable<string>): Promise<void> {
    return this.read(ids, (batch) => this.db.getForMerge(this.store, batch));
  }

  private async read(
    ids: Iterable<string>,
    reader: (batch: string[]) => Promise<Array<Record<string, unknown>>>,
  ): Promise<void> {
    if (this.complete) return;
    const wanted = [...new Set(ids)].filter((id) => !this.known.has(id));
    for (let start = 0; start < wanted.length; start += LOOKUP_BATCH) {
      const batch = wanted.slice(start, start + LOOKUP_BATCH);
      const found = await reader(batch);
      for (const id of batch) this.known.set(id, null);
      for (const r of found) this.known.set(String(r.id), r as SyncRecord);
    }
  }

  /** The local record, if the store holds one (as far as looked up). */
  get(id: string): SyncRecord | undefined {
    return this.known.get(id) ?? undefined;
  }

  /**
   * Notes the server copy a pull writes over the record: only the stamps a later page's merge
   * weighs are kept (the copy lands clean), so a pull of many pages does not hold every record
   * it brought until its end.
   */
  setServerCopy(id: string, record: SyncRecord): void {
    const stamps: SyncRecord = { id, updatedAt: record.updatedAt, isDirty: false };
    if (record.version !== undefined) stamps.version = record.version;
    this.known.set(id, stamps);
  }

  delete(id: string): void {
    if (this.complete) this.known.delete(id);
    else this.known.set(id, null);
  }

  /**
   * The local records whose ids begin with `prefix`: only their ids are read from the table, and
   * only those records are opened. Without the table at hand, the whole store is read.
   */
  async withIdPrefix(prefix: string): Promise<Array<[string, SyncRecord]>> {
    if (!this.complete) {
      const table = tableNameOf(this.store);
      const handle = SAFE_NAME.test(table) ? this.sql() : null;
      if (handle) {
        // A range over the key rather than a test of each id: the key's index finds the few
        // records made here without reading every row of a large store on every pull.
        const rows = await handle.select<{ id: unknown }>(
          `SELECT id FROM ${table} WHERE id >= ? AND id < ?`,
          [prefix, prefixEnd(prefix)],
        );
        // Read whole: a record that cannot be opened is no record here, as it is for a full pull.
        await this.read(
          rows.map((r) => String(r.id)),
          (batch) => this.db.getMany(this.store, batch),
        );
      } else {
        for (const r of await this.db.getAll(this.store)) {
          const id = String(r.id);
          if (id.startsWith(prefix) && !this.known.has(id)) this.known.set(id, r as SyncRecord);
        }
      }
    }
    return [...this.records()].filter(([id]) => id.startsWith(prefix));
  }

  /** The records known to be held locally. */
  *records(): IterableIterator<[string, SyncRecord]> {
    for (const [id, record] of this.known) if (record) yield [id, record];
  }
}
