// The school set-up pages, by the page keys of the route table.
import { SessionsPage } from './sessions/SessionsPage';
import { SubjectPage } from './subjects/SubjectPage';
import { SubjectsPage } from './subjects/SubjectsPage';

export const SETUP_PAGES = {
  sessions: SessionsPage,
  subjects: SubjectsPage,
  subject: SubjectPage,
};
