import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AcknowledgeSchoolAlertAnswer,
  AcknowledgeSchoolAlertVariables,
  DeleteHealthVisitAnswer,
  DeleteHealthVisitVariables,
  DismissSchoolAlertAnswer,
  DismissSchoolAlertVariables,
  HealthVisitsAnswer,
  HealthVisitsVariables,
  MySchoolAlertAccessAnswer,
  MySchoolAlertAccessVariables,
  ReopenSchoolAlertAnswer,
  ReopenSchoolAlertVariables,
  RunSchoolAlertsNowAnswer,
  RunSchoolAlertsNowVariables,
  SaveHealthVisitAnswer,
  SaveHealthVisitVariables,
  SchoolAlertAnswer,
  SchoolAlertVariables,
  SchoolAlertsAnswer,
  SchoolAlertsVariables,
} from '@/sync/answers.generated';

// The welfare pages that live on the server: the early-warning alerts the daily check keeps, and
// the sick-bay log. Both are read from the network only.

const ALERT_FIELDS = `
  id rule ruleLabel howWorkedOut audience severity status title summary
  subject { kind id label }
  evidence { label value }
  series { title labels data unit }
  table { columns rows }
  explanations { text basis }
  dataNotes
  actions { text target { kind id } }
  firstDetectedAt lastSeenAt resolvedAt handledAt handledByName note
  healthReportIssues { reportId year month label rank title }
`;

const ALERT_SUMMARY = 'open high medium low lastRunAt';

export const MY_SCHOOL_ALERT_ACCESS = parseWhenUsed<
  MySchoolAlertAccessAnswer,
  MySchoolAlertAccessVariables
>(`
  query MySchoolAlertAccess {
    mySchoolAlertAccess { canSeeAcademic canSeeStaffing canSeeFinance canManage }
  }
`);

export const SCHOOL_ALERTS = parseWhenUsed<SchoolAlertsAnswer, SchoolAlertsVariables>(`
  query SchoolAlerts($status: [SchoolAlertStatus!], $rule: SchoolAlertRule) {
    schoolAlerts(status: $status, rule: $rule) { ${ALERT_FIELDS} }
    schoolAlertSummary(rule: $rule) { ${ALERT_SUMMARY} }
  }
`);

export const SCHOOL_ALERT = parseWhenUsed<SchoolAlertAnswer, SchoolAlertVariables>(`
  query SchoolAlert($id: ID!) {
    schoolAlert(id: $id) { id status }
  }
`);

export const ACKNOWLEDGE_SCHOOL_ALERT = parseWhenUsed<
  AcknowledgeSchoolAlertAnswer,
  AcknowledgeSchoolAlertVariables
>(`
  mutation AcknowledgeSchoolAlert($id: ID!, $note: String) {
    acknowledgeSchoolAlert(id: $id, note: $note) { id status }
  }
`);

export const DISMISS_SCHOOL_ALERT = parseWhenUsed<
  DismissSchoolAlertAnswer,
  DismissSchoolAlertVariables
>(`
  mutation DismissSchoolAlert($id: ID!, $note: String) {
    dismissSchoolAlert(id: $id, note: $note) { id status }
  }
`);

export const REOPEN_SCHOOL_ALERT = parseWhenUsed<
  ReopenSchoolAlertAnswer,
  ReopenSchoolAlertVariables
>(`
  mutation ReopenSchoolAlert($id: ID!) {
    reopenSchoolAlert(id: $id) { id status }
  }
`);

export const RUN_SCHOOL_ALERTS_NOW = parseWhenUsed<
  RunSchoolAlertsNowAnswer,
  RunSchoolAlertsNowVariables
>(`
  mutation RunSchoolAlertsNow {
    runSchoolAlertsNow { ${ALERT_SUMMARY} }
  }
`);

export const HEALTH_VISIT_FIELDS = `
  fragment HealthVisitFields on HealthVisit {
    id patientType patientName classLabel visitedAt complaint temperature treatment
    medication outcome guardianNotified notes recordedByName
  }
`;

export const HEALTH_VISITS = parseWhenUsed<HealthVisitsAnswer, HealthVisitsVariables>(`
  query HealthVisits($from: String, $to: String, $search: String) {
    healthVisits(from: $from, to: $to, search: $search) { ...HealthVisitFields }
  }
  ${HEALTH_VISIT_FIELDS}
`);

export const SAVE_HEALTH_VISIT = parseWhenUsed<SaveHealthVisitAnswer, SaveHealthVisitVariables>(`
  mutation SaveHealthVisit($id: ID, $input: HealthVisitInput!) {
    saveHealthVisit(id: $id, input: $input) { ...HealthVisitFields }
  }
  ${HEALTH_VISIT_FIELDS}
`);

export const DELETE_HEALTH_VISIT = parseWhenUsed<
  DeleteHealthVisitAnswer,
  DeleteHealthVisitVariables
>(`
  mutation DeleteHealthVisit($id: ID!) {
    deleteHealthVisit(id: $id)
  }
`);
