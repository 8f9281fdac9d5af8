// One page key serves both analytics routes: an assessment's id in the route picks its page.
import { useParams } from 'react-router-dom';
import { ExamAnalyticsPage } from './ExamAnalyticsPage';
import { ExamTypeAnalyticsPage } from './ExamTypeAnalyticsPage';

export function ExamAnalyticsRoute() {
  const { examId } = useParams();
  return examId ? <ExamTypeAnalyticsPage /> : <ExamAnalyticsPage />;
}
