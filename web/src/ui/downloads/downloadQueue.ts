// The one queue every file leaving the application goes through. Blob saves run one at a
// time (so only one save dialog is ever open); copies of local files run up to three at once
// on the native copier, which reports progress through "download-progress".
import { browserTimers, type Timers } from '../../sync/timers';
import {
  invoke as hostInvoke,
  isInHost,
  listen as hostListen,
  type InvokeArgs,
  type UnlistenFn,
} from '../../platform/host';
import { failureText } from '../failureText';
import { browserDownload } from './browserDownload';
import {
  SAVE_DIALOG_CANCELLED,
  type DownloadItem,
  type DownloadKind,
  type DownloadOutcome,
  type DownloadStatus,
  type DownloadsListener,
  type EnqueueRequest,
  type ProgressPayload,
} from './downloadTypes';
import { saveBlobWithDialog } from './lazySaveBlob';

export const AUTO_REMOVE_MS = 8000;
export const KIND_LIMITS: Record<DownloadKind, number> = { blob: 1, file: 3 };
const KIND_ORDER: DownloadKind[] = ['blob', 'file'];

export interface DownloadQueueEnv {
  invoke<T>(cmd: string, args?: InvokeArgs): Promise<T>;
  listen<T>(event: string, handler: (event: { payload: T }) => void): Promise<UnlistenFn>;
  inHost(): boolean;
  saveBlob(item: DownloadItem): Promise<void>;
  browserSave(item: DownloadItem): void;
  timers: Timers;
  newId(): string;
}

export const defaultQueueEnv: DownloadQueueEnv = {
  invoke: (cmd, args) => hostInvoke(cmd, args),
  listen: (event, handler) => hostListen(event, handler),
  inHost: isInHost,
  saveBlob: saveBlobWithDialog,
  browserSave: (item) => browserDownload(item.blob ?? new Blob([]), item.fileName),
  timers: browserTimers,
  newId: () => crypto.randomUUID(),
};

type SettledStatus = Extract<DownloadStatus, 'completed' | 'cancelled' | 'error'>;
const isSettled = (status: DownloadStatus): status is SettledStatus =>
  status === 'completed' || status === 'cancelled' || status === 'error';

function percent(bytesCopied: number, totalBytes: number): number {
  return Math.round((bytesCopied / totalBytes) * 100);
}

export function createDownloadQueue(overrides: Partial<DownloadQueueEnv> = {}) {
  const env: DownloadQueueEnv = { ...defaultQueueEnv, ...overrides };
  let items: DownloadItem[] = [];
  let waiting: string[] = [];
  const running: Record<DownloadKind, number> = { blob: 0, file: 0 };
  const listeners = new Set<DownloadsListener>();
  let progressAttached = false;
  /** Callers waiting for an item to end, by id: a page says "downloaded" only once it is. */
  const waiters = new Map<string, Array<(status: SettledStatus) => void>>();

  const find = (id: string) => items.find((item) => item.id === id);

  function notify(): void {
    for (const listener of listeners) listener(items.slice());
  }

  function onProgress(payload: ProgressPayload): void {
    const item = payload && find(payload.downloadId);
    if (!item) return;
    item.bytesCopied = payload.bytesCopied;
    item.totalBytes = payload.totalBytes;
    item.progress = payload.totalBytes > 0 ? percent(payload.bytesCopied, payload.totalBytes) : 0;
    notify();
  }

  function attachProgressListener(): void {
    if (progressAttached) return;
    // Marked before the attempt: a host that refused once is not asked again.
    progressAttached = true;
    env
      .listen<ProgressPayload>('download-progress', (event) => onProgress(event.payload))
      .catch((error) =>
        console.error('[DownloadManager] could not attach progress listener:', error),
      );
  }

  function applyOutcome(item: DownloadItem, outcome: DownloadOutcome | null | undefined): void {
    const answer = outcome ?? {};
    item.status = (answer.status as DownloadItem['status']) ?? 'error';
    if (answer.path !== undefined && answer.path !== null) item.finalPath = answer.path;
    if (typeof answer.bytesCopied === 'number') item.bytesCopied = answer.bytesCopied;
    if (typeof answer.totalBytes === 'number') item.totalBytes = answer.totalBytes;
    if (item.status === 'completed') item.progress = 100;
    else if (item.totalBytes > 0) item.progress = percent(item.bytesCopied, item.totalBytes);
  }

  function scheduleAutoRemoval(item: DownloadItem): void {
    if (item.status !== 'completed' && item.status !== 'cancelled') return;
    env.timers.setTimeout(() => {
      if (!items.includes(item)) return;
      items = items.filter((other) => other !== item);
      notify();
    }, AUTO_REMOVE_MS);
  }

  function tellWaiters(item: DownloadItem): void {
    if (!isSettled(item.status)) return;
    const waiting = waiters.get(item.id);
    waiters.delete(item.id);
    for (const resolve of waiting ?? []) resolve(item.status);
  }

  function settle(item: DownloadItem): void {
    running[item.kind] -= 1;
    notify();
    tellWaiters(item);
    scheduleAutoRemoval(item);
    pump();
  }

  async function run(id: string): Promise<void> {
    const item = find(id);
    if (!item) return;
    running[item.kind] += 1;
    item.status = 'downloading';
    item.error = null;
    notify();
    try {
      if (item.kind === 'blob') {
        if (env.inHost()) await env.saveBlob(item);
        else env.browserSave(item);
        item.progress = 100;
        item.status = 'completed';
      } else {
        const outcome = await env.invoke<DownloadOutcome>('start_download', {
          downloadId: id,
          sourcePath: item.sourcePath,
          destPath: item.destPath,
        });
        applyOutcome(item, outcome);
      }
    } catch (error) {
      const message = failureText(error, 'Download failed.');
      if (message === SAVE_DIALOG_CANCELLED) {
        item.status = 'cancelled';
      } else {
        console.error('[DownloadManager] download failed:', error);
        item.status = 'error';
        item.error = message;
      }
    } finally {
      settle(item);
    }
  }

  function pump(): void {
    for (const kind of KIND_ORDER) {
      while (running[kind] < KIND_LIMITS[kind]) {
        const index = waiting.findIndex((id) => find(id)?.kind === kind);
        if (index < 0) break;
        const [id] = waiting.splice(index, 1);
        void run(id);
      }
    }
  }

  function enqueue(request: EnqueueRequest): string {
    const item: DownloadItem = {
      id: env.newId(),
      kind: request.kind ?? 'blob',
      blob: request.blob ?? null,
      sourcePath: request.sourcePath ?? null,
      destPath: request.destPath ?? null,
      finalPath: null,
      fileName: request.fileName,
      status: 'queued',
      progress: 0,
      bytesCopied: 0,
      totalBytes: 0,
      error: null,
    };
    items.push(item);
    waiting.push(item.id);
    notify();
    if (item.kind === 'file') attachProgressListener();
    pump();
    return item.id;
  }

  function subscribe(listener: DownloadsListener): () => void {
    listeners.add(listener);
    listener(items.slice());
    return () => {
      listeners.delete(listener);
    };
  }

  async function pause(id: string): Promise<void> {
    const item = find(id);
    if (!item || item.kind !== 'file') return;
    try {
      await env.invoke('pause_download', { downloadId: id });
      item.status = 'paused';
      notify();
    } catch (error) {
      console.error('[DownloadManager] pause failed:', error);
    }
  }

  async function resume(id: string): Promise<void> {
    const item = find(id);
    if (!item || item.kind !== 'file') return;
    // No limit check here: the native copier refuses a fifth running copy by itself.
    running.file += 1;
    item.status = 'downloading';
    item.error = null;
    notify();
    try {
      applyOutcome(item, await env.invoke<DownloadOutcome>('resume_download', { downloadId: id }));
    } catch (error) {
      console.error('[DownloadManager] resume failed:', error);
      item.status = 'error';
      item.error = failureText(error, 'Resume failed.');
    } finally {
      settle(item);
    }
  }

  function cancel(id: string): void {
    const item = find(id);
    if (!item) return;
    // A save dialog that is open cannot be taken back.
    if (item.kind === 'blob' && item.status === 'downloading') return;
    waiting = waiting.filter((other) => other !== id);
    item.status = 'cancelled';
    notify();
    tellWaiters(item);
    scheduleAutoRemoval(item);
    if (item.kind === 'file') {
      env
        .invoke('cancel_download', { downloadId: id })
        .catch((error) => console.error('[DownloadManager] cancel failed:', error));
    }
  }

  function retry(id: string): void {
    const item = find(id);
    if (!item || item.status !== 'error') return;
    // The id is kept, so the native copier continues its stored copy from the part file.
    item.status = 'queued';
    item.error = null;
    waiting.push(id);
    notify();
    pump();
  }

  /**
   * How the item ended: saved, cancelled (a save dialog closed without a choice) or failed (the
   * tray shows why). A paused copy is not ended; an unknown id counts as cancelled.
   */
  function whenSettled(id: string): Promise<SettledStatus> {
    const item = find(id);
    if (!item) return Promise.resolve('cancelled');
    if (isSettled(item.status)) return Promise.resolve(item.status);
    return new Promise((resolve) => {
      waiters.set(id, [...(waiters.get(id) ?? []), resolve]);
    });
  }

  return {
    enqueueDownload: enqueue,
    whenDownloadSettles: whenSettled,
    subscribeDownloads: subscribe,
    pauseDownload: pause,
    resumeDownload: resume,
    cancelDownload: cancel,
    retryDownload: retry,
    pumpDownloadQueue: pump,
  };
}

export type DownloadQueue = ReturnType<typeof createDownloadQueue>;
