// Queued payloads and server copies of encrypted stores are sealed like records, under a fresh
// data key wrapped by the key-encryption key, and opened only when sent or shown.
import { isEncryptedStore, type RecordContext } from './recordContext';
import { isSealedText, openSealedText, sealToText } from './crypto/sealedText';
import { isLockedError } from './errors';

const aad = (changeId: string) => `sync_log:${changeId}`;

export async function encodeQueued(
  ctx: RecordContext,
  store: string,
  changeId: string,
  value: unknown,
): Promise<string | null> {
  if (value === null || value === undefined) return null;
  const text = JSON.stringify(value);
  if (!isEncryptedStore(ctx, store)) return text;
  return sealToText(ctx.keys.requireKey(), ctx.keys.version, aad(changeId), text);
}

/** The parsed value; null for none or for text that does not parse or open. */
export async function decodeQueued(
  ctx: RecordContext,
  changeId: string,
  text: unknown,
): Promise<unknown> {
  if (typeof text !== 'string' || text === '') return null;
  try {
    if (isSealedText(text)) {
      const kek = await ctx.keys.awaitKey();
      return JSON.parse(await openSealedText(kek, ctx.keys.version, aad(changeId), text));
    }
    return JSON.parse(text);
  } catch (err) {
    if (isLockedError(err)) throw err;
    return null;
  }
}
