// The documents grading builds on this computer.
export {
  cassSheetBaseName,
  cassSheetHeadings,
  SHEET_KEYS,
  type CassSheet,
  type CassSheetColumn,
  type CassSheetInfo,
  type CassSheetRow,
} from './cassSheet';
export { cassScoreSheetPdf } from './cassScoreSheetPdf';
export { cassSheetCsv, downloadCassSheetCsv } from './cassSheetCsv';
export { cassSheetHtml, printCassSheet, CASS_SHEET_PRINT_DELAY_MS } from './cassSheetHtml';
export {
  AnalyticsDownloadButton,
  GradingDocumentButton,
  PdfDocumentButton,
  type PdfButtonTexts,
} from './PdfDocumentButton';
export {
  examAnalyticsPdf,
  badgeTone,
  BADGE_TONES,
  type AnalyticsDocument,
  type AnalyticsSection,
  type BadgeTone,
} from './examAnalyticsPdf';
export { richTextToPdf, type PdfRichPiece } from './richTextToPdf';
export {
  gradedScriptFileName,
  gradedScriptPdf,
  markColour,
  scriptReportTitle,
  scriptScore,
  type GradedScriptInput,
  type ScriptGrade,
  type ScriptQuestion,
  type ScriptSection,
} from './gradedScriptPdf';
export {
  questionSetScoreSheet,
  scoreSheetFileName,
  type ScoreSheetGrade,
  type ScoreSheetQuestionSet,
} from './questionSetScoreSheet';
