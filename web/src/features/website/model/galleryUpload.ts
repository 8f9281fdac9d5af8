// Photos added to an album: only as many as still fit, uploaded one after another.

export const MAX_PHOTOS = 100;

export interface PhotoUploadSteps {
  upload: (file: File) => Promise<string>;
  /** How many files are still to go, before each upload and 0 at the end. */
  onLeft: (left: number) => void;
  onFailed: (message: string) => void;
}

/** The links of the files that uploaded, in order; a failed file is reported and skipped. */
export async function uploadPhotos(
  files: readonly File[],
  photosNow: number,
  steps: PhotoUploadSteps,
): Promise<string[]> {
  const taken = files.slice(0, Math.max(0, MAX_PHOTOS - photosNow));
  const links: string[] = [];
  for (const [i, file] of taken.entries()) {
    steps.onLeft(taken.length - i);
    try {
      links.push(await steps.upload(file));
    } catch (err) {
      steps.onFailed((err as Error).message);
    }
  }
  steps.onLeft(0);
  return links;
}
