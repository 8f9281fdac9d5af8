// The index of /admin/questions and /teacher/questions: one page key, a list per area.
import { useLocation } from 'react-router-dom';
import { AdminQuestionSets } from '../components/AdminQuestionSets';
import { TeacherQuestionSets } from '../components/TeacherQuestionSets';

export function QuestionSetsPage() {
  const { pathname } = useLocation();
  return pathname.startsWith('/teacher') ? <TeacherQuestionSets /> : <AdminQuestionSets />;
}
