// Saves a generated file where the user points the host's save dialog. Loaded on first use,
// so pages that never save a file do not carry it.
import { writeFile } from '../../platform/files';
import { invoke } from '../../platform/host';
import { SAVE_DIALOG_CANCELLED, type DownloadItem } from './downloadTypes';

type NotificationConstructor = new (title: string, options?: { body?: string }) => unknown;

function notifyComplete(fileName: string): void {
  const NotificationObject = (globalThis as { Notification?: NotificationConstructor })
    .Notification;
  if (!NotificationObject) return;
  try {
    new NotificationObject('Download complete', { body: fileName });
  } catch (error) {
    // The file is saved; a notice that could not be shown does not make the save fail.
    console.warn('[DownloadManager] could not show the notification:', error);
  }
}

export async function saveBlobWithDialog(
  item: Pick<DownloadItem, 'blob' | 'fileName'>,
): Promise<void> {
  try {
    const path = await invoke<string | null>('plugin:dialog|save', {
      options: { defaultPath: item.fileName },
    });
    if (!path) throw new Error(SAVE_DIALOG_CANCELLED);
    const blob = item.blob ?? new Blob([]);
    await writeFile(path, new Uint8Array(await blob.arrayBuffer()));
    notifyComplete(item.fileName);
  } catch (error) {
    if (!(error instanceof Error && error.message === SAVE_DIALOG_CANCELLED)) {
      console.error('[DownloadManager] saving the file failed:', error);
    }
    throw error;
  }
}
