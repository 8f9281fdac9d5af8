// What the tray says about the queue.
import { counted } from '@tvh/common/naming/counted';
import type { DownloadItem, DownloadStatus } from './downloadTypes';

export const STATUS_LABELS: Record<DownloadStatus, string> = {
  queued: 'Queued',
  downloading: 'Downloading…',
  paused: 'Paused',
  completed: 'Completed',
  cancelled: 'Cancelled',
  error: 'Failed',
};

const downloads = (n: number) => counted(n, 'download');

/** "2 downloads · 50%" while any item runs or waits (average over every listed item). */
export function trayHeader(items: readonly DownloadItem[]): string {
  const active = items.filter((i) => i.status === 'downloading' || i.status === 'queued').length;
  if (active === 0) return downloads(items.length);
  const average = items.reduce((sum, item) => sum + item.progress, 0) / items.length;
  return `${downloads(active)} · ${Math.round(average)}%`;
}
