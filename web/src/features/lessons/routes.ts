// The lesson and curriculum pages, by the page keys of the route table.
import { AdminCurriculumLibrary } from './pages/AdminCurriculumLibrary';
import { AdminLessonNoteSpotCheck } from './pages/AdminLessonNoteSpotCheck';
import { AdminSchemeOfWorkConflicts } from './pages/AdminSchemeOfWorkConflicts';
import { AdminSchemeOfWorkDashboard } from './pages/AdminSchemeOfWorkDashboard';
import { AdminSchemeOfWorkImport } from './pages/AdminSchemeOfWorkImport';
import { TeacherKeyPoints, TeacherLessonSummary } from './pages/TeacherLessonAids';
import { TeacherLessonNotes } from './pages/TeacherLessonNotes';
import { TeacherSchemeOfWork } from './pages/TeacherSchemeOfWork';
import { TeacherSelfQuizResults } from './pages/TeacherSelfQuizResults';
import { LearningContentManager } from './pages/LearningContentManager';
import { TeachingQualityTracker } from './pages/TeachingQualityTracker';

export const LESSON_PAGES = {
  'scheme-of-work': TeacherSchemeOfWork,
  curriculum: AdminCurriculumLibrary,
  'scheme-of-work-review': AdminSchemeOfWorkDashboard,
  'scheme-of-work-conflicts': AdminSchemeOfWorkConflicts,
  'scheme-of-work-import': AdminSchemeOfWorkImport,
  'lesson-notes': TeacherLessonNotes,
  'key-points': TeacherKeyPoints,
  'lesson-summary': TeacherLessonSummary,
  'self-quiz': TeacherSelfQuizResults,
  'lesson-notes-review': AdminLessonNoteSpotCheck,
  'learning-content': LearningContentManager,
  'teaching-quality': TeachingQualityTracker,
  'my-teaching-quality': TeachingQualityTracker,
};
