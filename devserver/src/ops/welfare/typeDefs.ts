import { enumTypeDef } from '../../graphql/enumType.js';
import { ALERT_STATUSES } from './schoolAlerts.js';
import { ALERT_RULE_NAMES } from './schoolAlertSettings.js';
// The welfare domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const welfareTypeDefs = /* GraphQL */ `
  extend type DisciplinaryRecord {
    acknowledgments: [IncidentAcknowledgment!]
  }

  type SchoolAlertSettings {
    enabled: Boolean!
    lastRunAt: String
    rules: [SchoolAlertSettingsRules!]!
  }

  type SchoolAlertSettingsRules {
    rule: SchoolAlertRule!
    label: String!
    description: String!
    howWorkedOut: String!
    enabled: Boolean!
  }

  type SchoolAlertAccess {
    canSeeAcademic: Boolean!
    canSeeStaffing: Boolean!
    canSeeFinance: Boolean!
    canManage: Boolean!
  }

  type SchoolAlert {
    id: ID!
    rule: String
    ruleLabel: String!
    howWorkedOut: String
    audience: String
    severity: String
    status: String
    title: String
    summary: String
    subject: SchoolAlertSubject
    evidence: [SchoolAlertEvidence]!
    series: SchoolAlertSeries
    table: SchoolAlertTable
    explanations: [SchoolAlertExplanations]!
    dataNotes: [String]!
    actions: [SchoolAlertActions]!
    firstDetectedAt: String
    lastSeenAt: String
    resolvedAt: String
    handledAt: String
    handledByName: String
    note: String
    healthReportIssues: [SchoolAlertHealthReportIssues]!
  }

  type SchoolAlertSubject {
    kind: String
    id: ID
    label: String
  }

  type SchoolAlertEvidence {
    label: String
    value: String
  }

  type SchoolAlertSeries {
    title: String
    labels: [String]
    data: [Float]
    unit: String
  }

  type SchoolAlertTable {
    columns: [String]
    rows: [[String]]
  }

  type SchoolAlertExplanations {
    text: String
    basis: String
  }

  type SchoolAlertActions {
    text: String
    target: OpsItemTarget
  }

  type SchoolAlertHealthReportIssues {
    reportId: ID
    year: Float
    month: Float
    label: String
    rank: Float
    title: String
  }

  type SchoolAlertSummary {
    open: Float!
    high: Float!
    medium: Float!
    low: Float!
    lastRunAt: String
  }

  type HealthVisit {
    id: ID!
    patientType: String
    patientName: String
    classLabel: String
    visitedAt: String
    complaint: String
    temperature: Float
    treatment: String
    medication: String
    outcome: String
    guardianNotified: Boolean
    notes: String
    recordedByName: String
  }

  input CreateDisciplinaryRecordInput {
    student: String
    term: String
    title: String
    date: String
    severity: String
    witnesses: [String]
    school: String
    category: String
    status: String
    parentNotified: Boolean
    description: String
  }

  input UpdateDisciplinaryRecordInput {
    id: ID
    parentNotified: Boolean
    parentNotifiedAt: String
    status: String
    term: String
    date: String
    title: String
    category: String
    severity: String
    witnesses: [JSON]
    description: String
    actionTaken: String
  }

  # Records of the students now in a class section, wherever they were when recorded.
  extend input DisciplinaryRecordQueryInput {
    class: ID
  }

  ${enumTypeDef('SchoolAlertRule', ALERT_RULE_NAMES, 'The rule that raised a school alert.')}

  ${enumTypeDef('SchoolAlertStatus', ALERT_STATUSES, 'Where a school alert stands.')}

  input HealthVisitInput {
    patientType: String
    patientId: ID
    visitedAt: String
    complaint: String
    temperature: JSON
    outcome: String
    guardianNotified: JSON
    notes: String
    treatment: String
    medication: String
  }

  extend type Query {
    disciplinaryRecords(input: DisciplinaryRecordQueryInput): DisciplinaryRecordPage
    healthVisits(from: String, to: String, search: String): [HealthVisit!]!
    mySchoolAlertAccess: SchoolAlertAccess!
    schoolAlerts(status: [SchoolAlertStatus!], rule: SchoolAlertRule): [SchoolAlert!]!
    schoolAlertSummary(rule: SchoolAlertRule): SchoolAlertSummary!
    schoolAlert(id: ID): SchoolAlert!
    schoolAlertSettings: SchoolAlertSettings!
  }

  extend type Mutation {
    createDisciplinaryRecord(input: CreateDisciplinaryRecordInput): DisciplinaryRecord
    updateDisciplinaryRecord(input: UpdateDisciplinaryRecordInput): DisciplinaryRecord
    deleteDisciplinaryRecord(id: ID): DeleteResult
    saveHealthVisit(id: ID, input: HealthVisitInput): HealthVisit
    deleteHealthVisit(id: ID): Boolean
    acknowledgeSchoolAlert(id: ID, note: String): SchoolAlert
    dismissSchoolAlert(id: ID, note: String): SchoolAlert
    reopenSchoolAlert(id: ID): SchoolAlert
    runSchoolAlertsNow: SchoolAlertSummary
    updateSchoolAlertSettings(
      enabled: Boolean
      disabledRules: [SchoolAlertRule!]
    ): SchoolAlertSettings!
  }
`;
