// The lesson and curriculum pages, by the page keys of the route table.
import { AdminCurriculumLibrary } from './pages/AdminCurriculumLibrary';
import { AdminSchemeOfWorkConflicts } from './pages/AdminSchemeOfWorkConflicts';
import { AdminSchemeOfWorkDashboard } from './pages/AdminSchemeOfWorkDashboard';
import { TeacherSchemeOfWork } from './pages/TeacherSchemeOfWork';
import { LearningContentManager } from './pages/LearningContentManager';

export const LESSON_PAGES = {
  'scheme-of-work': TeacherSchemeOfWork,
  curriculum: AdminCurriculumLibrary,
  'scheme-of-work-review': AdminSchemeOfWorkDashboard,
  'scheme-of-work-conflicts': AdminSchemeOfWorkConflicts,
  'learning-content': LearningContentManager,
};
