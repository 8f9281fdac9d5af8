// The grading pages, by the page keys of the route table.
import { CassEntryPage } from './pages/CassEntryPage';
import { AdminQuestionSetPage } from './pages/AdminQuestionSetPage';
import {
  GradeDeletionRequestsPage,
  GradeModificationRequestsPage,
} from './pages/GradeRequestsPage';
import { ResultChangesPage } from './pages/ResultChangesPage';
import { TeacherQuestionSetPage } from './pages/TeacherQuestionSetPage';

export const GRADING_PAGES = {
  'cass-entry': CassEntryPage,
  'question-set': AdminQuestionSetPage,
  'question-set-page': TeacherQuestionSetPage,
  'grade-deletion-requests': GradeDeletionRequestsPage,
  'grade-modification-requests': GradeModificationRequestsPage,
  'result-changes': ResultChangesPage,
};
