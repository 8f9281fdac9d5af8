// The question set pages, by the page keys of the route table.
import { FlaggedQuestionsPage } from './pages/FlaggedQuestionsPage';
import { PaperQuestionsPage } from './pages/PaperQuestionsPage';
import { QuestionSetEditorPage } from './pages/QuestionSetEditorPage';
import { QuestionSetsPage } from './pages/QuestionSetsPage';

export const QUESTION_PAGES = {
  'question-sets': QuestionSetsPage,
  'question-set-editor': QuestionSetEditorPage,
  'flagged-questions': FlaggedQuestionsPage,
  'paper-questions': PaperQuestionsPage,
};
