// The plain line-by-line report PDF (the school health report) prints names and money as written.
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { describe, expect, it } from 'vitest';
import { pdfOf } from '../../src/ops/reports/terminalPdf.js';

async function pageTexts(bytes: Buffer): Promise<string[][]> {
  const doc = await getDocument({ data: new Uint8Array(bytes), isEvalSupported: false }).promise;
  const pages: string[][] = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const content = await (await doc.getPage(n)).getTextContent();
    pages.push(content.items.flatMap((i) => ('str' in i && i.str.trim() ? [i.str] : [])));
  }
  await doc.destroy();
  return pages;
}

describe('the plain report PDF', () => {
  it('prints tone marks, combining marks and the naira sign as written', async () => {
    const lines = ['Adéọlá Ọ̀ṣọ́', 'Chukwuemeka Nwáńkwọ́', 'Fees owed: ₦5,000.00', '   Action: call'];
    const pages = await pageTexts(
      await pdfOf(
        'School Health Report',
        lines.map((text) => ({ text })),
      ),
    );
    expect(pages[0].map((t) => t.normalize('NFC'))).toEqual(
      ['Adéọlá Ọ̀ṣọ́', 'Chukwuemeka Nwáńkwọ́', 'Fees owed: ₦5,000.00', 'Action: call'].map((t) =>
        t.normalize('NFC'),
      ),
    );
  });

  it('goes on to further pages rather than leaving lines out, and wraps a long line', async () => {
    const lines = Array.from({ length: 70 }, (_, i) => ({ text: `Line ${i + 1}` }));
    lines.push({ text: `${'word '.repeat(60)}end` });
    const pages = await pageTexts(await pdfOf('Long', lines));
    expect(pages.length).toBeGreaterThan(1);
    const all = pages.flat();
    expect(all).toContain('Line 70');
    expect(all.at(-1)).toMatch(/end$/);
    expect(all.filter((t) => t.startsWith('word')).length).toBeGreaterThan(1);
  });
});
