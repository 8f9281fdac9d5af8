import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import { DEFAULT_CARD_SETTINGS, type IdCard } from '@/ui/idCards';
import { makeCardFile, type CardFilesRequest } from './cardDownloads';

const student = (studentId: string | null, over: Partial<IdCard> = {}) =>
  ({
    id: `s-${studentId}`,
    studentId,
    firstName: 'Ada',
    lastName: 'Obi',
    cardText: 'x',
    ...over,
  }) as IdCard;

function request(cards: IdCard[], progress: string[] = []): CardFilesRequest {
  return {
    cards,
    prepare: async (card) => ({ ...card, photo: null, qr: null }),
    school: { name: 'Hill School' },
    assets: {},
    settings: DEFAULT_CARD_SETTINGS,
    // Each page becomes a stand-in image naming its side and resolution, so the zip shows what was drawn.
    rasterise: async (pdf, dpi) => [new Blob([`front@${dpi}`]), new Blob([`back@${dpi}`])],
    onProgress: (t) => progress.push(t),
  };
}

describe('card downloads', () => {
  it('zips a front and a back PNG per card, named by cleaned student ids', async () => {
    const progress: string[] = [];
    const cards = [student('jss1/004'), student('x 7'), student('X?7'), student(null)];
    const file = await makeCardFile('png', request(cards, progress));
    expect(file.fileName).toBe('student-id-cards-4-png.zip');
    const zip = await JSZip.loadAsync(await file.blob.arrayBuffer());
    expect(Object.keys(zip.files).sort()).toEqual(
      ['JSS1-004', 'X-7', 'X-7-2', 'Ada-Obi']
        .flatMap((p) => [`${p}_back.png`, `${p}_front.png`])
        .sort(),
    );
    expect(await zip.file('X-7-2_back.png')!.async('string')).toBe('back@300');
    expect(progress).toEqual([1, 2, 3, 4].map((i) => `Drawing images… ${i} of 4`));
  });

  it('names PDFs by the cards they hold', async () => {
    const staff = {
      kind: 'staff',
      id: 't',
      firstName: 'Musa',
      lastName: 'Bello',
      cardText: 'y',
    } as IdCard;
    expect((await makeCardFile('card', request([staff]))).fileName).toBe(
      'staff-id-card-Musa-Bello.pdf',
    );
    const three = [student('a'), student('b'), student('c')];
    expect((await makeCardFile('card', request(three))).fileName).toBe('student-id-cards-3.pdf');
    const sheet = await makeCardFile('sheet', request(three));
    expect(sheet.fileName).toBe('student-id-cards-3-a4.pdf');
    expect(sheet.blob.type).toBe('application/pdf');
    expect(
      new TextDecoder().decode(new Uint8Array(await sheet.blob.arrayBuffer()).slice(0, 5)),
    ).toBe('%PDF-');
  });
});
