// Queued payloads and server copies of encrypted stores are sealed like records, under a fresh
// data key wrapped by the key-encryption key, and opened only when sent or shown.
import { isEncryptedStore, type DbContext } from './context';
import { isSealedText, openSealedText, sealToText } from './crypto/sealedText';
import { isLockedError } from './errors';

const aad = (changeId: string) => `sync_log:${changeId}`;

export async function encodeQueued(
  ctx: DbContext,
  store: string,
  changeId: string,
  value: unknown,
): Promise<string | null> {
  if (value === null || value === undefined) return null;
  const text = JSON.stringify(value);
  if (!isEncryptedStore(ctx, store)) return text;
  return sealToText(ctx.keys.requireKey(), ctx.keys.version, aad(changeId), text);
}

/**
 * The parsed value; null for none or for text that does not parse or open. A caller `held`
 * holding the exclusive lock uses the key held now (see `decryptRow`).
 */
export async function decodeQueued(
  ctx: DbContext,
  changeId: string,
  text: unknown,
  held = false,
): Promise<unknown> {
  if (typeof text !== 'string' || text === '') return null;
  try {
    if (isSealedText(text)) {
      const kek = held ? ctx.keys.requireKey() : await ctx.keys.awaitKey();
      return JSON.parse(await openSealedText(kek, ctx.keys.version, aad(changeId), text));
    }
    return JSON.parse(text);
  } catch (err) {
    if (isLockedError(err)) throw err;
    return null;
  }
}
