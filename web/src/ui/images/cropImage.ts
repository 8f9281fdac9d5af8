// The crop dialog's output: the picture rotated about its centre onto a canvas just large
// enough to hold it, then the chosen rectangle (in pixels of that rotated canvas) copied out.
// A picture with transparent parts (a logo's clear corners) stays a PNG and keeps them; one
// that becomes a JPEG, which has no transparency, is laid on white, so nothing turns black.

export interface PixelCrop {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The part of a canvas the crop uses; a real canvas in the page, a recorder in tests. */
export interface CropCanvas {
  width: number;
  height: number;
  getContext(kind: '2d'): CanvasRenderingContext2D | null;
  toBlob(callback: (blob: Blob | null) => void, type?: string, quality?: number): void;
}

export type CanvasFactory = () => CropCanvas;

export interface SizedImage {
  readonly naturalWidth: number;
  readonly naturalHeight: number;
}

const pageCanvas: CanvasFactory = () => document.createElement('canvas');

export function rotatedSize(width: number, height: number, degrees: number) {
  const θ = (degrees * Math.PI) / 180;
  const cos = Math.abs(Math.cos(θ));
  const sin = Math.abs(Math.sin(θ));
  return {
    width: Math.round(cos * width + sin * height),
    height: Math.round(sin * width + cos * height),
  };
}

function context(canvas: CropCanvas): CanvasRenderingContext2D {
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('Canvas 2D context unavailable');
  return ctx;
}

/** The longest side the picture is looked at in to find transparent pixels. */
const PROBE_SIDE = 512;

/**
 * Whether any pixel of the picture is less than opaque. Looked at in a copy at most PROBE_SIDE
 * pixels a side: shrinking averages a clear pixel into its neighbours, so it still shows.
 */
export function hasTransparency(image: SizedImage, createCanvas: CanvasFactory = pageCanvas) {
  const scale = Math.min(1, PROBE_SIDE / Math.max(image.naturalWidth, image.naturalHeight, 1));
  const probe = createCanvas();
  probe.width = Math.max(1, Math.round(image.naturalWidth * scale));
  probe.height = Math.max(1, Math.round(image.naturalHeight * scale));
  const ctx = context(probe);
  ctx.drawImage(image as CanvasImageSource, 0, 0, probe.width, probe.height);
  const { data } = ctx.getImageData(0, 0, probe.width, probe.height);
  for (let i = 3; i < data.length; i += 4) if (data[i] < 255) return true;
  return false;
}

/**
 * The crop as a file: a PNG when the picture has transparent parts, else `opaqueType` (JPEG
 * unless asked otherwise), on white when that is a JPEG.
 */
export async function cropImage(
  image: SizedImage,
  crop: PixelCrop,
  rotation: number,
  opaqueType = 'image/jpeg',
  quality = 0.92,
  createCanvas: CanvasFactory = pageCanvas,
): Promise<Blob> {
  const outputType = hasTransparency(image, createCanvas) ? 'image/png' : opaqueType;
  const w = image.naturalWidth;
  const h = image.naturalHeight;
  const rotated = createCanvas();
  const size = rotatedSize(w, h, rotation);
  rotated.width = size.width;
  rotated.height = size.height;
  const rc = context(rotated);
  rc.translate(size.width / 2, size.height / 2);
  rc.rotate((rotation * Math.PI) / 180);
  rc.drawImage(image as CanvasImageSource, -w / 2, -h / 2);

  const out = createCanvas();
  out.width = Math.round(crop.width);
  out.height = Math.round(crop.height);
  const oc = context(out);
  // Corners a turn brings into the crop are clear too: white in a JPEG, as the picture's ground.
  if (outputType === 'image/jpeg') {
    oc.fillStyle = '#ffffff';
    oc.fillRect(0, 0, out.width, out.height);
  }
  oc.drawImage(
    rotated as unknown as CanvasImageSource,
    crop.x,
    crop.y,
    crop.width,
    crop.height,
    0,
    0,
    crop.width,
    crop.height,
  );
  return new Promise((resolve, reject) =>
    out.toBlob(
      (blob) => (blob ? resolve(blob) : reject(new Error('Canvas toBlob failed'))),
      outputType,
      outputType === 'image/png' ? undefined : quality,
    ),
  );
}

export function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('The picture could not be loaded.'));
    img.src = src;
  });
}
