// Pictures taken while offline wait in the browser's IndexedDB under an offline image reference
// ("local_img_" and a random UUID) until they can be uploaded. The database is opened for each
// operation and closed after it, so no connection outlives a page that went away.
import { openDB, type DBSchema, type IDBPDatabase } from 'idb';

export const OFFLINE_IMAGE_DB = 'tarven_offline_images';
export const OFFLINE_IMAGE_PREFIX = 'local_img_';
const STORE = 'images';

export interface OfflineImage {
  key: string;
  blob: Blob;
  folder: string;
  createdAt: number;
}

interface OfflineImageSchema extends DBSchema {
  images: { key: string; value: OfflineImage };
}

export interface OfflineImageStoreOptions {
  now?: () => number;
  randomUUID?: () => string;
}

export function isOfflineImageRef(value: unknown): value is string {
  return typeof value === 'string' && value.startsWith(OFFLINE_IMAGE_PREFIX);
}

export class OfflineImageStore {
  readonly #now: () => number;
  readonly #uuid: () => string;

  constructor(options: OfflineImageStoreOptions = {}) {
    this.#now = options.now ?? Date.now;
    this.#uuid = options.randomUUID ?? (() => globalThis.crypto.randomUUID());
  }

  async #use<T>(work: (db: IDBPDatabase<OfflineImageSchema>) => Promise<T>): Promise<T> {
    const db = await openDB<OfflineImageSchema>(OFFLINE_IMAGE_DB, 1, {
      upgrade(upgrading) {
        if (!upgrading.objectStoreNames.contains(STORE))
          upgrading.createObjectStore(STORE, { keyPath: 'key' });
      },
    });
    try {
      return await work(db);
    } finally {
      db.close();
    }
  }

  /** Keeps the picture and returns its new offline image reference. */
  async store(blob: Blob, folder = 'general'): Promise<string> {
    const key = `${OFFLINE_IMAGE_PREFIX}${this.#uuid()}`;
    await this.#use((db) => db.put(STORE, { key, blob, folder, createdAt: this.#now() }));
    return key;
  }

  /** The stored record, or undefined when the text is not a reference or nothing has that key. */
  async get(ref: string): Promise<OfflineImage | undefined> {
    if (!isOfflineImageRef(ref)) return undefined;
    return this.#use((db) => db.get(STORE, ref));
  }

  /** An object URL of the stored picture (the caller releases it), or undefined. */
  async lookUp(ref: string): Promise<string | undefined> {
    const record = await this.get(ref);
    return record ? URL.createObjectURL(record.blob) : undefined;
  }

  async all(): Promise<OfflineImage[]> {
    return this.#use((db) => db.getAll(STORE));
  }

  /** Forgets a picture once the server holds it and every record points at the server's link. */
  async remove(ref: string): Promise<void> {
    await this.#use((db) => db.delete(STORE, ref));
  }
}

/** The page's offline image store. */
export const offlineImages = new OfflineImageStore();
