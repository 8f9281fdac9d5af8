// Pictures for the cards: reduced before they are drawn or kept, asked of the image CDN at the
// reduced size, and kept on this computer so cards can be drawn offline.
import type { CardCache } from './cardCache';

export interface ReduceOptions {
  max: number;
  type: 'image/jpeg' | 'image/png';
  quality?: number;
}

export const PEOPLE_PHOTO: ReduceOptions = { max: 600, type: 'image/jpeg', quality: 0.9 };
export const BRANDING_PICTURE: ReduceOptions = { max: 500, type: 'image/png' };

/** A reducer loads an address and answers a data address, or null on any failure. */
export type ImageReducer = (address: string, options: ReduceOptions) => Promise<string | null>;

/** Only web addresses and data pictures can be drawn; anything else leaves the card without. */
export function isUsableImage(address: unknown): address is string {
  return typeof address === 'string' && /^(https?:\/\/|data:image\/)/i.test(address.trim());
}

const CDN_DELIVERY = /^(https?:\/\/res\.cloudinary\.com\/[^/]+\/image\/upload\/)(v\d+\/.+)$/i;

/** Asks the image CDN for a reduced picture; other addresses stay as they are. */
export function cdnReducedAddress(address: string, max: number): string {
  const m = CDN_DELIVERY.exec(address);
  return m ? `${m[1]}c_limit,w_${max},h_${max}/${m[2]}` : address;
}

/** The browser's reducer: the picture drawn onto a canvas of at most `max` pixels a side. */
export const canvasReducer: ImageReducer = (address, options) =>
  new Promise((resolve) => {
    const img = new Image();
    img.crossOrigin = 'anonymous';
    img.onload = () => {
      try {
        const longer = Math.max(img.naturalWidth, img.naturalHeight) || 1;
        const scale = Math.min(1, options.max / longer);
        const canvas = document.createElement('canvas');
        canvas.width = Math.max(1, Math.round(img.naturalWidth * scale));
        canvas.height = Math.max(1, Math.round(img.naturalHeight * scale));
        const ctx = canvas.getContext('2d');
        if (!ctx) return resolve(null);
        if (options.type === 'image/jpeg') {
          ctx.fillStyle = '#ffffff';
          ctx.fillRect(0, 0, canvas.width, canvas.height);
        }
        ctx.drawImage(img, 0, 0, canvas.width, canvas.height);
        resolve(canvas.toDataURL(options.type, options.quality));
      } catch {
        resolve(null);
      }
    };
    img.onerror = () => resolve(null);
    img.src = address;
  });

export interface PhotoSource {
  /** The picture for a card: the kept copy for this address, else fetched and kept. */
  get(address: unknown, options: ReduceOptions, key: string): Promise<string | null>;
  /** Fetches and keeps one picture, whatever is kept now. */
  fetch(address: string, options: ReduceOptions, key: string): Promise<string | null>;
}

export function createPhotoSource(cache: CardCache, reduce: ImageReducer = canvasReducer) {
  const pending = new Map<string, Promise<string | null>>();

  async function fetchPicture(address: string, options: ReduceOptions, key: string) {
    const reducedAddress = cdnReducedAddress(address, options.max);
    let data = await reduce(reducedAddress, options);
    if (!data && reducedAddress !== address) data = await reduce(address, options);
    if (data) await cache.saveImage(key, address, data);
    return data;
  }

  const source: PhotoSource = {
    fetch: fetchPicture,
    get(address, options, key) {
      if (!isUsableImage(address)) return Promise.resolve(null);
      const id = `${key}|${address}`;
      const held = pending.get(id);
      if (held) return held;
      const promise = (async () => {
        const kept = await cache.image(key);
        if (kept?.data && kept.url === address) return kept.data;
        return fetchPicture(address, options, key);
      })().then(
        (data) => {
          if (!data) pending.delete(id);
          return data;
        },
        () => {
          pending.delete(id);
          return null;
        },
      );
      pending.set(id, promise);
      return promise;
    },
  };
  return source;
}
