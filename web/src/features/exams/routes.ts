// The exam pages built so far, by the page keys of the route table.
import { AssessmentPage } from './pages/AssessmentPage';
import { AssessmentsPage } from './pages/AssessmentsPage';
import { ExamMonitorPage } from './pages/ExamMonitorPage';
import { ExamPaperPage } from './pages/ExamPaperPage';
import { ExamQualityPage } from './pages/ExamQualityPage';
// Exam analytics: the school-wide page and one assessment's, under one key.
import { ExamAnalyticsRoute } from './analytics/ExamAnalyticsRoute';

export const EXAM_PAGES = {
  'exam-quality': ExamQualityPage,
  assessments: AssessmentsPage,
  assessment: AssessmentPage,
  'exam-paper': ExamPaperPage,
  'exam-monitor': ExamMonitorPage,
  'exam-analytics': ExamAnalyticsRoute,
};
