// The card cache: the last card lists, the school's card settings and the reduced pictures,
// kept on this computer so previews and downloads work without a connection. Rows are written
// clean: the cache never goes to the server.
import { DB, type Db } from '../../db';
import type { IdCard } from './cardTypes';
import { normaliseCardSettings, type IdCardSettings } from './cardSettings';

const STORE = 'id_card_cache';

export type CacheDb = Pick<Db, 'get' | 'put' | 'getPage' | 'storeFilter' | 'removeMany'>;

/** More pictures than any school's cards need. */
const ALL_IMAGES = 100_000;

export type ListKind = 'cards' | 'staffCards';

export interface CachedList {
  cards: IdCard[];
  savedAt: string;
}

export interface CachedImage {
  id: string;
  key: string;
  url: string | null;
  data: string | null;
}

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

async function write(db: CacheDb, kind: string, key: string, data: unknown, url?: string) {
  try {
    await db.put(STORE, { id: `${kind}:${key}`, kind, url: url ?? null, data } as never, {
      queue: false,
    });
  } catch (err) {
    console.error(`[cardCache] could not save ${kind}:`, messageOf(err));
  }
}

async function read(db: CacheDb, kind: string, key: string): Promise<unknown> {
  try {
    const row = (await db.get(STORE, `${kind}:${key}`)) as { data?: unknown } | null;
    return row?.data ?? null;
  } catch {
    return null;
  }
}

export function createCardCache(db: CacheDb = DB) {
  return {
    saveList(kind: ListKind, school: string, cards: IdCard[], now = new Date()) {
      return write(db, kind, school, { cards, savedAt: now.toISOString() });
    },
    async readList(kind: ListKind, school: string): Promise<CachedList | null> {
      const data = (await read(db, kind, school)) as Partial<CachedList> | null;
      if (!data || !Array.isArray(data.cards)) return null;
      return { cards: data.cards, savedAt: String(data.savedAt ?? '') };
    },
    saveSettings(school: string, settings: IdCardSettings) {
      return write(db, 'settings', school, normaliseCardSettings(settings));
    },
    async readSettings(school: string): Promise<IdCardSettings | null> {
      const data = await read(db, 'settings', school);
      return data ? normaliseCardSettings(data) : null;
    },
    saveImage(key: string, url: string, data: string) {
      return write(db, 'image', key, data, url);
    },
    async images(): Promise<CachedImage[]> {
      const filter = await db.storeFilter(STORE, { kind: 'image' });
      const page = await db.getPage(STORE, ALL_IMAGES, 0, filter);
      const rows = page.items as unknown as {
        id: string;
        url?: string | null;
        data?: unknown;
      }[];
      return (rows ?? []).map((r) => ({
        id: r.id,
        key: r.id.slice('image:'.length),
        url: r.url ?? null,
        data: typeof r.data === 'string' ? r.data : null,
      }));
    },
    async image(key: string): Promise<CachedImage | null> {
      try {
        const row = (await db.get(STORE, `image:${key}`)) as {
          url?: string | null;
          data?: unknown;
        } | null;
        if (!row) return null;
        return {
          id: `image:${key}`,
          key,
          url: row.url ?? null,
          data: typeof row.data === 'string' ? row.data : null,
        };
      } catch {
        return null;
      }
    },
    removeImages(keys: string[]) {
      return db.removeMany(
        STORE,
        keys.map((k) => `image:${k}`),
      );
    },
  };
}

export type CardCache = ReturnType<typeof createCardCache>;
