// The page's way into the one PDF builder: a new document set in the text face, loaded first.
import { createPdf, type PdfBuilder, type PdfFlowOptions } from '@tvh/common/pdf/pdfBuilder';
import { loadTextFaces } from './bundledFonts';

export async function openPdf(title: string, flow?: PdfFlowOptions): Promise<PdfBuilder> {
  return createPdf(title, await loadTextFaces(), flow);
}
