export { RiskBadge } from './RiskBadge';
export { useStudentEngagementCache, engagementRows } from './useStudentEngagementCache';
