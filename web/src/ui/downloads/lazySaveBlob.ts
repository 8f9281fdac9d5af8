// The save-dialog path is its own script chunk, fetched the first time a file is saved.
import type { DownloadItem } from './downloadTypes';

export async function saveBlobWithDialog(
  item: Pick<DownloadItem, 'blob' | 'fileName'>,
): Promise<void> {
  const chunk = await import('./saveBlobWithDialog');
  return chunk.saveBlobWithDialog(item);
}
