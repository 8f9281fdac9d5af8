// What the application accepts as a picture file: the same 2 MiB ceiling for the image field
// and for pictures pasted or dropped into rich text.

export const MAX_IMAGE_MIB = 2;

export const NO_IMAGE_TEXT = 'Select an image.';
// Each refusal says what is taken, so the user knows what to pick instead.
export const INVALID_IMAGE_TEXT =
  'Select a valid image. A picture file ending in .png, .jpg or .jpeg (in small letters) is taken.';
export const IMAGE_TOO_LARGE_TEXT = `Image is too large. A picture under ${MAX_IMAGE_MIB} MiB is taken.`;

const PICKABLE_EXTENSIONS = ['png', 'jpg', 'jpeg'];

export function isImageTooLarge(bytes: number): boolean {
  return bytes / 1_048_576 >= MAX_IMAGE_MIB;
}

/** Why a picked file cannot be used, or null when it can. The extension must be lower case. */
export function pickedImageProblem(file: File | null | undefined): string | null {
  if (!file) return NO_IMAGE_TEXT;
  const dot = file.name.lastIndexOf('.');
  const extension = dot < 0 ? '' : file.name.slice(dot + 1);
  if (!PICKABLE_EXTENSIONS.includes(extension)) return INVALID_IMAGE_TEXT;
  if (isImageTooLarge(file.size)) return IMAGE_TOO_LARGE_TEXT;
  return null;
}

export function isImageFile(file: File): boolean {
  return file.type.startsWith('image/');
}

/** The blob's bytes as a data URL, which stays meaningful after a reload and on other computers. */
export async function readAsDataUrl(blob: Blob): Promise<string> {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  let binary = '';
  const CHUNK = 0x8000;
  for (let i = 0; i < bytes.length; i += CHUNK)
    binary += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  return `data:${blob.type || 'application/octet-stream'};base64,${btoa(binary)}`;
}
