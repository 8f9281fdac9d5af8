import { parseWhenUsed } from './parseWhenUsed';
import type {
  GetCrossSchoolBenchmarkAnswer,
  GetCrossSchoolBenchmarkVariables,
  GetSchoolHealthReportAnswer,
  GetSchoolHealthReportVariables,
  GetSchoolHealthReportHistoryAnswer,
  GetSchoolHealthReportHistoryVariables,
  TriggerSchoolHealthReportNowAnswer,
  TriggerSchoolHealthReportNowVariables,
} from '@/sync/answers.generated';

// The monthly school health report and the cross-school benchmark. Both are made by the server;
// this computer only reads them (and keeps copies of the reports for offline reading).
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const SCHOOL_HEALTH_REPORT_FIELDS = `
  fragment SchoolHealthReportFields on SchoolHealthReport {
    id
    school
    year
    month
    periodStart
    periodEnd
    attendanceTrend { currentRate previousRate delta }
    riskDistribution { high medium low total }
    academicTrend { currentAverage previousAverage delta }
    disciplinaryTrend { currentCount previousCount delta }
    staffPunctuality {
      onTimeRate
      lateCount
      totalRecords
      byStaff { staff name lateCount totalRecords onTimeRate }
    }
    transportUtilization { studentsUsingTransport totalSeatingCapacity utilizationRate }
    hostelOccupancy { occupiedCount totalCapacity occupancyRate }
    generatedAt
    emailedAt
    version
    provisional
    groups { key title }
    indicators {
      key
      group
      label
      unit
      direction
      value
      period { kind label }
      baseline { kind label value delta }
      completeness { level percent note }
      breakdown { label value }
    }
    issues {
      key
      group
      rank
      indicatorKey
      unit
      records
      title
      why
      evidence
      suggestedAction
      goalFrom
      goalTo
    }
    followUp {
      actionId
      issueKey
      group
      title
      ownerName
      status
      outcome
      label
      unit
      from
      goal
      to
      verdict
      goalMet
      text
    }
    dataNotes
  }
`;

export const GET_SCHOOL_HEALTH_REPORT = parseWhenUsed<
  GetSchoolHealthReportAnswer,
  GetSchoolHealthReportVariables
>(`
  query GetSchoolHealthReport($year: Int!, $month: Int!) {
    schoolHealthReport(year: $year, month: $month) {
      ...SchoolHealthReportFields
      issues {
        key
        relatedAlerts { id title severity status ruleLabel firstDetectedAt resolvedAt }
      }
    }
  }
  ${SCHOOL_HEALTH_REPORT_FIELDS}
`);

export const GET_SCHOOL_HEALTH_REPORT_HISTORY = parseWhenUsed<
  GetSchoolHealthReportHistoryAnswer,
  GetSchoolHealthReportHistoryVariables
>(`
  query GetSchoolHealthReportHistory($limit: Int) {
    schoolHealthReportHistory(limit: $limit) { ...SchoolHealthReportFields }
  }
  ${SCHOOL_HEALTH_REPORT_FIELDS}
`);

export const TRIGGER_SCHOOL_HEALTH_REPORT_NOW = parseWhenUsed<
  TriggerSchoolHealthReportNowAnswer,
  TriggerSchoolHealthReportNowVariables
>(`
  mutation TriggerSchoolHealthReportNow {
    triggerSchoolHealthReportNow { ...SchoolHealthReportFields }
  }
  ${SCHOOL_HEALTH_REPORT_FIELDS}
`);

const BENCHMARK_METRICS_FIELDS = `
  fragment BenchmarkMetricsFields on BenchmarkMetrics {
    attendanceRate
    academicAverage
    disciplinaryRatePer100Students
    riskHighPercentage
    staffOnTimeRate
  }
`;

export const GET_CROSS_SCHOOL_BENCHMARK = parseWhenUsed<
  GetCrossSchoolBenchmarkAnswer,
  GetCrossSchoolBenchmarkVariables
>(`
  query GetCrossSchoolBenchmark($year: Int!, $month: Int!) {
    crossSchoolBenchmark(year: $year, month: $month) {
      id
      year
      month
      country
      educationSystem
      cohortSize
      suppressed
      ownSchool { ...BenchmarkMetricsFields }
      peerAverage { ...BenchmarkMetricsFields }
      generatedAt
    }
  }
  ${BENCHMARK_METRICS_FIELDS}
`);
