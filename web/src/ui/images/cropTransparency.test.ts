// The crop of real pictures on a real canvas. The fixtures were made with ImageMagick:
//   convert -size 24x24 xc:none -fill '#1e88e5' -draw 'circle 12,12 12,2' PNG32:transparent-logo.png
//   convert -size 24x24 xc:'#1e88e5' -quality 90 opaque-photo.jpg
import { readFileSync } from 'node:fs';
import { createCanvas, loadImage } from '@napi-rs/canvas';
import { describe, expect, it } from 'vitest';
import { cropImage, hasTransparency, type CropCanvas } from './cropImage';

const fixture = (name: string) => readFileSync(new URL(`./fixtures/${name}`, import.meta.url));

/** A canvas of the native library, answering the browser's toBlob. */
const nativeCanvas = (): CropCanvas => {
  const canvas = createCanvas(1, 1);
  return Object.assign(canvas, {
    toBlob(done: (blob: Blob | null) => void, type = 'image/png', quality?: number) {
      const encoded =
        type === 'image/jpeg'
          ? canvas.encode('jpeg', Math.round((quality ?? 0.92) * 100))
          : canvas.encode('png');
      void encoded.then((bytes) => done(new Blob([new Uint8Array(bytes)], { type })));
    },
  }) as unknown as CropCanvas;
};

/** The red, green, blue and alpha of one pixel of an encoded picture. */
async function pixel(blob: Blob, x: number, y: number): Promise<number[]> {
  const image = await loadImage(Buffer.from(await blob.arrayBuffer()));
  const canvas = createCanvas(image.width, image.height);
  const ctx = canvas.getContext('2d');
  ctx.drawImage(image, 0, 0);
  return [...ctx.getImageData(x, y, 1, 1).data];
}

const magic = async (blob: Blob) => [...new Uint8Array(await blob.arrayBuffer()).subarray(0, 3)];
const PNG = [0x89, 0x50, 0x4e];
const JPEG = [0xff, 0xd8, 0xff];
const whole = { x: 0, y: 0, width: 24, height: 24 };

describe('cropping a picture', () => {
  it('finds the clear corners of a logo and none in a photo', async () => {
    expect(hasTransparency(await loadImage(fixture('transparent-logo.png')), nativeCanvas)).toBe(
      true,
    );
    expect(hasTransparency(await loadImage(fixture('opaque-photo.jpg')), nativeCanvas)).toBe(false);
  });

  it('keeps a transparent logo a PNG, its corners clear', async () => {
    const logo = await loadImage(fixture('transparent-logo.png'));
    const blob = await cropImage(logo, whole, 0, 'image/jpeg', 0.92, nativeCanvas);
    expect(blob.type).toBe('image/png');
    expect(await magic(blob)).toEqual(PNG);
    expect((await pixel(blob, 0, 0))[3]).toBe(0);
    const source = new Blob([new Uint8Array(fixture('transparent-logo.png'))]);
    expect(await pixel(blob, 12, 12)).toEqual(await pixel(source, 12, 12));
    expect((await pixel(blob, 12, 12))[3]).toBe(255);
  });

  it('lays a photo turned into its corners on white, as a JPEG', async () => {
    const photo = await loadImage(fixture('opaque-photo.jpg'));
    // Turned by 45°, the photo leaves the corners of its 34 × 34 canvas empty.
    const turned = { x: 0, y: 0, width: 34, height: 34 };
    const blob = await cropImage(photo, turned, 45, 'image/jpeg', 0.92, nativeCanvas);
    expect(blob.type).toBe('image/jpeg');
    expect(await magic(blob)).toEqual(JPEG);
    const [r, g, b, a] = await pixel(blob, 1, 1);
    expect(Math.min(r, g, b)).toBeGreaterThan(240);
    expect(a).toBe(255);
  });
});
