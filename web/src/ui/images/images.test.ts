// @vitest-environment page
import 'fake-indexeddb/auto';
import { openDB } from 'idb';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { cropImage, rotatedSize, type CropCanvas } from './cropImage';
import { pickedImageProblem } from './imageFile';
import { postToServer } from './postToServer';
import { OFFLINE_IMAGE_DB, OfflineImageStore } from './offlineImageStore';
import { resolveImageDataUri } from './resolveImageDataUri';

beforeAll(useNodeFetchGlobals);
afterEach(() => vi.restoreAllMocks());

const fileOf = (name: string, bytes: number) => new File([new Uint8Array(bytes)], name);

describe('picked image check', () => {
  it.each([
    [null, 0, 'Select an image.'],
    [
      'logo.gif',
      10,
      'Select a valid image. A picture file ending in .png, .jpg or .jpeg (in small letters) is taken.',
    ],
    [
      'photo.JPG',
      10,
      'Select a valid image. A picture file ending in .png, .jpg or .jpeg (in small letters) is taken.',
    ],
    [
      'noextension',
      10,
      'Select a valid image. A picture file ending in .png, .jpg or .jpeg (in small letters) is taken.',
    ],
    ['big.png', 3 * 1024 * 1024, 'Image is too large. A picture under 2 MiB is taken.'],
    ['edge.jpg', 2_097_152, 'Image is too large. A picture under 2 MiB is taken.'],
    ['ok.jpeg', 2_097_151, null],
    ['a.b.png', 1, null],
  ])('%s of %i bytes → %s', (name, bytes, problem) => {
    expect(pickedImageProblem(name === null ? null : fileOf(name, bytes))).toBe(problem);
  });
});

describe('offline image store', () => {
  it('keeps a picture under a new reference with its folder and time, across openings', async () => {
    const store = new OfflineImageStore({ now: () => 1_700_000_000_123 });
    const ref = await store.store(new Blob(['png-bytes'], { type: 'image/png' }), 'events');
    expect(ref).toMatch(
      /^local_img_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    const db = await openDB(OFFLINE_IMAGE_DB, 1);
    const raw = await db.get('images', ref);
    db.close();
    expect(raw).toMatchObject({ key: ref, folder: 'events', createdAt: 1_700_000_000_123 });

    const again = new OfflineImageStore();
    const record = await again.get(ref);
    expect(record?.folder).toBe('events');
    expect(await resolveImageDataUri(ref, { store: again })).toBe(
      `data:image/png;base64,${btoa('png-bytes')}`,
    );
    await again.remove(ref);
    expect(await again.get(ref)).toBeUndefined();
  });

  it('stores in the general folder by default and looks up nothing for other texts', async () => {
    const store = new OfflineImageStore();
    const ref = await store.store(new Blob(['x']));
    expect((await store.get(ref))?.folder).toBe('general');
    expect(await store.lookUp('https://x.test/a.png')).toBeUndefined();
    expect(await store.lookUp('local_img_00000000-0000-4000-8000-000000000000')).toBeUndefined();
  });
});

describe('resolveImageDataUri', () => {
  it('gives null for nothing and for a missing offline picture', async () => {
    expect(await resolveImageDataUri('')).toBeNull();
    expect(await resolveImageDataUri(null)).toBeNull();
    expect(
      await resolveImageDataUri('local_img_6f1c2e4a-3b5d-4c7e-9f01-23456789abcd', {
        store: new OfflineImageStore(),
      }),
    ).toBeNull();
  });

  it('reads a web address into a data URI, and gives null on a refusal or a failure', async () => {
    const fetchOk = vi.fn(async () => new Response(new Blob(['abc'], { type: 'image/jpeg' })));
    expect(await resolveImageDataUri('https://cdn.test/a.jpg', { fetch: fetchOk })).toBe(
      `data:image/jpeg;base64,${btoa('abc')}`,
    );
    const refused = vi.fn(async () => new Response('no', { status: 404 }));
    expect(await resolveImageDataUri('https://cdn.test/b.jpg', { fetch: refused })).toBeNull();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const broken = vi.fn(async () => {
      throw new TypeError('network down');
    });
    expect(await resolveImageDataUri('https://cdn.test/c.jpg', { fetch: broken })).toBeNull();
    expect(warn).toHaveBeenCalledWith(
      '[resolveImageDataUri] failed to resolve image:',
      expect.any(TypeError),
    );
  });
});

/** A canvas that records its size and what was drawn on it; its pixels read as opaque. */
function recordingCanvas(log: { canvases: CropCanvas[]; draws: unknown[][] }, blob: Blob | null) {
  return () => {
    const canvas: CropCanvas = {
      width: 0,
      height: 0,
      getContext: () =>
        ({
          translate: (...a: unknown[]) => log.draws.push(['translate', ...a]),
          rotate: (...a: unknown[]) => log.draws.push(['rotate', ...a]),
          drawImage: (...a: unknown[]) => log.draws.push(['drawImage', ...a]),
          fillRect: (...a: unknown[]) => log.draws.push(['fillRect', ...a]),
          getImageData: (_x: number, _y: number, w: number, h: number) => ({
            data: new Uint8ClampedArray(w * h * 4).fill(255),
          }),
        }) as unknown as CanvasRenderingContext2D,
      toBlob: (cb, type, quality) => {
        log.draws.push(['toBlob', type, quality]);
        cb(blob);
      },
    };
    log.canvases.push(canvas);
    return canvas;
  };
}

describe('crop', () => {
  it('draws a 400 × 300 picture turned by 90° on a 300 × 400 canvas and copies the crop', async () => {
    const log = { canvases: [] as CropCanvas[], draws: [] as unknown[][] };
    const out = new Blob(['jpeg']);
    const image = { naturalWidth: 400, naturalHeight: 300 };
    const blob = await cropImage(
      image,
      { x: 10, y: 20, width: 100, height: 50 },
      90,
      'image/jpeg',
      0.92,
      recordingCanvas(log, out),
    );
    expect(blob).toBe(out);
    // The first canvas is the look for transparent pixels.
    const [probe, rotated, cropped] = log.canvases;
    expect([probe.width, probe.height]).toEqual([400, 300]);
    expect([rotated.width, rotated.height]).toEqual([300, 400]);
    expect([cropped.width, cropped.height]).toEqual([100, 50]);
    expect(log.draws[0]).toEqual(['drawImage', image, 0, 0, 400, 300]);
    expect(log.draws[1]).toEqual(['translate', 150, 200]);
    expect(log.draws[3]).toEqual(['drawImage', image, -200, -150]);
    expect(log.draws[4]).toEqual(['fillRect', 0, 0, 100, 50]);
    expect(log.draws[5]).toEqual(['drawImage', rotated, 10, 20, 100, 50, 0, 0, 100, 50]);
    expect(log.draws[6]).toEqual(['toBlob', 'image/jpeg', 0.92]);
  });

  it('reports an encoding failure', async () => {
    const log = { canvases: [] as CropCanvas[], draws: [] as unknown[][] };
    await expect(
      cropImage(
        { naturalWidth: 10, naturalHeight: 10 },
        { x: 0, y: 0, width: 5, height: 5 },
        0,
        'image/jpeg',
        0.9,
        recordingCanvas(log, null),
      ),
    ).rejects.toThrow('Canvas toBlob failed');
  });

  it.each([
    [0, 400, 300],
    [180, 400, 300],
    [-90, 300, 400],
    [45, 495, 495],
  ])('rotated size at %i° is %i × %i', (deg, w, h) => {
    expect(rotatedSize(400, 300, deg)).toEqual({ width: w, height: h });
  });
});

describe('posting a cropped picture', () => {
  it.each([
    ['image/png', 'image.png'],
    ['image/jpeg', 'image.jpg'],
  ])('names a %s crop %s', async (type, name) => {
    // The test page's form keeps its parts as appended: name, value and file name.
    let sent: { parts: unknown[][] } | null = null;
    const fetch = (async (_url: string, init: RequestInit) => {
      sent = init.body as unknown as { parts: unknown[][] };
      return new Response(JSON.stringify({ link: 'x' }), { status: 200 });
    }) as unknown as typeof globalThis.fetch;
    await postToServer({ image: new Blob(['x'], { type }) }, '/image', 'post', {
      fetch,
      serverOrigin: 'http://127.0.0.1:1',
      token: () => null,
    });
    expect(sent!.parts[0][2]).toBe(name);
  });
});
