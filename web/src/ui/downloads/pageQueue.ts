// The page's single downloads queue (module scope: it lives as long as the page).
import { createDownloadQueue } from './downloadQueue';

export const pageQueue = createDownloadQueue();
