import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  MyStaffAnalyticsAnswer,
  MyStaffAnalyticsVariables,
  SchoolAnalyticsOnlineAnswer,
  SchoolAnalyticsOnlineVariables,
} from '@/sync/answers.generated';

// The analytics the school server works out: the sections only it can count, and a staff
// member's own figures. Both answer the record shape of the sections worked out locally; detail
// tables come as a list, each with its key, and their rows as plain objects.

export const ANALYTICS_SECTION_FIELDS = `
  fragment AnalyticsSectionFields on AnalyticsSection {
    key
    title
    note
    tiles { label value hint tone detail }
    bests { label name value tone studentId teacherId staffId }
    charts { type title labels series { label data } }
    details { key title columns { key label align } rows }
  }
`;

export const SCHOOL_ANALYTICS_ONLINE = parseWhenUsed<
  SchoolAnalyticsOnlineAnswer,
  SchoolAnalyticsOnlineVariables
>(`
  query SchoolAnalyticsOnline($sessionId: ID, $termId: ID, $exclude: [String!]) {
    schoolAnalyticsOnline(sessionId: $sessionId, termId: $termId, exclude: $exclude) {
      ...AnalyticsSectionFields
    }
  }
  ${ANALYTICS_SECTION_FIELDS}
`);

export const MY_STAFF_ANALYTICS = parseWhenUsed<MyStaffAnalyticsAnswer, MyStaffAnalyticsVariables>(`
  query MyStaffAnalytics($period: AnalyticsPeriod) {
    myStaffAnalytics(period: $period) {
      periodLabel
      sections { ...AnalyticsSectionFields }
    }
  }
  ${ANALYTICS_SECTION_FIELDS}
`);
