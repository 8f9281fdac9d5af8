// The analytics sections only the school server can work out, in page order, with the page each
// links to; and the periods a staff member's own figures can be asked for. The server answers
// the same keys and titles from this table.

export interface ServerAnalyticsSectionInfo {
  key: string;
  title: string;
  route: string;
  routeLabel: string;
}

export const SERVER_ANALYTICS_SECTIONS: readonly ServerAnalyticsSectionInfo[] = [
  {
    key: 'gate',
    title: 'Gate scans and absence texts',
    route: '/admin/attendance/reports',
    routeLabel: 'Open attendance reports',
  },
  {
    key: 'learning',
    title: 'Learning Centre and self-quizzes',
    route: '/admin/curriculum/learning-content',
    routeLabel: 'Open Learning Centre',
  },
  {
    key: 'points',
    title: 'Student points and games',
    route: '/admin/engagement/overview',
    routeLabel: 'Open student engagement',
  },
  {
    key: 'sports',
    title: 'Interhouse sports',
    route: '/admin/sports',
    routeLabel: 'Open sports',
  },
  {
    key: 'family',
    title: 'Parents, website and social',
    route: '/admin/students/parents',
    routeLabel: 'Open parents',
  },
];

export type AnalyticsPeriod = 'CURRENT_TERM' | 'CURRENT_SESSION' | 'ALL';

/** The periods of "My analytics", the default first. */
export const ANALYTICS_PERIODS: readonly { value: AnalyticsPeriod; label: string }[] = [
  { value: 'CURRENT_TERM', label: 'This term' },
  { value: 'CURRENT_SESSION', label: 'This session' },
  { value: 'ALL', label: 'All time' },
];
