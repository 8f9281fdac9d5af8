import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CloseHealthReportActionAnswer,
  CloseHealthReportActionVariables,
  GenerateSchoolHealthReportPdfAnswer,
  GenerateSchoolHealthReportPdfVariables,
  HealthReportActionsAnswer,
  HealthReportActionsVariables,
  HealthReportPeopleAnswer,
  HealthReportPeopleVariables,
  MyHealthReportAccessAnswer,
  MyHealthReportAccessVariables,
  ReopenHealthReportActionAnswer,
  ReopenHealthReportActionVariables,
  SaveHealthReportActionAnswer,
  SaveHealthReportActionVariables,
} from '@/sync/answers.generated';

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

export const MY_HEALTH_REPORT_ACCESS = parseWhenUsed<
  MyHealthReportAccessAnswer,
  MyHealthReportAccessVariables
>(`
  query MyHealthReportAccess {
    myHealthReportAccess { isAdmin seesReport seesFinance myOpenActions }
  }
`);

export const HEALTH_REPORT_ACTIONS = parseWhenUsed<
  HealthReportActionsAnswer,
  HealthReportActionsVariables
>(`
  query HealthReportActions($year: Int, $month: Int, $mine: Boolean, $status: [String!]) {
    healthReportActions(year: $year, month: $month, mine: $mine, status: $status) {
      ...HealthReportActionFields
    }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const HEALTH_REPORT_PEOPLE = parseWhenUsed<
  HealthReportPeopleAnswer,
  HealthReportPeopleVariables
>(`
  query HealthReportPeople {
    healthReportPeople { id name }
  }
`);

export const SAVE_HEALTH_REPORT_ACTION = parseWhenUsed<
  SaveHealthReportActionAnswer,
  SaveHealthReportActionVariables
>(`
  mutation SaveHealthReportAction($input: HealthReportActionInput!) {
    saveHealthReportAction(input: $input) { ...HealthReportActionFields }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const CLOSE_HEALTH_REPORT_ACTION = parseWhenUsed<
  CloseHealthReportActionAnswer,
  CloseHealthReportActionVariables
>(`
  mutation CloseHealthReportAction($id: ID!, $status: String!, $outcome: String) {
    closeHealthReportAction(id: $id, status: $status, outcome: $outcome) {
      ...HealthReportActionFields
    }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const REOPEN_HEALTH_REPORT_ACTION = parseWhenUsed<
  ReopenHealthReportActionAnswer,
  ReopenHealthReportActionVariables
>(`
  mutation ReopenHealthReportAction($id: ID!) {
    reopenHealthReportAction(id: $id) { ...HealthReportActionFields }
  }
  ${HEALTH_REPORT_ACTION_FIELDS}
`);

export const GENERATE_SCHOOL_HEALTH_REPORT_PDF = parseWhenUsed<
  GenerateSchoolHealthReportPdfAnswer,
  GenerateSchoolHealthReportPdfVariables
>(`
  mutation GenerateSchoolHealthReportPdf($year: Int!, $month: Int!) {
    generateSchoolHealthReportPdf(year: $year, month: $month) { base64 filename }
  }
`);
