import { TERMINAL_REPORT_SELECTION } from '@tvh/common/reports/terminalReportSelection';
import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AcknowledgeTerminalReportAnswer,
  AcknowledgeTerminalReportVariables,
  AutoGenerateStudentTerminalReportAnswer,
  AutoGenerateStudentTerminalReportVariables,
  GenerateTerminalReportPdfAnswer,
  GenerateTerminalReportPdfVariables,
  GetTerminalReportAnswer,
  GetTerminalReportVariables,
  GetTerminalReportsAnswer,
  GetTerminalReportsVariables,
  ReportTermsAnswer,
  ReportTermsVariables,
  ReviewTerminalReportAnswer,
  ReviewTerminalReportVariables,
  SubmitTerminalReportAnswer,
  SubmitTerminalReportVariables,
  TerminalReportPdfAnswer,
  TerminalReportPdfVariables,
  TerminalReportRowsAnswer,
  TerminalReportRowsVariables,
  TerminalReportsNotEnteredAnswer,
  TerminalReportsNotEnteredVariables,
} from '@/sync/answers.generated';

// The terminal report's documents: the reads (one report, a student's or a class's), the
// not-entered check, the status moves with publishing, the PDF and the two generators; and the
// short reads of the staff screen (terms, rows, PDF). The report card reads the same fragment.

export const TERMINAL_REPORT_FIELDS = `
  fragment TerminalReportFields on TerminalReport { ${TERMINAL_REPORT_SELECTION} }
`;

export const GET_TERMINAL_REPORT = parseWhenUsed<
  GetTerminalReportAnswer,
  GetTerminalReportVariables
>(`
  query GetTerminalReport($input: TerminalReportQueryInput!) {
    terminalReport(input: $input) { ...TerminalReportFields }
  }
  ${TERMINAL_REPORT_FIELDS}
`);

export const GET_TERMINAL_REPORTS = parseWhenUsed<
  GetTerminalReportsAnswer,
  GetTerminalReportsVariables
>(`
  query GetTerminalReports($input: TerminalReportsQueryInput!) {
    terminalReports(input: $input) { total hasMore items { ...TerminalReportFields } }
  }
  ${TERMINAL_REPORT_FIELDS}
`);

export const TERMINAL_REPORTS_NOT_ENTERED = parseWhenUsed<
  TerminalReportsNotEnteredAnswer,
  TerminalReportsNotEnteredVariables
>(`
  query TerminalReportsNotEntered($ids: [ID!]!) {
    terminalReportsNotEntered(ids: $ids) { report items { subjectName cassName pending } }
  }
`);

export const SUBMIT_TERMINAL_REPORT = parseWhenUsed<
  SubmitTerminalReportAnswer,
  SubmitTerminalReportVariables
>(`
  mutation SubmitTerminalReport($id: ID!) {
    submitTerminalReport(id: $id) { id status submittedAt }
  }
`);

export const REVIEW_TERMINAL_REPORT = parseWhenUsed<
  ReviewTerminalReportAnswer,
  ReviewTerminalReportVariables
>(`
  mutation ReviewTerminalReport($id: ID!, $overrideReason: String) {
    reviewTerminalReport(id: $id, overrideReason: $overrideReason) { id status reviewedAt }
  }
`);

export const ACKNOWLEDGE_TERMINAL_REPORT = parseWhenUsed<
  AcknowledgeTerminalReportAnswer,
  AcknowledgeTerminalReportVariables
>(`
  mutation AcknowledgeTerminalReport($id: ID!) {
    acknowledgeTerminalReport(id: $id) { id status acknowledgedAt }
  }
`);

export const GENERATE_TERMINAL_REPORT_PDF = parseWhenUsed<
  GenerateTerminalReportPdfAnswer,
  GenerateTerminalReportPdfVariables
>(`
  mutation GenerateTerminalReportPdf($id: ID!) {
    generateTerminalReportPdf(id: $id) { base64 filename }
  }
`);

export const AUTO_GENERATE_STUDENT_TERMINAL_REPORT = parseWhenUsed<
  AutoGenerateStudentTerminalReportAnswer,
  AutoGenerateStudentTerminalReportVariables
>(`
  mutation AutoGenerateStudentTerminalReport($input: AutoGenerateStudentTerminalInput!) {
    autoGenerateStudentTerminalReport(input: $input) { ...TerminalReportFields }
  }
  ${TERMINAL_REPORT_FIELDS}
`);

/** The staff screen's term choice. */
export const REPORT_TERMS = parseWhenUsed<ReportTermsAnswer, ReportTermsVariables>(`
  query ReportTerms($schoolId: ID!) {
    schoolCalendar(schoolId: $schoolId) { terms { id name sessionLabel isCurrent } }
  }
`);

/** The staff screen's rows: one line a report. */
export const TERMINAL_REPORT_ROWS = parseWhenUsed<
  TerminalReportRowsAnswer,
  TerminalReportRowsVariables
>(`
  query TerminalReportRows($input: TerminalReportsQueryInput!) {
    terminalReports(input: $input) {
      items { id status overallAverage position student { id firstName lastName studentId } }
    }
  }
`);

export const TERMINAL_REPORT_PDF = parseWhenUsed<
  TerminalReportPdfAnswer,
  TerminalReportPdfVariables
>(`
  mutation TerminalReportPdf($id: ID!) {
    generateTerminalReportPdf(id: $id) { base64 filename }
  }
`);
