// The question set pages, by the page keys of the route table.
import { QuestionSetEditorPage } from './pages/QuestionSetEditorPage';
import { QuestionSetsPage } from './pages/QuestionSetsPage';

export const QUESTION_PAGES = {
  'question-sets': QuestionSetsPage,
  'question-set-editor': QuestionSetEditorPage,
};
