// The client side of the server's assessment checks, shared by the exams, grading and report pages.
export { FindingsList } from './FindingsList';
export { PaperReportDialog } from './PaperReportDialog';
export { PaperChecksPanel } from './PaperChecksPanel';
export { SummaryBadges } from './SummaryBadges';
export { useAssessmentOverride } from './useAssessmentOverride';
export { useAssessmentQualityAccess, type QualityAccess } from './useAssessmentQualityAccess';
export { useCheckReport } from './useCheckReport';
export type { OverrideRunner } from './overrideRunner';
export type { Finding, PaperReport, PaperSummary } from './findingTypes';
