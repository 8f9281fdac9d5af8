import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  SchoolAlertSettingsAnswer,
  SchoolAlertSettingsVariables,
  UpdateSchoolAlertSettingsAnswer,
  UpdateSchoolAlertSettingsVariables,
} from '@/sync/answers.generated';

// The school's oversight settings that the server runs: the daily early-warning check and its
// rules. Read from the network only.

const ALERT_SETTINGS = `
  enabled
  lastRunAt
  rules { rule label description howWorkedOut enabled }
`;

export const SCHOOL_ALERT_SETTINGS = parseWhenUsed<
  SchoolAlertSettingsAnswer,
  SchoolAlertSettingsVariables
>(`
  query SchoolAlertSettings {
    schoolAlertSettings { ${ALERT_SETTINGS} }
  }
`);

export const UPDATE_SCHOOL_ALERT_SETTINGS = parseWhenUsed<
  UpdateSchoolAlertSettingsAnswer,
  UpdateSchoolAlertSettingsVariables
>(`
  mutation UpdateSchoolAlertSettings($enabled: Boolean, $disabledRules: [SchoolAlertRule!]) {
    updateSchoolAlertSettings(enabled: $enabled, disabledRules: $disabledRules) {
      ${ALERT_SETTINGS}
    }
  }
`);
