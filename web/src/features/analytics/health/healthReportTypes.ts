// The health report and its actions as the server sends them (every field may be missing on an
// older report, so readers check before they use one).

export interface HealthReportAction {
  id: string;
  year: number | null;
  month: number | null;
  carriedMonths: number | null;
  issueKey: string | null;
  unit: string | null;
  title: string | null;
  detail: string | null;
  ownerId: string | null;
  ownerName: string | null;
  dueAt: string | null;
  status: string | null;
  overdue: boolean | null;
  outcome: string | null;
  resultVerdict: string | null;
  mine: boolean | null;
  canEdit: boolean | null;
  canClose: boolean | null;
  canReopen: boolean | null;
}

export interface RelatedAlert {
  id: string;
  title: string | null;
  severity: string | null;
  status: string | null;
  ruleLabel: string | null;
  firstDetectedAt: string | null;
}

export interface HealthIssue {
  key: string;
  rank?: number | null;
  unit?: string | null;
  records?: boolean | null;
  title?: string | null;
  why?: string | null;
  evidence?: string[] | null;
  suggestedAction?: string | null;
  goalFrom?: number | null;
  goalTo?: number | null;
  relatedAlerts?: RelatedAlert[] | null;
}

export interface FollowUpRow {
  actionId: string;
  title?: string | null;
  ownerName?: string | null;
  status?: string | null;
  outcome?: string | null;
  verdict?: string | null;
  goalMet?: boolean | null;
  text?: string | null;
}

export interface Indicator {
  key: string;
  group?: string | null;
  label?: string | null;
  unit?: string | null;
  direction?: string | null;
  value?: number | null;
  period?: { kind?: string | null; label?: string | null } | null;
  baseline?: {
    kind?: string | null;
    label?: string | null;
    value?: number | null;
    delta?: number | null;
  } | null;
  completeness?: { level?: string | null; percent?: number | null; note?: string | null } | null;
  breakdown?: { label?: string | null; value?: number | null }[] | null;
}

export interface StaffRow {
  staff?: string | null;
  name?: string | null;
  lateCount?: number | null;
  totalRecords?: number | null;
  onTimeRate?: number | null;
}

export interface HealthReportData {
  id?: string;
  year?: number;
  month?: number;
  version?: number | null;
  provisional?: boolean | null;
  attendanceTrend?: { currentRate?: number | null; delta?: number | null } | null;
  academicTrend?: { currentAverage?: number | null; delta?: number | null } | null;
  disciplinaryTrend?: { currentCount?: number | null; delta?: number | null } | null;
  riskDistribution?: {
    high?: number | null;
    medium?: number | null;
    low?: number | null;
    total?: number | null;
  } | null;
  staffPunctuality?: {
    onTimeRate?: number | null;
    lateCount?: number | null;
    totalRecords?: number | null;
    byStaff?: StaffRow[] | null;
  } | null;
  transportUtilization?: { utilizationRate?: number | null } | null;
  hostelOccupancy?: { occupancyRate?: number | null } | null;
  groups?: { key: string; title?: string | null }[] | null;
  indicators?: Indicator[] | null;
  issues?: HealthIssue[] | null;
  followUp?: FollowUpRow[] | null;
  dataNotes?: string[] | null;
}

export const listOf = <T>(value: T[] | null | undefined): T[] =>
  Array.isArray(value) ? value : [];
