// A PDF read back for a test: each page's size and text runs, and the document's title.
import { loadPdfDocument } from '../../src/ui/pdf';
import { blobBytes } from './blobBytes';

export interface PdfPageText {
  width: number;
  height: number;
  /** Non-blank text runs in drawing order, with where each stands. */
  items: { str: string; x: number; top: number }[];
  text: string[];
}

export async function readPdfText(blob: Blob): Promise<{ pages: PdfPageText[]; title?: string }> {
  // A page test's blob is jsdom's, which has no arrayBuffer.
  const bytes =
    typeof blob.arrayBuffer === 'function'
      ? new Uint8Array(await blob.arrayBuffer())
      : await blobBytes(blob);
  const doc = await loadPdfDocument(bytes);
  const pages: PdfPageText[] = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const page = await doc.getPage(n);
    const [, , width, height] = page.view;
    const content = await page.getTextContent();
    const items = (content.items as { str: string; transform: number[] }[])
      .filter((i) => i.str.trim())
      .map((i) => ({ str: i.str, x: i.transform[4], top: height - i.transform[5] }));
    pages.push({ width, height, items, text: items.map((i) => i.str) });
  }
  const title = ((await doc.getMetadata()).info as { Title?: string }).Title;
  await doc.destroy();
  return { pages, title };
}
