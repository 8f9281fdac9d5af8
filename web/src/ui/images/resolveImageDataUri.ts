import { readAsDataUrl } from './imageFile';
import { isOfflineImageRef, offlineImages, type OfflineImageStore } from './offlineImageStore';

export interface ResolveDeps {
  store?: Pick<OfflineImageStore, 'get'>;
  fetch?: typeof fetch;
}

/**
 * A data URI of an image reference (an offline image or a web address) for documents that
 * embed their pictures, such as PDFs; null when there is nothing to show.
 */
export async function resolveImageDataUri(
  ref: string | null | undefined,
  deps: ResolveDeps = {},
): Promise<string | null> {
  if (!ref) return null;
  try {
    if (isOfflineImageRef(ref)) {
      const record = await (deps.store ?? offlineImages).get(ref);
      return record ? await readAsDataUrl(record.blob) : null;
    }
    const res = await (deps.fetch ?? globalThis.fetch)(ref);
    if (!res.ok) return null;
    return await readAsDataUrl(await res.blob());
  } catch (err) {
    console.warn('[resolveImageDataUri] failed to resolve image:', err);
    return null;
  }
}
