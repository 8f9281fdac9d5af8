// The exam pages built so far, by the page keys of the route table.
import { AssessmentPage } from './pages/AssessmentPage';
import { AssessmentsPage } from './pages/AssessmentsPage';
import { ExamMonitorPage } from './pages/ExamMonitorPage';
import { ExamPaperPage } from './pages/ExamPaperPage';
import { ExamQualityPage } from './pages/ExamQualityPage';

export const EXAM_PAGES = {
  'exam-quality': ExamQualityPage,
  assessments: AssessmentsPage,
  assessment: AssessmentPage,
  'exam-paper': ExamPaperPage,
  'exam-monitor': ExamMonitorPage,
};
