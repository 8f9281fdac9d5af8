// What the Sync Centre does with a change the user settles. Each returns the text the user is
// told; a failure throws and leaves the queue as it was.
import { confirmAction } from '../confirm/confirmAction';
import { payloadWithChoices, type FieldChoice } from './changeTexts';

export interface SettledChange {
  changeId: string;
  storeName: string;
  payload: unknown;
  serverCopy: unknown;
}

/** The queue operations the actions use, as the local database gives them. */
export interface ChangeQueue {
  requeueChange(
    changeId: string,
    fields?: { payload?: unknown; baseVersion?: number | null; baseUpdatedAt?: string | null },
  ): Promise<void>;
  requeueAsNewRecord(changeId: string): Promise<string | null>;
  discardFailedChange(changeId: string): Promise<void>;
  setMeta(key: string, value?: unknown): Promise<void>;
}

export interface ActionContext {
  queue: ChangeQueue;
  online: boolean;
  /** Sends the store's queue now; its failure is the engine's to report. */
  syncOne?: (store: string) => Promise<unknown>;
}

export const DISCARD_QUESTION =
  "Discard this change? It is removed from this computer's queue and the server's version is kept. This can't be undone.";

async function followUp(ctx: ActionContext, store: string) {
  if (ctx.online && ctx.syncOne) await ctx.syncOne(store).catch(() => undefined);
}

type Loose = Record<string, unknown>;
const asObject = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});

/** Null when the user said no: the dialog closes without a message. */
export async function discardChange(ctx: ActionContext, c: SettledChange): Promise<string | null> {
  const yes = await confirmAction(DISCARD_QUESTION, { confirmLabel: 'Discard change' });
  if (!yes) return null;
  await ctx.queue.discardFailedChange(c.changeId);
  // The next pull of the store is a full one, which brings the server's copy back.
  await ctx.queue.setMeta(`lastSync_${c.storeName}`, null);
  await followUp(ctx, c.storeName);
  return "Change discarded. The server's version is kept.";
}

export async function retryChange(ctx: ActionContext, c: SettledChange): Promise<string> {
  await ctx.queue.requeueChange(c.changeId);
  await followUp(ctx, c.storeName);
  return 'Trying again now.';
}

export async function restoreAsNew(ctx: ActionContext, c: SettledChange): Promise<string> {
  await ctx.queue.requeueAsNewRecord(c.changeId);
  await followUp(ctx, c.storeName);
  return 'Restored as a new record.';
}

/** Sends the user's payload again on top of the server's copy, with any fields taken from it. */
export async function keepChoices(
  ctx: ActionContext,
  c: SettledChange,
  choices: Readonly<Record<string, FieldChoice>> = {},
): Promise<string> {
  const server = asObject(c.serverCopy);
  const payload = payloadWithChoices(asObject(c.payload), server, choices);
  await ctx.queue.requeueChange(c.changeId, {
    payload,
    baseVersion: typeof server.version === 'number' ? server.version : null,
    baseUpdatedAt: typeof server.updatedAt === 'string' ? server.updatedAt : null,
  });
  await followUp(ctx, c.storeName);
  return ctx.online ? 'Sent again.' : 'Queued. It is sent when you are back online.';
}
