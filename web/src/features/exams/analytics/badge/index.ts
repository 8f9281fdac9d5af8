// The look the exam analytics pages share: the dashboard style module and its badge.
export { AnalyticsBadge, dashboardStyles, type AnalyticsTone } from './AnalyticsBadge';
