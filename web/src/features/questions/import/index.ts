// Questions read from documents on this computer: Word files and PDFs with a text layer.
export { parseQuestionDocument, WORD_FALLBACK_WARNING } from './wordDocument';
export { parseQuestionPdf, NO_PDF_TEXT } from './pdfText';
export { parseQuestionText, NUMBERED_WARNING, KEYWORD_WARNING } from './textTiers';
export {
  withoutReviewMarks,
  type ImportQuestion,
  type ImportResult,
  type ImportSection,
} from './importModel';
