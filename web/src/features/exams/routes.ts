// The exam pages built so far, by the page keys of the route table.
import { ExamQualityPage } from './pages/ExamQualityPage';

export const EXAM_PAGES = {
  'exam-quality': ExamQualityPage,
};
