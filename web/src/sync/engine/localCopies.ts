// The local copies a pull merges the server's records against. A full pull compares the whole
// store with the server's and reads it all; a pull of changes reads only the copies of the
// records its pages bring, so a pass after a push does not open every record of the store.
import { isTempId } from '../../db/queueRules';
import { tableNameOf } from '../../db/stores';
import type { SyncDb, SyncRecord } from './types';

// Temporary records made on this computer; the others are the server's.
const LOCAL_TEMP = "id LIKE 'local\\_%' ESCAPE '\\'";

export class LocalCopies {
  /** Copies read or written during the pull; null: known to be absent. */
  private readonly known = new Map<string, SyncRecord | null>();

  private constructor(
    private readonly db: SyncDb,
    private readonly store: string,
    private readonly complete: boolean,
  ) {}

  /** Every readable record of the store, read now. */
  static async whole(db: SyncDb, store: string): Promise<LocalCopies> {
    const copies = new LocalCopies(db, store, true);
    for (const r of await db.getAll(store)) copies.known.set(String(r.id), r as SyncRecord);
    return copies;
  }

  /**
   * Copies read as the pages name them. The store is read once (a page of one) all the same,
   * so a locked database stops the pass here, as reading the whole store would.
   */
  static async onDemand(db: SyncDb, store: string): Promise<LocalCopies> {
    await db.getPage(store, 1, 0);
    return new LocalCopies(db, store, false);
  }

  /** Reads the copies of `ids` not read yet (a whole store has them all). */
  async load(ids: string[]): Promise<void> {
    if (this.complete) return;
    const missing = [...new Set(ids)].filter((id) => !this.known.has(id));
    if (missing.length === 0) return;
    for (const id of missing) this.known.set(id, null);
    for (const r of await this.db.getMany(this.store, missing)) {
      this.known.set(String(r.id), r as SyncRecord);
    }
  }

  get(id: string): SyncRecord | undefined {
    return this.known.get(id) ?? undefined;
  }

  set(id: string, record: SyncRecord): void {
    this.known.set(id, record);
  }

  delete(id: string): void {
    this.known.set(id, null);
  }

  /**
   * The copies a clean-up after the pull looks at: all of them after a full pull, else the
   * temporary records made here (the only ones a pull of changes may find orphaned).
   */
  async candidates(): Promise<Array<[string, SyncRecord]>> {
    if (!this.complete) {
      const handle = this.db._getDb();
      const rows = handle
        ? await handle.select<{ id: string }>(
            `SELECT id FROM ${tableNameOf(this.store)} WHERE ${LOCAL_TEMP}`,
          )
        : [];
      await this.load(rows.map((r) => String(r.id)).filter(isTempId));
    }
    return [...this.known].filter((e): e is [string, SyncRecord] => e[1] !== null);
  }
}
