// The editor's rules that need no server: page addresses and their problems, colours, what a
// save sends, the album's upload count, and the result cards as printed and as a file.
import { describe, expect, it, vi } from 'vitest';
import { uploadWebsiteImage, UPLOAD_FAILED } from '../uploadWebsiteImage';
import { colourProblem, primaryFallback, swatchColour, DEFAULT_ACCENT } from './colours';
import { uploadPhotos } from './galleryUpload';
import { pageProblem, toPageSlug } from '@tvh/common/website/pageSlug';
import { subdomainTyped, withValue } from './editing';
import { cardAddress, endOfDayIso, groupPin, pinCardsHtml, pinCsv } from './pinCards';
import { withoutIds } from './withoutIds';

describe('page addresses', () => {
  it.each([
    ['', 'Crème Brûlée Day', 'creme-brulee-day'],
    ['', '  PTA & Parents  ', 'pta-parents'],
    ['', 'Ábout Us!', 'about-us'],
    ['  ', 'Uniform', 'uniform'],
    ['School Rules 2026', 'Anything', 'school-rules-2026'],
    ['', '?!', ''],
    ['', `${'a'.repeat(59)} b${'c'.repeat(4)}`, `${'a'.repeat(59)}-`],
  ])('address %j with title %j is %j', (slug, title, expected) => {
    expect(toPageSlug(slug, title)).toBe(expected);
  });

  it('keeps the first 60 characters of a long title', () => {
    const title = 'x'.repeat(65);
    expect(toPageSlug('', title)).toBe('x'.repeat(60));
  });

  it.each([
    [
      [
        { title: 'Uniform', slug: '' },
        { title: ' ', slug: '' },
      ],
      'Page 2 needs a title.',
    ],
    [[{ title: '?!', slug: '' }], '“?!” needs an address with letters or numbers.'],
    [
      [{ title: 'Photos', slug: 'Gallery' }],
      '“/gallery” is a built-in page. Choose another address.',
    ],
    [[{ title: 'About', slug: '' }], '“/about” is a built-in page. Choose another address.'],
    [
      [
        { title: 'Sports', slug: '' },
        { title: 'sports', slug: '' },
      ],
      'Two pages use the address “/sports”.',
    ],
    [
      [
        { title: 'Uniform', slug: '' },
        { title: 'PTA', slug: 'pta-news' },
      ],
      null,
    ],
  ])('pages %j: %j', (pages, problem) => {
    expect(pageProblem(pages)).toBe(problem);
  });
});

describe('colours', () => {
  it.each([
    ['#1F4E8', 'Colours must look like #1f4e8c.'],
    ['#1F4E8C', null],
    ['', null],
    ['1f4e8cc', 'Colours must look like #1f4e8c.'],
  ])('%j → %j', (value, problem) => {
    expect(colourProblem([value, ''])).toBe(problem);
  });

  it.each([
    ['#0000FF', '#1f4e8c'],
    ['#0000ff', '#1f4e8c'],
    ['#123abc', '#123abc'],
    [undefined, '#1f4e8c'],
    ['blue', '#1f4e8c'],
  ])('branding %j gives the main colour fallback %j', (branding, fallback) => {
    expect(primaryFallback(branding)).toBe(fallback);
  });

  it('shows the fallback in the swatch while the typed colour is not one', () => {
    expect(swatchColour('', DEFAULT_ACCENT)).toBe('#e0a526');
    expect(swatchColour('#1F4E8', '#1f4e8c')).toBe('#1f4e8c');
    expect(swatchColour('#ABCDEF', '#1f4e8c')).toBe('#ABCDEF');
  });
});

describe('what a save sends', () => {
  it('drops ids and type names at every depth and keeps everything else', () => {
    const sent = withoutIds({
      __typename: 'SchoolWebsiteContent',
      gallery: [
        {
          id: 'a1',
          __typename: 'Album',
          title: 'Sports',
          images: [{ id: 'p1', url: 'u', caption: '', __typename: 'Photo' }],
        },
      ],
      coreValues: ['Integrity'],
    });
    expect(sent).toEqual({
      gallery: [{ title: 'Sports', images: [{ url: 'u', caption: '' }] }],
      coreValues: ['Integrity'],
    });
    expect(JSON.stringify(sent)).not.toMatch(/"id"|__typename/);
  });

  it('adds a core value once, never blank and never a thirteenth', () => {
    expect(withValue(['Integrity'], ' Integrity ')).toEqual(['Integrity']);
    expect(withValue(['Integrity'], '   ')).toEqual(['Integrity']);
    const twelve = Array.from({ length: 12 }, (_, i) => `V${i}`);
    expect(withValue(twelve, 'Kindness')).toEqual(twelve);
    expect(withValue([], ' Kindness ')).toEqual(['Kindness']);
  });

  it('types an address in lower-case letters, digits and hyphens only', () => {
    expect(subdomainTyped('Green Field_Academy!')).toBe('greenfieldacademy');
    expect(subdomainTyped('St-Mary-2')).toBe('st-mary-2');
  });
});

describe('album photos', () => {
  const files = (n: number) => Array.from({ length: n }, (_, i) => new File(['x'], `p${i}.jpg`));

  it('takes only what fits, counts down and skips a failing file', async () => {
    const left: number[] = [];
    const failed: string[] = [];
    const upload = vi.fn(async (file: File) => {
      if (file.name === 'p1.jpg') throw new Error('Too big');
      return `https://img/${file.name}`;
    });
    const links = await uploadPhotos(files(7), 97, {
      upload,
      onLeft: (n) => left.push(n),
      onFailed: (m) => failed.push(m),
    });
    expect(upload).toHaveBeenCalledTimes(3);
    expect(left).toEqual([3, 2, 1, 0]);
    expect(failed).toEqual(['Too big']);
    expect(links).toEqual(['https://img/p0.jpg', 'https://img/p2.jpg']);
  });

  it('uploads nothing to a full album', async () => {
    const upload = vi.fn(async () => 'x');
    expect(
      await uploadPhotos(files(2), 100, { upload, onLeft: () => {}, onFailed: () => {} }),
    ).toEqual([]);
    expect(upload).not.toHaveBeenCalled();
  });

  it('posts each picture to the image endpoint under the website folder', async () => {
    const post = vi.fn(async () => ({ ok: true, link: 'https://img/1.jpg' }));
    expect(await uploadWebsiteImage(new File(['x'], ''), post)).toBe('https://img/1.jpg');
    const [body, path] = post.mock.calls[0] as unknown as [Record<string, File | string>, string];
    expect(path).toBe('/image');
    expect(body.folder).toBe('website');
    expect((body.image as File).name).toBe('image.jpg');
    await expect(
      uploadWebsiteImage(new File(['x'], 'a.png'), async () => ({ message: 'Too large' })),
    ).rejects.toThrow('Too large');
    await expect(
      uploadWebsiteImage(new File(['x'], 'a.png'), async () => new Error('')),
    ).rejects.toThrow(UPLOAD_FAILED);
  });
});

describe('result cards', () => {
  it.each([
    ['12345678', '1234 5678'],
    ['123456789', '1234 5678 9'],
    ['123', '123'],
    ['1234567890123456', '1234 5678 9012 3456'],
    ['1234567890', '1234 5678 90'],
  ])('groups %s as %s', (pin, grouped) => {
    expect(groupPin(pin)).toBe(grouped);
  });

  const pins = [{ serial: 'ABC123', pin: '123456789012' }];

  it('prints every inserted value escaped, with the address only when the site has one', () => {
    const html = pinCardsHtml(
      `A&B <Academy> "St' Mary"`,
      'https://hilltop.sites.tvh.example',
      pins,
    );
    expect(html).toContain('A&amp;B &lt;Academy&gt; &quot;St&#39; Mary&quot;');
    expect(html).not.toContain('<Academy>');
    expect(html).toContain('<title>Result cards</title>');
    expect(html).toContain('1234 5678 9012');
    expect(html).toContain('hilltop.sites.tvh.example/results');
    expect(html).not.toContain('https://hilltop');
    const bare = pinCardsHtml('Hill Top', null, pins);
    expect(bare).not.toContain('/results');
    expect(bare).not.toContain('class="site"');
    expect(cardAddress('http://a.example')).toBe('a.example/results');
  });

  it('writes the file with every cell quoted and guarded, line feeds and no byte-order mark', () => {
    const csv = pinCsv('=cmd', 'https://hilltop.sites.tvh.example', [
      ...pins,
      { serial: 'X"Y', pin: '000011112222' },
    ]);
    expect(csv.split('\n')).toEqual([
      '"School","Website","Serial","PIN"',
      `"'=cmd","https://hilltop.sites.tvh.example/results","ABC123","123456789012"`,
      `"'=cmd","https://hilltop.sites.tvh.example/results","X""Y","000011112222"`,
    ]);
    expect(csv).not.toContain('\r');
    expect(csv.charCodeAt(0)).not.toBe(0xfeff);
    expect(pinCsv('@home', null, pins).split('\n')[1]).toBe(`"'@home","","ABC123","123456789012"`);
  });

  it('sends the chosen expiry day as its last second in local time', () => {
    const iso = endOfDayIso('2026-07-31')!;
    const back = new Date(iso);
    expect([back.getFullYear(), back.getMonth(), back.getDate()]).toEqual([2026, 6, 31]);
    expect([back.getHours(), back.getMinutes(), back.getSeconds()]).toEqual([23, 59, 59]);
    expect(iso).toBe(new Date(2026, 6, 31, 23, 59, 59).toISOString());
    expect(endOfDayIso('')).toBeNull();
  });
});
