// Every file that leaves the application goes through this queue and its tray.
import { pageQueue } from './pageQueue';

export const {
  enqueueDownload,
  whenDownloadSettles,
  subscribeDownloads,
  pauseDownload,
  resumeDownload,
  cancelDownload,
  retryDownload,
  pumpDownloadQueue,
} = pageQueue;

export { saveBlobWithDialog } from './lazySaveBlob';
export { DownloadCenter } from './DownloadCenter';
export { SAVE_DIALOG_CANCELLED } from './downloadTypes';
export type { DownloadItem, DownloadStatus, EnqueueRequest } from './downloadTypes';
