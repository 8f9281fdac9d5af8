import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetEngagementOverviewAnswer,
  GetEngagementOverviewVariables,
} from '@/sync/answers.generated';

// The engagement programme of the student app, as the administrator runs it: server only,
// read without any cached copy.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const GET_ENGAGEMENT_OVERVIEW = parseWhenUsed<
  GetEngagementOverviewAnswer,
  GetEngagementOverviewVariables
>(`
  query GetEngagementOverview($schoolId: ID!, $classSectionId: ID) {
    engagementOverview(schoolId: $schoolId, classSectionId: $classSectionId) {
      day totalStudents activeThisWeek disengagedCount
      classes { classSectionId name students activeThisWeek averageXp }
      disengaged { studentId name className lastActiveDay daysInactive level lostStreak }
    }
  }
`);
