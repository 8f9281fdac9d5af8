// Pictures taken offline reach the server once the computer is back: each is posted to
// "/image" with its folder, every local record that holds its offline reference is written
// again with the server's link as a queued change (so the server receives the link), and only
// then does the picture leave the offline store. A failure keeps it for the next reconnect.
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import type { WriteOptions } from '../../db/writes';
import type { OfflineImageStore } from './offlineImageStore';
import { postToServer, uploadOutcome, type PostBody, type PostReply } from './postToServer';

type Json = unknown;

export interface RecordDb {
  get(store: string, id: unknown): Promise<unknown>;
  getAll(store: string): Promise<Record<string, unknown>[]>;
  put(store: string, record: Record<string, unknown>, options?: WriteOptions): Promise<unknown>;
}

/**
 * Reads of a store while its records still hold moved references. A record made offline can
 * take its server id while its picture uploads: the next read finds it under that id.
 */
export const LINK_ROUNDS = 3;

export interface OfflineUploadDeps {
  images: Pick<OfflineImageStore, 'all' | 'remove'>;
  db: RecordDb;
  /** The stores whose records may hold image references and whose changes reach the server. */
  stores: readonly string[];
  post?: (body: PostBody, path: string) => Promise<PostReply | Error>;
  log?: (message: string, detail?: unknown) => void;
}

export interface OfflineUploadResult {
  /** Offline reference → server link, for every picture that has fully moved to the server. */
  moved: Record<string, string>;
  /** References kept for the next reconnect. */
  kept: string[];
}

/** The role's stores that the server receives changes of. */
export function pushedStoresOf(role: keyof typeof STORE_OPERATIONS_BY_ROLE): string[] {
  return STORE_OPERATIONS_BY_ROLE[role].filter((o) => o.push !== null).map((o) => o.store);
}

/** The value with every offline reference replaced by its link, and which references it held. */
export function replaceImageRefs(
  value: Json,
  links: ReadonlyMap<string, string>,
  found: Set<string> = new Set(),
): { value: Json; found: Set<string> } {
  const walk = (v: Json): Json => {
    if (typeof v === 'string') {
      let out = v;
      for (const [ref, link] of links) {
        if (out.includes(ref)) {
          found.add(ref);
          out = out.split(ref).join(link);
        }
      }
      return out;
    }
    if (Array.isArray(v)) return v.map(walk);
    if (v && typeof v === 'object' && Object.getPrototypeOf(v) === Object.prototype)
      return Object.fromEntries(Object.entries(v).map(([k, x]) => [k, walk(x)]));
    return v;
  };
  return { value: walk(value), found };
}

export async function uploadOfflineImages(deps: OfflineUploadDeps): Promise<OfflineUploadResult> {
  const post = deps.post ?? ((body, path) => postToServer(body, path));
  const log = deps.log ?? ((message, detail) => console.error(message, detail));
  const pending = await deps.images.all();
  const links = new Map<string, string>();
  const kept = new Set<string>();
  for (const image of pending) {
    const outcome = uploadOutcome(
      await post({ image: image.blob, folder: image.folder }, '/image'),
    );
    if ('link' in outcome) links.set(image.key, outcome.link);
    else {
      kept.add(image.key);
      log('[offlineImages] upload failed, kept for the next reconnect:', outcome.message);
    }
  }
  if (links.size === 0) return { moved: {}, kept: [...kept] };

  for (const store of deps.stores) {
    for (const ref of await linkStore(deps, store, links, log)) kept.add(ref);
  }

  const moved: Record<string, string> = {};
  for (const [ref, link] of links) {
    if (kept.has(ref)) continue;
    await deps.images.remove(ref);
    moved[ref] = link;
  }
  return { moved, kept: [...kept] };
}

/**
 * Writes the links into every record of the store that holds a moved reference, each as it
 * stands when it is written: the sync engine may re-key a record made offline between the read
 * of the store and the write, and a write of the copy read before would bring the record back
 * under its temporary id. Answers the references still held when the rounds are over.
 */
async function linkStore(
  deps: OfflineUploadDeps,
  store: string,
  links: ReadonlyMap<string, string>,
  log: (message: string, detail?: unknown) => void,
): Promise<Set<string>> {
  let lastError: unknown = null;
  for (let round = 0; ; round++) {
    let records: Record<string, unknown>[];
    try {
      records = await deps.db.getAll(store);
    } catch (err) {
      // An unreadable store may hold a reference: keep every picture for the next try.
      log(`[offlineImages] could not read ${store}:`, err);
      return new Set(links.keys());
    }
    const holding = new Set<string>();
    // A record gone or a write refused sends the store to another read; else it is done.
    let unsettled = false;
    for (const record of records) {
      const { found } = replaceImageRefs(record, links);
      if (found.size === 0) continue;
      for (const ref of found) holding.add(ref);
      if (round === LINK_ROUNDS) continue;
      try {
        // Gone: it took its server id meanwhile, and the next round finds it there.
        const current = await deps.db.get(store, record.id);
        if (!current || typeof current !== 'object') {
          unsettled = true;
          continue;
        }
        const { value, found: now } = replaceImageRefs(current, links);
        if (now.size > 0)
          await deps.db.put(store, value as Record<string, unknown>, { queue: true });
      } catch (err) {
        unsettled = true;
        lastError = err;
      }
    }
    if (holding.size === 0 || (!unsettled && round < LINK_ROUNDS)) return new Set();
    if (round === LINK_ROUNDS) {
      log(`[offlineImages] could not write ${store}:`, lastError);
      return holding;
    }
  }
}
