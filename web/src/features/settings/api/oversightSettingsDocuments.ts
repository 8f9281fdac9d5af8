import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// The school's oversight settings that the server runs: the daily early-warning check and its
// rules. Read from the network only.

const ALERT_SETTINGS = `
  enabled
  lastRunAt
  rules { rule label description howWorkedOut enabled }
`;

export const SCHOOL_ALERT_SETTINGS = parseWhenUsed(`
  query SchoolAlertSettings {
    schoolAlertSettings { ${ALERT_SETTINGS} }
  }
`);

export const UPDATE_SCHOOL_ALERT_SETTINGS = parseWhenUsed(`
  mutation UpdateSchoolAlertSettings($enabled: Boolean, $disabledRules: [SchoolAlertRule!]) {
    updateSchoolAlertSettings(enabled: $enabled, disabledRules: $disabledRules) {
      ${ALERT_SETTINGS}
    }
  }
`);
