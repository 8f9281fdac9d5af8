// The help pages, by the page keys of the route table.
import { Help } from './pages/Help';
import { TeacherHelp } from './pages/TeacherHelp';

export const HELP_PAGES = {
  help: Help,
  'teacher-help': TeacherHelp,
};
