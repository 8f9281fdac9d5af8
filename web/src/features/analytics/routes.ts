// The analytics pages, by the page keys of the route table.
import { PersonalAnalytics } from './pages/MyAnalyticsPage';

export const ANALYTICS_PAGES = {
  'personal-analytics': PersonalAnalytics,
};
