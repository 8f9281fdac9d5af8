import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetRiskWeightsAnswer,
  GetRiskWeightsVariables,
  UpdateCrossSchoolBenchmarkingOptInAnswer,
  UpdateCrossSchoolBenchmarkingOptInVariables,
  UpdateHealthReportSettingsAnswer,
  UpdateHealthReportSettingsVariables,
  UpdateRiskWeightsAnswer,
  UpdateRiskWeightsVariables,
} from '@/sync/answers.generated';

// The school's oversight settings that the server runs: the daily early-warning check and its
// rules. Read from the network only.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

// The weights of the students' risk score; the welfare pages read the same record.
const RISK_WEIGHTS = `
  id
  school
  attendanceWeight
  gradeWeight
  disciplinaryWeight
  engagementWeight
  updatedAt
  updatedBy
`;

export const GET_RISK_WEIGHTS = parseWhenUsed<GetRiskWeightsAnswer, GetRiskWeightsVariables>(`
  query GetRiskWeights($schoolId: ID!) {
    riskWeights(schoolId: $schoolId) { ${RISK_WEIGHTS} }
  }
`);

export const UPDATE_RISK_WEIGHTS = parseWhenUsed<
  UpdateRiskWeightsAnswer,
  UpdateRiskWeightsVariables
>(`
  mutation UpdateRiskWeights(
    $schoolId: ID!
    $attendanceWeight: Int!
    $gradeWeight: Int!
    $disciplinaryWeight: Int!
    $engagementWeight: Int
  ) {
    updateRiskWeights(
      schoolId: $schoolId
      attendanceWeight: $attendanceWeight
      gradeWeight: $gradeWeight
      disciplinaryWeight: $disciplinaryWeight
      engagementWeight: $engagementWeight
    ) { ${RISK_WEIGHTS} }
  }
`);

// When the monthly school health report is made; kept in the school record's report preferences.
export const UPDATE_HEALTH_REPORT_SETTINGS = parseWhenUsed<
  UpdateHealthReportSettingsAnswer,
  UpdateHealthReportSettingsVariables
>(`
  mutation UpdateHealthReportSettings(
    $enabled: Boolean!
    $dayOfMonth: Int!
    $time: String!
    $includeStaffNames: Boolean!
  ) {
    updateHealthReportSettings(
      enabled: $enabled
      dayOfMonth: $dayOfMonth
      time: $time
      includeStaffNames: $includeStaffNames
    ) {
      enabled
      dayOfMonth
      time
      includeStaffNames
    }
  }
`);

// Whether the school's figures join the cross-school averages (the report preferences keep it).
export const UPDATE_CROSS_SCHOOL_BENCHMARKING_OPT_IN = parseWhenUsed<
  UpdateCrossSchoolBenchmarkingOptInAnswer,
  UpdateCrossSchoolBenchmarkingOptInVariables
>(`
  mutation UpdateCrossSchoolBenchmarkingOptIn($optedIn: Boolean!) {
    updateCrossSchoolBenchmarkingOptIn(optedIn: $optedIn) { optedIn optedInAt }
  }
`);
