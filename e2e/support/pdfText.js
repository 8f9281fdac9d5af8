// A saved PDF read back for a window test: every text run of every page, joined by single
// spaces (a table cell's words split over lines read as one phrase again).
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';

export async function pdfText(bytes) {
  const doc = await getDocument({ data: new Uint8Array(bytes), isEvalSupported: false }).promise;
  const runs = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const content = await (await doc.getPage(n)).getTextContent();
    for (const item of content.items) if ('str' in item) runs.push(item.str);
  }
  const title = (await doc.getMetadata()).info?.Title ?? '';
  await doc.destroy();
  return [title, ...runs].join(' ').replace(/\s+/g, ' ');
}
