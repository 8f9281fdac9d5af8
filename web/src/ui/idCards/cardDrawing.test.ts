import { beforeAll, describe, expect, it } from 'vitest';
import { loadPdfDocument, openPdf } from '../pdf';
import { buildCardDocument, sheetGrid, type CardLayout } from './cardDrawing';
import { DEFAULT_CARD_SETTINGS, type IdCardSettings } from './cardSettings';
import type { PreparedCard } from './cardTypes';

const MM = 72 / 25.4;

interface Item {
  str: string;
  x: number;
  /** Distance of the baseline from the page's top edge. */
  top: number;
}
interface PageInfo {
  width: number;
  height: number;
  items: Item[];
}

async function readPdf(blob: Blob) {
  const doc = await loadPdfDocument(new Uint8Array(await blob.arrayBuffer()));
  const pages: PageInfo[] = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const page = await doc.getPage(n);
    const [, , width, height] = page.view;
    const content = await page.getTextContent();
    const items = (content.items as { str: string; transform: number[] }[])
      .filter((i) => i.str.trim())
      .map((i) => ({ str: i.str, x: i.transform[4], top: height - i.transform[5] }));
    pages.push({ width, height, items });
  }
  const meta = await doc.getMetadata();
  const title = (meta.info as { Title?: string }).Title;
  const operators = [];
  for (let n = 1; n <= doc.numPages; n += 1)
    operators.push(await (await doc.getPage(n)).getOperatorList());
  await doc.destroy();
  return { pages, title, operators };
}

const school = {
  id: 'sch',
  name: 'Hill School',
  motto: 'Light',
  street: '1 main road',
  city: 'jos',
  state: 'plateau',
  phone: '0803',
  themeColor: '#12345',
};

const card = (over: Partial<PreparedCard> = {}): PreparedCard =>
  ({
    id: 'a',
    studentId: 'jss1/004',
    firstName: "o'NEIL-ade",
    lastName: 'obi',
    classLabel: 'JSS 1 A',
    house: 'red house',
    cardText: null,
    ...over,
  }) as PreparedCard;

const settingsOf = (patch: Partial<IdCardSettings>): IdCardSettings => ({
  ...DEFAULT_CARD_SETTINGS,
  ...patch,
});

const build = (cards: PreparedCard[], patch: Partial<IdCardSettings>, layout: CardLayout) =>
  buildCardDocument({ cards, school, assets: {}, settings: settingsOf(patch), layout }).then(
    readPdf,
  );

const texts = (page: PageInfo) => page.items.map((i) => i.str).join('|');

describe('card drawing', () => {
  // The PDF reader takes a while to load on a busy machine: once, before the cases.
  beforeAll(async () => {
    await readPdf(await (await openPdf('warm-up')).page().toBlob());
  });

  it('gives each card a front and a back page of card plus bleed', async () => {
    const { pages, title } = await build([card(), card({ id: 'b' })], { bleedMm: 3 }, 'card');
    expect(pages).toHaveLength(4);
    for (const p of pages) {
      expect(p.width).toBeCloseTo((85.6 + 6) * MM, 2);
      expect(p.height).toBeCloseTo((54 + 6) * MM, 2);
    }
    expect(title).toBe('Student ID cards');
    expect(texts(pages[0])).toContain("O'Neil-Ade Obi");
    // The school's id as stored, letter case and all.
    expect(texts(pages[0])).toContain('jss1/004');
    expect(texts(pages[0])).toContain('Red House');
    expect(texts(pages[1])).toContain('No card code yet');
    expect(texts(pages[1])).toContain('1 Main Road, Jos, Plateau');
  });

  it('lays CR100 landscape cards on A4 sheets one across, three down', async () => {
    expect(sheetGrid(98.5, 67)).toMatchObject({ columns: 1, rows: 3, leftMm: 55.75, topMm: 10 });
    const cards = [1, 2, 3, 4].map((n) => card({ id: `c${n}`, firstName: `Name${n}` }));
    const { pages } = await build(cards, { preset: 'CR100' }, 'sheet');
    expect(pages).toHaveLength(4);
    expect(pages[0].width).toBeCloseTo(210 * MM, 1);
    expect(pages[0].height).toBeCloseTo(297 * MM, 1);
    const u = (67 * MM) / 54;
    const name = pages[0].items.find((i) => i.str.startsWith('Name1'))!;
    expect(name.x).toBeCloseTo(55.75 * MM + 28.5 * u, 1);
    expect(pages[2].items.some((i) => i.str.startsWith('Name4'))).toBe(true);
  });

  it('mirrors the columns of a back page', async () => {
    expect(sheetGrid(85.6, 54)).toMatchObject({ columns: 2, rows: 4 });
    expect(sheetGrid(85.6, 54).leftMm).toBeCloseTo(17.4, 6);
    expect(sheetGrid(83.9, 51)).toMatchObject({ columns: 2, rows: 5 });
    expect(sheetGrid(54, 85.6)).toMatchObject({ columns: 3, rows: 3 });
    expect(sheetGrid(60, 100)).toMatchObject({ columns: 3, rows: 2, leftMm: 11 });

    const cards = [1, 2, 3].map((n) => card({ id: `c${n}`, studentId: `ID${n}` }));
    cards[2] = card({
      id: 'c3',
      studentId: 'ID3',
      guardianName: 'third guardian',
      guardianPhone: '1',
    });
    const { pages } = await build(
      cards,
      { preset: 'CUSTOM', widthMm: 100, heightMm: 60, orientation: 'PORTRAIT' },
      'sheet',
    );
    expect(pages).toHaveLength(2);
    const columnX = (c: number) => (11 + c * 64) * MM;
    const front = pages[0].items.find((i) => i.str === 'ID3')!;
    expect(front.x).toBeGreaterThan(columnX(2));
    const back = pages[1].items.find((i) => i.str === 'Third Guardian')!;
    expect(back.x).toBeGreaterThan(columnX(0));
    expect(back.x).toBeLessThan(columnX(1));
  });

  it('outlines sheet cards with a dashed 0.4 pt line', async () => {
    const { operators } = await build([card()], {}, 'sheet');
    const { OPS } = await import('pdfjs-dist/legacy/build/pdf.mjs');
    const list = operators[0];
    const dashes = list.fnArray
      .map((fn, i) => (fn === OPS.setDash ? list.argsArray[i] : null))
      .filter((a) => a && (a[0] as number[]).length > 0);
    expect(dashes.length).toBeGreaterThan(0);
    const widths = list.fnArray
      .map((fn, i) => (fn === OPS.setLineWidth ? list.argsArray[i][0] : null))
      .filter((w) => w !== null);
    expect(widths).toContain(0.4);
  });

  it('titles a document of staff cards and prints their fields', async () => {
    const staff = {
      kind: 'staff',
      id: 't',
      title: 'Mr',
      firstName: 'musa',
      lastName: 'bello',
      roleLabel: 'Teacher',
      departmentLabel: 'Sciences',
      emergencyName: 'amina bello',
      emergencyPhone: '0809',
      cardText: null,
    } as PreparedCard;
    const { pages, title } = await build([staff], { orientation: 'PORTRAIT' }, 'card');
    expect(title).toBe('Staff ID cards');
    expect(texts(pages[0])).toContain('Mr Musa Bello');
    // Letter-spaced text reads back with gaps between its letters.
    expect(texts(pages[0]).replace(/[\s|]/g, '')).toContain('STAFFIDCARD');
    expect(texts(pages[1])).toContain('Amina Bello');
    expect(texts(pages[1])).toContain('Staff card code');
    const mixed = await build([staff, card()], {}, 'card');
    expect(mixed.title).toBe('Student ID cards');
  });
});
