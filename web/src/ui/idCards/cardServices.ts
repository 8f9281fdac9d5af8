// The page's one card cache and photo source: one in-memory map of pictures being fetched, so
// two screens asking for the same picture share one fetch.
import { createCardCache } from './cardCache';
import { createPhotoSource } from './photoPipeline';

export const cardCache = createCardCache();
export const cardPhotos = createPhotoSource(cardCache);
