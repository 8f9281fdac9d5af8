// The lesson and curriculum pages, by the page keys of the route table.
import { TeacherSchemeOfWork } from './pages/TeacherSchemeOfWork';

export const LESSON_PAGES = {
  'scheme-of-work': TeacherSchemeOfWork,
};
