// The analytics pages, by the page keys of the route table.
import { Analytics } from './pages/AnalyticsPage';
import { PersonalAnalytics } from './pages/MyAnalyticsPage';
import { TeacherDashboard } from './teacher/TeacherDashboard';

export const ANALYTICS_PAGES = {
  'school-analytics': Analytics,
  'personal-analytics': PersonalAnalytics,
  'teacher-dashboard': TeacherDashboard,
};
