// The grading pages, by the page keys of the route table.
import { CassEntryPage } from './pages/CassEntryPage';

export const GRADING_PAGES = {
  'cass-entry': CassEntryPage,
};
