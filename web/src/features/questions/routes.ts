// The question set pages, by the page keys of the route table.
import { QuestionSetsPage } from './pages/QuestionSetsPage';

export const QUESTION_PAGES = {
  'question-sets': QuestionSetsPage,
};
