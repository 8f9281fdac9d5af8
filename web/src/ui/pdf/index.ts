// Making and reading PDF files.
export { mmToPt } from './units';
export { openPdf } from './openPdf';
export { SCRIPT_FONT_FAMILY, loadScriptFonts, loadTextFaces, type PdfFonts } from './bundledFonts';
export { UNREADABLE_PDF, loadPdfDocument } from './loadPdfDocument';
export { canvasToPng, rasterisePdf } from './rasterisePdf';
