// The page's single downloads queue.
import { createDownloadQueue } from './downloadQueue';

const queue = createDownloadQueue();

export const {
  enqueueDownload,
  subscribeDownloads,
  pauseDownload,
  resumeDownload,
  cancelDownload,
  retryDownload,
  pumpDownloadQueue,
} = queue;

export { saveBlobWithDialog } from './lazySaveBlob';
export { SAVE_DIALOG_CANCELLED } from './downloadTypes';
export type { DownloadItem, DownloadStatus, EnqueueRequest } from './downloadTypes';
