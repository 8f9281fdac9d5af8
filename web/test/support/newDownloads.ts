// The download tray is one list for the whole page, and a worker keeps the page between test
// files: an item an earlier file put there (a "plan.pdf" of its own) must never answer for
// the one a test is waiting for. This watches only what arrives after it starts.
import { subscribeDownloads, type DownloadItem } from '../../src/ui/downloads';

export function watchNewDownloads(): {
  named: (fileName: string) => DownloadItem | undefined;
  stop: () => void;
} {
  let before: Set<string> | null = null;
  let arrived: DownloadItem[] = [];
  const stop = subscribeDownloads((items) => {
    // The first call hands over the tray as it stands now.
    if (before === null) before = new Set(items.map((item) => item.id));
    else arrived = items.filter((item) => !before!.has(item.id));
  });
  return { named: (fileName) => arrived.find((item) => item.fileName === fileName), stop };
}
