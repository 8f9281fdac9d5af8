// The text items of every page of a PDF, as the table rebuild takes them.
// The reader alone: the PDF builder and its fonts are not needed here.
import { loadPdfDocument } from '@/ui/pdf/loadPdfDocument';
import { pdfItemOf, type PdfItem } from './pdfTable';

export async function pdfPages(bytes: Uint8Array): Promise<PdfItem[][]> {
  const pdf = await loadPdfDocument(bytes);
  try {
    const pages: PdfItem[][] = [];
    for (let n = 1; n <= pdf.numPages; n++) {
      const content = await (await pdf.getPage(n)).getTextContent();
      pages.push(content.items.map(pdfItemOf).filter((i): i is PdfItem => i !== null));
    }
    return pages;
  } finally {
    void pdf.destroy?.();
  }
}
