// The exam pages built so far, by the page keys of the route table.
import { ExamQualityPage } from './pages/ExamQualityPage';
// Exam analytics: the school-wide page and one assessment's, under one key.
import { ExamAnalyticsRoute } from './analytics/ExamAnalyticsRoute';

export const EXAM_PAGES = {
  'exam-quality': ExamQualityPage,
  'exam-analytics': ExamAnalyticsRoute,
};
