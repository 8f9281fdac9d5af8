// The welfare pages, by the page keys of the route table.
import { AtRiskDashboard } from './pages/AtRiskDashboard';

export const WELFARE_PAGES = {
  'students-at-risk': AtRiskDashboard,
};
