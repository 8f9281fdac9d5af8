// PDFs made with the application's own PDF builder, read back by the importer (in Node, as the
// reader's text extraction needs no page around it).
import { beforeAll, describe, expect, test } from 'vitest';
import { installHtmlParser } from '@test/support/nodeHtmlParser';
import { openPdf, UNREADABLE_PDF } from '@/ui/pdf';
import { NO_PDF_TEXT, parseQuestionPdf } from './pdfText';

// A 2×2 grey picture: a page that holds nothing but an image, as a scan does.
const PIXELS =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAAAAABX3VL4AAAADklEQVR4nGNgYGBgYAAAAAUAAXpeqz8AAAAASUVORK5CYII=';

const blobBytes = async (blob: Blob) => new Uint8Array(await blob.arrayBuffer());
const style = (size: number) => ({ size, colour: '#000000' });

beforeAll(installHtmlParser);

describe('parseQuestionPdf', () => {
  test('a smaller raised 2 after x is read as a superscript', async () => {
    const pdf = (await openPdf('Quiz')).page();
    pdf.text('1. Expand x', 40, 100, style(12));
    const after = 40 + pdf.textWidth('1. Expand x', style(12));
    pdf.text('2', after, 96, style(7));
    pdf.text(' + 1 fully.', after + pdf.textWidth('2', style(7)), 100, style(12));
    pdf.text('2. Name the closest star.', 40, 130, style(12));
    const result = await parseQuestionPdf(await blobBytes(await pdf.toBlob()));
    const texts = result.sections.flatMap((s) => s.questions.map((q) => q.question));
    expect(texts[0]).toMatch(/^Expand x<sup>2<\/sup>\s*\+ 1 fully\.$/);
    expect(texts[1]).toBe('Name the closest star.');
  });

  test('a page with only a picture has no text to read', async () => {
    const pdf = (await openPdf('Scan')).page();
    expect(pdf.image(PIXELS, 0, 0, 200, 200, 'contain')).toBe(true);
    await expect(parseQuestionPdf(await blobBytes(await pdf.toBlob()))).rejects.toThrow(
      NO_PDF_TEXT,
    );
  });

  test('bytes that are no PDF cannot be opened', async () => {
    const noise = new Uint8Array(2048).map((_, i) => (i * 73 + 19) % 256);
    await expect(parseQuestionPdf(noise)).rejects.toThrow(UNREADABLE_PDF);
  });
});
