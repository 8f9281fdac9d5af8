// After each list load: keep on this computer the pictures the cards would need offline, and
// let go of the ones no card wants any more.
import { counted } from '@tvh/common/naming/counted';
import type { CardCache } from './cardCache';
import type { IdCard } from './cardTypes';
import {
  BRANDING_PICTURE,
  PEOPLE_PHOTO,
  isUsableImage,
  type PhotoSource,
  type ReduceOptions,
} from './photoPipeline';

export type PhotoPrefix = 'photo:' | 'staffPhoto:';

export interface BrandingAddresses {
  logo?: string | null;
  signature?: string | null;
  stamp?: string | null;
}

export interface OfflineSaveRequest {
  cache: CardCache;
  source: PhotoSource;
  cards: readonly IdCard[];
  school: string | null;
  branding: BrandingAddresses;
  prefix: PhotoPrefix;
  /** Aborted when the page goes away: no new fetch starts after that. */
  signal?: AbortSignal;
  onProgress?: (done: number, total: number) => void;
}

const WORKERS = 3;
const BRANDING_KINDS = ['logo', 'signature', 'stamp'] as const;

export const brandingKey = (kind: (typeof BRANDING_KINDS)[number], school: string | null) =>
  `${kind}:${school || 'school'}`;

interface Wanted {
  key: string;
  address: string;
  options: ReduceOptions;
}

/** Saves the wanted pictures with three fetches at a time; answers how many could not be saved. */
export async function saveOfflinePhotos(req: OfflineSaveRequest): Promise<number> {
  const { cache, source, cards, school, branding, prefix, signal } = req;
  const kept = await cache.images();
  const keptUrl = new Map(kept.map((i) => [i.key, i.url]));

  const wanted: Wanted[] = [];
  for (const kind of BRANDING_KINDS) {
    const address = branding[kind];
    if (isUsableImage(address))
      wanted.push({ key: brandingKey(kind, school), address, options: BRANDING_PICTURE });
  }
  for (const card of cards) {
    if (!card.cardText || !isUsableImage(card.image)) continue;
    wanted.push({ key: `${prefix}${card.id}`, address: card.image, options: PEOPLE_PHOTO });
  }

  const wantedKeys = new Set(wanted.map((w) => w.key));
  const ownPrefixes = [prefix, 'logo:', 'signature:', 'stamp:'];
  const unwanted = kept
    .filter((i) => !wantedKeys.has(i.key) && ownPrefixes.some((p) => i.key.startsWith(p)))
    .map((i) => i.key);
  if (unwanted.length) {
    try {
      await cache.removeImages(unwanted);
    } catch (err) {
      console.error('[cardCache] could not remove old pictures:', err);
    }
  }

  const todo = wanted.filter((w) => keptUrl.get(w.key) !== w.address);
  let next = 0;
  let done = 0;
  let failed = 0;
  const worker = async () => {
    while (next < todo.length && !signal?.aborted) {
      const item = todo[next++];
      const data = await source.fetch(item.address, item.options, item.key).catch(() => null);
      if (!data) failed += 1;
      done += 1;
      req.onProgress?.(done, todo.length);
    }
  };
  await Promise.all(Array.from({ length: Math.min(WORKERS, todo.length) }, worker));
  return failed;
}

export const offlineProgressText = (done: number, total: number) =>
  `Saving photos for offline use… ${done} of ${total}`;

/** The note after saving, or null when every picture was saved. */
export function offlineFailureText(failed: number): string | null {
  if (failed <= 0) return null;
  return `${counted(failed, 'photo')} could not be saved for offline use.`;
}
