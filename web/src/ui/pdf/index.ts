// Making and reading PDF files.
export { mmToPt } from './units';
export {
  A4_PT,
  PdfBuilder,
  createPdf,
  type ImageFit,
  type PdfBoxStyle,
  type PdfFlowOptions,
  type PdfTextStyle,
} from '@tvh/common/pdf/pdfBuilder';
export { SCRIPT_FONT_FAMILY, loadScriptFonts, type PdfFonts } from './bundledFonts';
export { UNREADABLE_PDF, loadPdfDocument } from './loadPdfDocument';
export { canvasToPng, rasterisePdf } from './rasterisePdf';
