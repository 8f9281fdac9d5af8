import { expect, it } from 'vitest';
import { readPdfText } from '@test/support/pdfText';
import { openPdf } from '../pdf';
import { drawRichText } from './richTextPdfLayout';
import { richTextToPdf } from './richTextToPdf';

it('raises superscript, starts list rows at their indent, and wraps within the width', async () => {
  const pdf = await openPdf('Rich', { margin: 40 });
  pdf.page();
  const long = Array.from({ length: 40 }, (_, i) => `word${i}`).join(' ');
  drawRichText(
    pdf,
    richTextToPdf(`<p>E = mc<sup>2</sup></p><ol><li>First</li><li>Second</li></ol><p>${long}</p>`),
    40,
    300,
    { colour: '#111' },
  );
  const [page] = (await readPdfText(await pdf.toBlob())).pages;
  const at = (str: string) => page.items.find((i) => i.str === str)!;
  expect(at('2').top).toBeLessThan(at('mc').top);
  expect(at('1.').x).toBeCloseTo(55, 0);
  expect(at('2.').x).toBeCloseTo(55, 0);
  expect(at('Second').top).toBeGreaterThan(at('First').top);
  // The long paragraph takes several lines, none past the width.
  const words = page.items.filter((i) => i.str.startsWith('word'));
  expect(new Set(words.map((w) => Math.round(w.top))).size).toBeGreaterThan(2);
  expect(Math.max(...words.map((w) => w.x))).toBeLessThan(340);
});
