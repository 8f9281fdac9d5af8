import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { createCardCache, type CardCache } from './cardCache';
import type { IdCard } from './cardTypes';
import { offlineFailureText, saveOfflinePhotos } from './offlinePhotos';
import {
  PEOPLE_PHOTO,
  cdnReducedAddress,
  createPhotoSource,
  isUsableImage,
  type ImageReducer,
} from './photoPipeline';

describe('picture addresses', () => {
  it.each([
    ['ftp://x/a.jpg', false],
    ['DATA:IMAGE/png;base64,AAAA', true],
    ['http://cdn.test/a.png', true],
    ['https://cdn.test/a.png', true],
    ['/uploads/a.png', false],
    [null, false],
  ])('%s usable: %s', (address, usable) => {
    expect(isUsableImage(address)).toBe(usable);
  });

  it('asks the image CDN for a reduced picture only before a version segment', () => {
    const base = 'https://res.cloudinary.com/acct/image/upload';
    expect(cdnReducedAddress(`${base}/v9/p/q.png`, 500)).toBe(
      `${base}/c_limit,w_500,h_500/v9/p/q.png`,
    );
    expect(cdnReducedAddress(`${base}/p/q.png`, 500)).toBe(`${base}/p/q.png`);
    expect(cdnReducedAddress('https://other.test/image/upload/v9/q.png', 500)).toBe(
      'https://other.test/image/upload/v9/q.png',
    );
  });
});

describe('photo source and offline saving', () => {
  let t: TestDb;
  let cache: CardCache;

  beforeEach(async () => {
    t = await openTestDb();
    cache = createCardCache(t.db);
  });
  afterEach(async () => {
    await t.close();
  });

  it('shares one fetch between two calls and tries again after a fetch that gave nothing', async () => {
    let answer: string | null = null;
    const reduce = vi.fn<ImageReducer>(async () => answer);
    const source = createPhotoSource(cache, reduce);
    const [a, b] = await Promise.all([
      source.get('https://x.test/a.jpg', PEOPLE_PHOTO, 'photo:1'),
      source.get('https://x.test/a.jpg', PEOPLE_PHOTO, 'photo:1'),
    ]);
    expect([a, b]).toEqual([null, null]);
    expect(reduce).toHaveBeenCalledTimes(1);

    answer = 'data:image/jpeg;base64,AAA';
    expect(await source.get('https://x.test/a.jpg', PEOPLE_PHOTO, 'photo:1')).toBe(answer);
    expect(reduce).toHaveBeenCalledTimes(2);
    // Kept on this computer: a fresh source reads it without fetching.
    const fresh = createPhotoSource(cache, reduce);
    expect(await fresh.get('https://x.test/a.jpg', PEOPLE_PHOTO, 'photo:1')).toBe(answer);
    expect(reduce).toHaveBeenCalledTimes(2);
    expect(await cache.image('photo:1')).toMatchObject({
      url: 'https://x.test/a.jpg',
      data: answer,
    });
  });

  it('falls back to the plain address when the reduced one fails', async () => {
    const asked: string[] = [];
    const source = createPhotoSource(cache, async (address) => {
      asked.push(address);
      return address.includes('c_limit') ? null : 'data:image/jpeg;base64,B';
    });
    const address = 'https://res.cloudinary.com/a/image/upload/v1/p.jpg';
    expect(await source.get(address, PEOPLE_PHOTO, 'photo:2')).toBe('data:image/jpeg;base64,B');
    expect(asked).toEqual([cdnReducedAddress(address, 600), address]);
  });

  it('saves with at most three fetches at once and lets go of pictures no card wants', async () => {
    await cache.saveImage('photo:gone', 'https://x.test/gone.jpg', 'data:image/jpeg;base64,G');
    await cache.saveImage('staffPhoto:keep', 'https://x.test/s.jpg', 'data:image/jpeg;base64,S');
    await cache.saveImage('photo:same', 'https://x.test/same.jpg', 'data:image/jpeg;base64,O');
    let running = 0;
    let most = 0;
    const fetched: string[] = [];
    const source = createPhotoSource(cache, async (address) => {
      running += 1;
      most = Math.max(most, running);
      await new Promise((r) => setTimeout(r, 5));
      running -= 1;
      fetched.push(address);
      return address.includes('broken') ? null : 'data:image/jpeg;base64,N';
    });
    const card = (id: string, image: string | null, cardText: string | null = 'code') =>
      ({ id, image, cardText, firstName: 'A', lastName: 'B' }) as IdCard;
    const cards = [
      card('same', 'https://x.test/same.jpg'),
      card('a', 'https://x.test/a.jpg'),
      card('b', 'https://x.test/b.jpg'),
      card('c', 'https://x.test/broken.jpg'),
      card('d', 'https://x.test/d.jpg'),
      card('nocode', 'https://x.test/n.jpg', null),
      card('ftp', 'ftp://x.test/f.jpg'),
    ];
    const progress: string[] = [];
    const failed = await saveOfflinePhotos({
      cache,
      source,
      cards,
      school: 'sch',
      branding: { logo: 'https://x.test/logo.png' },
      prefix: 'photo:',
      onProgress: (d, n) => progress.push(`${d}/${n}`),
    });
    expect(failed).toBe(1);
    expect(offlineFailureText(failed)).toBe('1 photo could not be saved for offline use.');
    expect(offlineFailureText(2)).toBe('2 photos could not be saved for offline use.');
    expect(offlineFailureText(0)).toBeNull();
    expect(most).toBe(3);
    expect(fetched.sort()).toEqual(
      ['a', 'b', 'broken', 'd', 'logo']
        .map((n) => `https://x.test/${n}.${n === 'logo' ? 'png' : 'jpg'}`)
        .sort(),
    );
    expect(progress.at(-1)).toBe('5/5');
    const keys = (await cache.images()).map((i) => i.key).sort();
    expect(keys).toEqual([
      'logo:sch',
      'photo:a',
      'photo:b',
      'photo:d',
      'photo:same',
      'staffPhoto:keep',
    ]);
  });

  it('stops starting fetches once the page has gone', async () => {
    const controller = new AbortController();
    let calls = 0;
    const source = createPhotoSource(cache, async () => {
      calls += 1;
      // The page closes while the first three fetches run: none after them starts.
      if (calls === 3) controller.abort();
      await new Promise((r) => setTimeout(r, 5));
      return 'data:image/jpeg;base64,N';
    });
    const cards = ['a', 'b', 'c', 'd', 'e', 'f'].map(
      (id) => ({ id, image: `https://x.test/${id}.jpg`, cardText: 'x' }) as IdCard,
    );
    await saveOfflinePhotos({
      cache,
      source,
      cards,
      school: 's',
      branding: {},
      prefix: 'photo:',
      signal: controller.signal,
    });
    expect(calls).toBe(3);
  });
});
