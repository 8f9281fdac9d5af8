// The save path of the exam records: the server first while online; a request that cannot
// reach it, or no connection at all, keeps the record here as a queued change instead.
import { graphQLErrorText, isNetworkUnreachable } from '@/ui/data/serverErrorText';
import type { NotifyKind } from '@/ui/kit';

export const OFFLINE_SAVED_TEXT = 'Saved offline — will sync when online';

export interface SaveTexts {
  /** Shown when the server refused, or the local write failed, without a message of its own. */
  failed: string;
  /** Shown when the online request could not reach the server and the record was kept here. */
  unreachable: string;
  /** The toast kind of the unreachable text. */
  unreachableKind?: NotifyKind;
}

interface Ctx {
  online: boolean;
  notify: (kind: NotifyKind, text: string) => void;
}

/**
 * Sends while online; when that cannot reach the server (or while offline) writes locally and
 * says so. The server's answer, true for a local write, or null when refused.
 */
export async function serverFirst<T>(
  ctx: Ctx,
  texts: SaveTexts,
  send: () => Promise<T>,
  keepHere: () => Promise<unknown>,
): Promise<T | true | null> {
  let kept: [NotifyKind, string] = ['info', OFFLINE_SAVED_TEXT];
  if (ctx.online) {
    try {
      return await send();
    } catch (err) {
      if (!isNetworkUnreachable(err)) {
        ctx.notify('error', graphQLErrorText(err) || texts.failed);
        return null;
      }
      kept = [texts.unreachableKind ?? 'warning', texts.unreachable];
    }
  }
  try {
    await keepHere();
  } catch (err) {
    ctx.notify('error', graphQLErrorText(err) || texts.failed);
    return null;
  }
  ctx.notify(...kept);
  return true;
}
