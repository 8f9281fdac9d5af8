import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// The monthly school health report and the cross-school benchmark. Both are made by the server;
// this computer only reads them (and keeps copies of the reports for offline reading).

// The actions set by a final report: who does what by when, and what became of it. The server
// decides who may change, close or reopen each one and says so in the `can…` flags.
const HEALTH_REPORT_ACTION_FIELDS = `
  fragment HealthReportActionFields on HealthReportAction {
    id
    year
    month
    reviewYear
    reviewMonth
    carriedMonths
    issueKey
    group
    unit
    title
    detail
    ownerId
    ownerName
    dueAt
    status
    overdue
    outcome
    closedAt
    closedByName
    goalFrom
    goalTo
    resultValue
    resultVerdict
    mine
    canEdit
    canClose
    canReopen
  }
`;

export const MY_HEALTH_REPORT_ACCESS = parseWhenUsed(`
  query MyHealthReportAccess {
    myHealthReportAccess { isAdmin seesReport seesFinance myOpenActions }
  }
`);

export const HEALTH_REPORT_ACTIONS = parseWhenUsed(`
  query HealthReportActions($year: Int, $month: Int, $mine: Boolean, $status: [String!]) {
    healthReportActions(year: $year, month: $month, mine: $mine, status: $status) {
      ...HealthReportActionFields
    }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const HEALTH_REPORT_PEOPLE = parseWhenUsed(`
  query HealthReportPeople {
    healthReportPeople { id name }
  }
`);

export const SAVE_HEALTH_REPORT_ACTION = parseWhenUsed(`
  mutation SaveHealthReportAction($input: HealthReportActionInput!) {
    saveHealthReportAction(input: $input) { ...HealthReportActionFields }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const CLOSE_HEALTH_REPORT_ACTION = parseWhenUsed(`
  mutation CloseHealthReportAction($id: ID!, $status: String!, $outcome: String) {
    closeHealthReportAction(id: $id, status: $status, outcome: $outcome) {
      ...HealthReportActionFields
    }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const REOPEN_HEALTH_REPORT_ACTION = parseWhenUsed(`
  mutation ReopenHealthReportAction($id: ID!) {
    reopenHealthReportAction(id: $id) { ...HealthReportActionFields }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const GENERATE_SCHOOL_HEALTH_REPORT_PDF = parseWhenUsed(`
  mutation GenerateSchoolHealthReportPdf($year: Int!, $month: Int!) {
    generateSchoolHealthReportPdf(year: $year, month: $month) { base64 filename }
  }
`);
