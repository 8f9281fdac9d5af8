// The records of the downloads queue and of the native copier's replies.

/** What a save dialog closed without a choice throws; the queue reads it as a cancellation. */
export const SAVE_DIALOG_CANCELLED = 'User cancelled save dialog';

export type DownloadKind = 'blob' | 'file';

export type DownloadStatus =
  | 'queued'
  | 'downloading'
  | 'paused'
  | 'completed'
  | 'cancelled'
  | 'error';

/** One enqueued file. The queue mutates it in place; listeners get fresh lists of the same items. */
export interface DownloadItem {
  id: string;
  kind: DownloadKind;
  blob: Blob | null;
  sourcePath: string | null;
  destPath: string | null;
  /** The path the native copier actually used; null until it answers. */
  finalPath: string | null;
  fileName: string;
  status: DownloadStatus;
  progress: number;
  bytesCopied: number;
  totalBytes: number;
  error: string | null;
}

export interface EnqueueRequest {
  kind?: DownloadKind;
  blob?: Blob | null;
  fileName: string;
  sourcePath?: string | null;
  destPath?: string | null;
}

/** The reply of `start_download` and `resume_download`. */
export interface DownloadOutcome {
  status?: string;
  path?: string;
  bytesCopied?: number;
  totalBytes?: number;
}

/** The payload of the native "download-progress" event. */
export interface ProgressPayload {
  downloadId: string;
  bytesCopied: number;
  totalBytes: number;
}

export type DownloadsListener = (items: DownloadItem[]) => void;
