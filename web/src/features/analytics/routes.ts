// The analytics pages, by the page keys of the route table.
import { Analytics } from './pages/AnalyticsPage';
import { PersonalAnalytics } from './pages/MyAnalyticsPage';

export const ANALYTICS_PAGES = {
  'school-analytics': Analytics,
  'personal-analytics': PersonalAnalytics,
};
