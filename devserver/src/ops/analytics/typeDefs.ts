import { enumTypeDef } from '../../graphql/enumType.js';
import { ANALYTICS_PERIODS } from '@tvh/common/config/serverAnalytics';
// The analytics domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const analyticsTypeDefs = /* GraphQL */ `
  type AnalyticsSection {
    key: String!
    title: String!
    note: String!
    tiles: [AnalyticsSectionTiles!]!
    bests: [AnalyticsSectionBests!]!
    charts: [AnalyticsSectionCharts!]!
    details: [AnalyticsSectionDetails!]!
  }

  type AnalyticsSectionTiles {
    label: String
    value: String
    hint: String
    tone: String
    detail: String
  }

  type AnalyticsSectionBests {
    label: String
    name: String
    value: String
    tone: String
    studentId: ID
    teacherId: JSON
    staffId: JSON
  }

  type AnalyticsSectionCharts {
    type: String
    title: String
    labels: [String]
    series: [AnalyticsSectionChartsSeries]
  }

  type AnalyticsSectionChartsSeries {
    label: String
    data: [Float]
  }

  type AnalyticsSectionDetails {
    key: String
    title: String
    columns: [AnalyticsSectionDetailsColumns]
    rows: [JSON]
  }

  type AnalyticsSectionDetailsColumns {
    key: String
    label: String
    align: String
  }

  type MyStaffAnalytics {
    periodLabel: String
    sections: [AnalyticsSection!]!
  }

  type SchoolHealthReport {
    id: ID
    school: String
    year: Float
    month: Float
    periodStart: String
    periodEnd: String
    attendanceTrend: SchoolHealthReportAttendanceTrend
    riskDistribution: SchoolHealthReportRiskDistribution
    academicTrend: SchoolHealthReportAcademicTrend
    disciplinaryTrend: SchoolHealthReportDisciplinaryTrend
    staffPunctuality: SchoolHealthReportStaffPunctuality
    transportUtilization: SchoolHealthReportTransportUtilization
    hostelOccupancy: SchoolHealthReportHostelOccupancy
    generatedAt: String
    emailedAt: String
    version: Float
    provisional: Boolean
    groups: [SchoolHealthReportGroups]
    indicators: [SchoolHealthReportIndicators]
    issues: [SchoolHealthReportIssues]
    followUp: [SchoolHealthReportFollowUp]
    dataNotes: [String]
  }

  type SchoolHealthReportAttendanceTrend {
    currentRate: Float
    previousRate: Float
    delta: Float
  }

  type SchoolHealthReportRiskDistribution {
    high: Float
    medium: Float
    low: Float
    total: Int
  }

  type SchoolHealthReportAcademicTrend {
    currentAverage: Float
    previousAverage: Float
    delta: Float
  }

  type SchoolHealthReportDisciplinaryTrend {
    currentCount: Int
    previousCount: Int
    delta: Float
  }

  type SchoolHealthReportStaffPunctuality {
    onTimeRate: Float
    lateCount: Int
    totalRecords: Float
    byStaff: [SchoolHealthReportStaffPunctualityByStaff]
  }

  type SchoolHealthReportStaffPunctualityByStaff {
    staff: String
    name: String
    lateCount: Int
    totalRecords: Float
    onTimeRate: Float
  }

  type SchoolHealthReportTransportUtilization {
    studentsUsingTransport: Float
    totalSeatingCapacity: Float
    utilizationRate: JSON
  }

  type SchoolHealthReportHostelOccupancy {
    occupiedCount: Int
    totalCapacity: Float
    occupancyRate: JSON
  }

  type SchoolHealthReportGroups {
    key: String
    title: String
  }

  type SchoolHealthReportIndicators {
    key: String
    group: String
    label: String
    unit: String
    direction: String
    value: Float
    period: SchoolHealthReportIndicatorsPeriod
    baseline: SchoolHealthReportIndicatorsBaseline
    completeness: SchoolHealthReportIndicatorsCompleteness
    breakdown: [SchoolHealthReportIndicatorsBreakdown]
  }

  type SchoolHealthReportIndicatorsPeriod {
    kind: String
    label: String
  }

  type SchoolHealthReportIndicatorsBaseline {
    kind: String
    label: String
    value: Float
    delta: Float
  }

  type SchoolHealthReportIndicatorsCompleteness {
    level: String
    percent: Float
    note: String
  }

  type SchoolHealthReportIndicatorsBreakdown {
    label: String
    value: Float
  }

  type SchoolHealthReportIssues {
    key: String
    group: String
    rank: Float
    indicatorKey: String
    unit: String
    records: Boolean
    title: String
    why: String
    evidence: [String]
    suggestedAction: String
    goalFrom: Float
    goalTo: Float
    relatedAlerts: [SchoolHealthReportIssuesRelatedAlerts]
  }

  type SchoolHealthReportFollowUp {
    actionId: ID
    issueKey: String
    group: String
    title: String
    ownerName: String
    status: String
    outcome: String
    label: String
    unit: String
    from: Float
    goal: Float
    to: Float
    verdict: String
    goalMet: Boolean
    text: String
  }

  type SchoolHealthReportIssuesRelatedAlerts {
    id: ID
    title: String
    severity: String
    status: String
    ruleLabel: String
    firstDetectedAt: String
    resolvedAt: JSON
  }

  type CrossSchoolBenchmark {
    id: ID!
    year: Float!
    month: Float!
    country: String
    educationSystem: String
    cohortSize: Float!
    suppressed: Boolean!
    ownSchool: BenchmarkMetrics!
    peerAverage: BenchmarkMetrics
    generatedAt: String
  }

  type BenchmarkMetrics {
    attendanceRate: Float
    academicAverage: Float
    disciplinaryRatePer100Students: Float
    riskHighPercentage: Float
    staffOnTimeRate: Float
  }

  type HealthReportAccess {
    isAdmin: Boolean!
    seesReport: Boolean!
    seesFinance: Boolean!
    myOpenActions: Float!
  }

  type HealthReportAction {
    id: ID!
    year: Float
    month: Float
    reviewYear: Float
    reviewMonth: Float
    carriedMonths: Float!
    issueKey: String
    group: String
    unit: String
    title: String
    detail: String
    ownerId: ID
    ownerName: String
    dueAt: String
    status: String!
    overdue: Boolean!
    outcome: String
    closedAt: String
    closedByName: String
    goalFrom: Float
    goalTo: Float
    resultValue: Float
    resultVerdict: String
    mine: Boolean!
    canEdit: Boolean!
    canClose: Boolean!
    canReopen: Boolean!
  }

  type RiskWeights {
    id: ID!
    school: String!
    attendanceWeight: Float
    gradeWeight: Float
    disciplinaryWeight: Float
    engagementWeight: Float!
    updatedAt: String!
    updatedBy: String
  }

  type HealthReportSettings {
    enabled: Boolean
    dayOfMonth: Float
    time: String
    includeStaffNames: Boolean
  }

  type CrossSchoolBenchmarkingOptIn {
    optedIn: Boolean
    optedInAt: String
  }

  ${enumTypeDef(
    'AnalyticsPeriod',
    ANALYTICS_PERIODS.map((p) => p.value),
    'The stretch of time the figures of My analytics cover.',
  )}

  input HealthReportActionInput {
    id: ID
    title: String
    ownerId: ID
    dueAt: String
  }

  extend type Query {
    schoolHealthReport(year: Int, month: Int): SchoolHealthReport
    schoolHealthReportHistory(limit: Int): [SchoolHealthReport]
    crossSchoolBenchmark(year: Int, month: Int): CrossSchoolBenchmark!
    myHealthReportAccess: HealthReportAccess!
    healthReportActions(
      year: Int
      month: Int
      mine: Boolean
      status: [String!]
    ): [HealthReportAction!]!
    healthReportPeople: [NamedRef!]!
    riskWeights(schoolId: ID): RiskWeights!
    schoolAnalyticsOnline(sessionId: ID, termId: ID, exclude: [String!]): [AnalyticsSection!]!
    myStaffAnalytics(period: AnalyticsPeriod): MyStaffAnalytics!
  }

  extend type Mutation {
    triggerSchoolHealthReportNow: SchoolHealthReport
    saveHealthReportAction(input: HealthReportActionInput): HealthReportAction
    closeHealthReportAction(id: ID, status: String, outcome: String): HealthReportAction
    reopenHealthReportAction(id: ID): HealthReportAction
    generateSchoolHealthReportPdf(year: Int, month: Int): PdfFile!
    updateHealthReportSettings(
      enabled: Boolean
      dayOfMonth: Int
      time: String
      includeStaffNames: Boolean
    ): HealthReportSettings
    updateCrossSchoolBenchmarkingOptIn(optedIn: Boolean): CrossSchoolBenchmarkingOptIn
    updateRiskWeights(
      schoolId: ID
      attendanceWeight: Int
      gradeWeight: Int
      disciplinaryWeight: Int
      engagementWeight: Int
    ): RiskWeights!
  }
`;
