import { counted } from '@tvh/common/naming/counted';
import type { App } from '../../appTypes.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { monthKey } from '../../schedule/periods.js';
import type { ScheduledJob } from '../../schedule/scheduler.js';
import { recordObject, trimmedText } from '../platform/input.js';
import { schoolZoneOf } from '../platform/schoolClock.js';
import {
  completenessLevel,
  ISSUE_RULES,
  MAX_ISSUES,
  SAME_WITHIN,
  type IndicatorReading,
  type IssueRule,
} from './healthReportRules.js';
import {
  monthBounds,
  monthFigures,
  previousMonth,
  type MonthFigures,
} from './schoolMonthFigures.js';

// Making a month's School Health Report from the school's records. The month that is not yet
// final is worked out on every read (provisional: its issues carry only their suggested action);
// on the school's report day the scheduler makes the month before final: the report is kept,
// each issue gets an action, open actions of earlier reports are carried into it, and the last
// report's actions are followed up against the figures. "Generate & email" runs the same code.

export const REPORTS = 'school_health_reports';
export const ACTIONS = 'health_report_actions';
export const HEALTH_REPORT_JOB = 'school-health-report';
const REPORT_VERSION = 2;

export interface YearMonth {
  year: number;
  month: number;
}

const ymKey = (ym: YearMonth) => `${ym.year}-${String(ym.month).padStart(2, '0')}`;
const nextMonth = ({ year, month }: YearMonth): YearMonth =>
  month === 12 ? { year: year + 1, month: 1 } : { year, month: month + 1 };

export const monthLabel = (year: number, month: number) =>
  new Date(Date.UTC(year, month - 1, 1)).toLocaleString('en-GB', {
    month: 'long',
    year: 'numeric',
    timeZone: 'UTC',
  });

export interface ReportSettings {
  enabled: boolean;
  dayOfMonth: number;
  time: string;
  includeStaffNames: boolean;
}

/** The school's settings over the standard ones (on, the 1st at 08:00, no staff names). */
export function reportSettingsOf(app: App, school: string): ReportSettings {
  const rec = app.records.get('schools', school);
  const s = recordObject(recordObject(rec?.data.reportPreferences).healthReportSettings);
  const day = typeof s.dayOfMonth === 'number' ? Math.min(Math.max(s.dayOfMonth, 1), 28) : 1;
  const time = typeof s.time === 'string' && /^\d\d:\d\d$/.test(s.time) ? s.time : '08:00';
  return {
    enabled: s.enabled !== false,
    dayOfMonth: day,
    time,
    includeStaffNames: s.includeStaffNames === true,
  };
}

// ---- indicators ------------------------------------------------------------------------------

const delta = (now: number | null, before: number | null) =>
  now === null || before === null ? null : Math.round((now - before) * 10) / 10;
const share = (part: number, whole: number) =>
  whole > 0 ? Math.round((part / whole) * 1000) / 10 : null;

interface IndicatorDef {
  key: string;
  group: string;
  label: string;
  unit: string;
  direction: string;
  value(f: MonthFigures): number | null;
  /** Who the records should reach: [reached, everyone, what one of them is, what many are]. */
  reach(f: MonthFigures): [number, number, string, string];
}

const INDICATORS: readonly IndicatorDef[] = [
  {
    key: 'attendanceRate',
    group: 'ATTENDANCE',
    label: 'Student attendance',
    unit: 'PERCENT',
    direction: 'HIGHER_BETTER',
    value: (f) => f.attendanceRate,
    reach: (f) => [
      f.coverage.studentsMarked,
      f.students,
      'student has a register mark',
      'students have a register mark',
    ],
  },
  {
    key: 'academicAverage',
    group: 'ACADEMIC',
    label: 'Average mark',
    unit: 'PERCENT',
    direction: 'HIGHER_BETTER',
    value: (f) => f.academicAverage,
    reach: (f) => [
      f.coverage.studentsGraded,
      f.students,
      'student has a mark',
      'students have a mark',
    ],
  },
  {
    key: 'disciplinaryIncidents',
    group: 'WELFARE',
    label: 'Disciplinary incidents',
    unit: 'COUNT',
    direction: 'LOWER_BETTER',
    // No incident in a month is a real zero, so the count is measured whenever there are students.
    value: (f) => (f.students ? f.disciplinaryCount : null),
    reach: (f) => [f.students, f.students, 'student is counted', 'students are counted'],
  },
  {
    key: 'studentsAtHighRisk',
    group: 'WELFARE',
    label: 'Students at high risk',
    unit: 'COUNT',
    direction: 'LOWER_BETTER',
    value: (f) => (f.students ? f.risk.high : null),
    reach: (f) => [
      Math.min(f.coverage.studentsMarked, f.coverage.studentsGraded),
      f.students,
      'student has both register marks and marks',
      'students have both register marks and marks',
    ],
  },
  {
    key: 'staffOnTimeRate',
    group: 'STAFF',
    label: 'Staff signed in on time',
    unit: 'PERCENT',
    direction: 'HIGHER_BETTER',
    value: (f) => f.staffOnTimeRate,
    reach: (f) => [
      f.coverage.staffSignedIn,
      f.coverage.staff,
      'staff signed in',
      'staff signed in',
    ],
  },
];

const GROUPS = [
  { key: 'ATTENDANCE', title: 'Attendance' },
  { key: 'ACADEMIC', title: 'Academic work' },
  { key: 'WELFARE', title: 'Welfare' },
  { key: 'STAFF', title: 'Staff' },
];

function readingsOf(now: MonthFigures, before: MonthFigures): IndicatorReading[] {
  return INDICATORS.map((d) => {
    const [reached, everyone] = d.reach(now);
    return {
      key: d.key,
      value: d.value(now),
      before: d.value(before),
      coverage: share(reached, everyone),
      share: d.key === 'studentsAtHighRisk' ? share(now.risk.high, now.risk.total) : undefined,
    };
  });
}

function indicatorsOf(ym: YearMonth, now: MonthFigures, readings: IndicatorReading[]) {
  const prior = previousMonth(ym.year, ym.month);
  return INDICATORS.map((d, i) => {
    const r = readings[i];
    const [reached, everyone, one, many] = d.reach(now);
    const level = everyone ? completenessLevel(r.coverage) : 'NONE';
    return {
      key: d.key,
      group: d.group,
      label: d.label,
      unit: d.unit,
      direction: d.direction,
      value: r.value,
      period: { kind: 'MONTH', label: monthLabel(ym.year, ym.month) },
      baseline: {
        kind: 'PREVIOUS_MONTH',
        label: monthLabel(prior.year, prior.month),
        value: r.before,
        delta: delta(r.value, r.before),
      },
      completeness: {
        level,
        percent: r.coverage ?? 0,
        note: everyone
          ? `${reached} of ${counted(everyone, one, many)}.`
          : 'No records for this month.',
      },
      breakdown: [],
    };
  });
}

// ---- issues ----------------------------------------------------------------------------------

/** The first rule each indicator crosses, most important first, at most MAX_ISSUES. */
function crossedRules(readings: IndicatorReading[]): { rule: IssueRule; r: IndicatorReading }[] {
  const byKey = new Map(readings.map((r) => [r.key, r]));
  const taken = new Set<string>();
  const out: { rule: IssueRule; r: IndicatorReading }[] = [];
  for (const rule of ISSUE_RULES) {
    const r = byKey.get(rule.indicatorKey);
    if (!r || taken.has(rule.indicatorKey) || !rule.crosses(r)) continue;
    taken.add(rule.indicatorKey);
    out.push({ rule, r });
  }
  return out.slice(0, MAX_ISSUES);
}

const measureOf = (rule: IssueRule, r: IndicatorReading) =>
  rule.measures === 'coverage' ? r.coverage : r.value;

function issuesOf(readings: IndicatorReading[]) {
  return crossedRules(readings).map(({ rule, r }, i) => ({
    key: rule.key,
    group: rule.group,
    rank: i + 1,
    indicatorKey: rule.indicatorKey,
    unit: rule.unit,
    records: rule.records,
    title: rule.title,
    why: rule.why(r),
    evidence: evidenceOf(rule, r),
    suggestedAction: rule.suggestedAction,
    goalFrom: measureOf(rule, r),
    goalTo: rule.goal(r),
  }));
}

function evidenceOf(rule: IssueRule, r: IndicatorReading): string[] {
  const unit = rule.unit === 'PERCENT' ? '%' : '';
  const lines: string[] = [];
  if (r.value !== null) lines.push(`This month: ${r.value}${unit}`);
  if (r.before !== null) lines.push(`The month before: ${r.before}${unit}`);
  if (r.coverage !== null && r.coverage < 100)
    lines.push(`The records reach ${r.coverage}% of the people counted.`);
  return lines;
}

// ---- follow-up of the last report's actions --------------------------------------------------

function verdictOf(unit: string, higherBetter: boolean, from: number | null, to: number | null) {
  if (from === null || to === null) return 'NOT_MEASURABLE';
  const change = to - from;
  if (Math.abs(change) <= (SAME_WITHIN[unit] ?? 0)) return 'NO_CHANGE';
  return change > 0 === higherBetter ? 'IMPROVED' : 'WORSE';
}

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);

/** The actions a report sets or carries for a month (the ones carried keep where they sat). */
export function actionsOfMonth(app: App, school: string, ym: YearMonth): StoredRecord[] {
  const key = ymKey(ym);
  return app.records.list(ACTIONS, { school }).filter((a) => {
    const sat = Array.isArray(a.data.carriedFrom) ? a.data.carriedFrom.map(String) : [];
    return (
      (Number(a.data.year) === ym.year && Number(a.data.month) === ym.month) || sat.includes(key)
    );
  });
}

function followUpOf(app: App, school: string, ym: YearMonth, readings: IndicatorReading[]) {
  const byKey = new Map(readings.map((r) => [r.key, r]));
  const prior = previousMonth(ym.year, ym.month);
  return actionsOfMonth(app, school, prior).map((a) => {
    const d = a.data;
    const rule = ISSUE_RULES.find((r) => r.key === d.issueKey);
    const reading = rule ? byKey.get(rule.indicatorKey) : undefined;
    const def = rule ? INDICATORS.find((x) => x.key === rule.indicatorKey) : undefined;
    const from = num(d.goalFrom);
    const goal = num(d.goalTo);
    const to = rule && reading ? measureOf(rule, reading) : null;
    const higherBetter = rule?.measures === 'coverage' || def?.direction === 'HIGHER_BETTER';
    const verdict = verdictOf(String(d.unit ?? ''), higherBetter, from, to);
    const goalMet = goal !== null && to !== null ? (higherBetter ? to >= goal : to <= goal) : false;
    const status = trimmedText(d.status) || 'OPEN';
    const label = rule?.measures === 'coverage' ? 'Students with a register mark' : def?.label;
    return {
      actionId: a.id,
      issueKey: d.issueKey ?? null,
      group: d.group ?? null,
      title: d.title ?? null,
      ownerName: d.ownerName ?? null,
      status,
      outcome: d.outcome ?? null,
      label: label ?? null,
      unit: d.unit ?? null,
      from,
      goal,
      to,
      verdict,
      goalMet,
      text: followUpText(status, label ?? 'The figure', d.unit, from, to),
    };
  });
}

function followUpText(
  status: string,
  label: string,
  unit: unknown,
  from: number | null,
  to: number | null,
) {
  const u = unit === 'PERCENT' ? '%' : '';
  const done =
    status === 'DONE'
      ? 'Marked done.'
      : status === 'DROPPED'
        ? 'Dropped.'
        : 'Not finished: carried into this month.';
  if (from === null || to === null) return `${done} ${label} could not be compared.`;
  return `${done} ${label} went from ${from}${u} to ${to}${u}.`;
}

// ---- the report ------------------------------------------------------------------------------

function reportData(app: App, school: string, ym: YearMonth, at: Date, provisional: boolean) {
  const prior = previousMonth(ym.year, ym.month);
  const now = monthFigures(app, school, ym.year, ym.month);
  const before = monthFigures(app, school, prior.year, prior.month);
  const readings = readingsOf(now, before);
  const { from, to } = monthBounds(ym.year, ym.month);
  const notes: string[] = [];
  if (!now.students) notes.push('There are no active students on the roll.');
  return {
    year: ym.year,
    month: ym.month,
    periodStart: new Date(from).toISOString(),
    periodEnd: new Date(to - 1).toISOString(),
    attendanceTrend: {
      currentRate: now.attendanceRate,
      previousRate: before.attendanceRate,
      delta: delta(now.attendanceRate, before.attendanceRate),
    },
    riskDistribution: now.risk,
    academicTrend: {
      currentAverage: now.academicAverage,
      previousAverage: before.academicAverage,
      delta: delta(now.academicAverage, before.academicAverage),
    },
    disciplinaryTrend: {
      currentCount: now.disciplinaryCount,
      previousCount: before.disciplinaryCount,
      delta: now.disciplinaryCount - before.disciplinaryCount,
    },
    staffPunctuality: {
      onTimeRate: now.staffOnTimeRate,
      lateCount: now.staffLate,
      totalRecords: now.staffRecords,
      byStaff: now.byStaff as unknown as Json,
    },
    // The school keeps no transport or hostel figures a month can be read from.
    transportUtilization: {
      studentsUsingTransport: 0,
      totalSeatingCapacity: 0,
      utilizationRate: null,
    },
    hostelOccupancy: { occupiedCount: 0, totalCapacity: 0, occupancyRate: null },
    generatedAt: at.toISOString(),
    emailedAt: null,
    reportVersion: REPORT_VERSION,
    provisional,
    groups: GROUPS,
    indicators: indicatorsOf(ym, now, readings) as unknown as Json,
    issues: issuesOf(readings) as unknown as Json,
    followUp: followUpOf(app, school, ym, readings) as unknown as Json,
    dataNotes: notes,
  } satisfies RecordData;
}

/** The month's report worked out now, not kept: the month that is not final yet. */
export function provisionalReport(app: App, school: string, ym: YearMonth, at: Date): RecordData {
  return reportData(app, school, ym, at, true);
}

/**
 * The month's report as it stands: the kept final one, else, for the months not final yet
 * (this one, and last month until its report day), the one worked out now; null otherwise.
 */
export function currentReportOf(
  app: App,
  school: string,
  ym: YearMonth,
  at: Date,
): { kept: StoredRecord | null; data: RecordData } | null {
  const kept = keptReport(app, school, ym);
  if (kept) return { kept, data: kept.data };
  const [year, month] = monthKey(at, schoolZoneOf(app, school)).split('-').map(Number);
  const current = { year, month };
  const last = previousMonth(current.year, current.month);
  const open =
    (ym.year === current.year && ym.month === current.month) ||
    (ym.year === last.year && ym.month === last.month);
  return open ? { kept: null, data: provisionalReport(app, school, ym, at) } : null;
}

export function keptReport(app: App, school: string, ym: YearMonth): StoredRecord | null {
  return (
    app.records
      .list(REPORTS, { school })
      .find((r) => Number(r.data.year) === ym.year && Number(r.data.month) === ym.month) ?? null
  );
}

/**
 * Noon UTC of the day the report of `review` is made (its report day, the month after): when
 * an action set for it is looked at again.
 */
function reviewDay(app: App, school: string, review: YearMonth) {
  const day = reportSettingsOf(app, school).dayOfMonth;
  return new Date(Date.UTC(review.year, review.month, day, 12)).toISOString();
}

/**
 * Open actions of earlier reports move into this month: the same action, one month more
 * carried, so its owner keeps one thing to do and the months it sat in still list it.
 */
function carryOpenActions(app: App, school: string, ym: YearMonth): number {
  const review = nextMonth(ym);
  let carried = 0;
  for (const a of app.records.list(ACTIONS, { school })) {
    const y = Number(a.data.year);
    const m = Number(a.data.month);
    const earlier = y < ym.year || (y === ym.year && m < ym.month);
    if (!earlier || (a.data.status ?? 'OPEN') !== 'OPEN') continue;
    const sat = Array.isArray(a.data.carriedFrom) ? a.data.carriedFrom.map(String) : [];
    app.writer.update(a, {
      year: ym.year,
      month: ym.month,
      reviewYear: review.year,
      reviewMonth: review.month,
      carriedMonths: (num(a.data.carriedMonths) ?? 0) + 1,
      carriedFrom: [...sat, ymKey({ year: y, month: m })],
    });
    carried += 1;
  }
  return carried;
}

/** An action for each issue that has none this month, given to the administrator. */
function setActions(app: App, school: string, ym: YearMonth, issues: RecordData[]): number {
  const review = nextMonth(ym);
  const month = app.records
    .list(ACTIONS, { school })
    .filter((a) => Number(a.data.year) === ym.year && Number(a.data.month) === ym.month);
  let made = 0;
  for (const issue of issues) {
    if (month.some((a) => a.data.issueKey === issue.key)) continue;
    app.writer.create(ACTIONS, school, {
      year: ym.year,
      month: ym.month,
      reviewYear: review.year,
      reviewMonth: review.month,
      carriedMonths: 0,
      carriedFrom: [],
      issueKey: issue.key as string,
      group: issue.group as string,
      unit: issue.unit as string,
      title: issue.suggestedAction as string,
      detail: issue.title as string,
      // The administrator's account is the school's own id.
      ownerId: school,
      ownerName: 'Admin',
      dueAt: reviewDay(app, school, review),
      status: 'OPEN',
      outcome: null,
      closedAt: null,
      closedByName: null,
      goalFrom: (issue.goalFrom as number | null) ?? null,
      goalTo: (issue.goalTo as number | null) ?? null,
      resultValue: null,
      resultVerdict: null,
    });
    made += 1;
  }
  return made;
}

/** The last report's actions get the number and verdict its follow-up found. */
function recordResults(app: App, followUp: RecordData[]) {
  for (const f of followUp) {
    const rec = app.records.get(ACTIONS, String(f.actionId));
    if (rec)
      app.writer.update(rec, { resultValue: f.to ?? null, resultVerdict: f.verdict ?? null });
  }
}

export interface MadeReport {
  report: StoredRecord;
  year: number;
  month: number;
  issues: number;
  actionsSet: number;
  actionsCarried: number;
  emailedTo: string;
}

/**
 * Makes a month's report final and e-mails it: kept (replacing an earlier making of the same
 * month), its issues given actions, open earlier actions carried in. Making a month again sets
 * no second action for an issue.
 */
export function makeFinalReport(app: App, school: string, ym: YearMonth, at: Date): MadeReport {
  const schoolRec = app.records.get('schools', school);
  const data = reportData(app, school, ym, at, false);
  const followUp = data.followUp as unknown as RecordData[];
  recordResults(app, followUp);
  const actionsCarried = carryOpenActions(app, school, ym);
  const actionsSet = setActions(app, school, ym, data.issues as unknown as RecordData[]);
  const emailedTo = trimmedText(schoolRec?.data.email) || 'the school';
  const kept = keptReport(app, school, ym);
  const fields = { ...data, emailedAt: at.toISOString() } as RecordData;
  const report = kept
    ? app.writer.update(kept, fields)
    : app.writer.create(REPORTS, school, fields);
  app.writer.notify(school, [REPORTS, ACTIONS]);
  app.outbox(
    `[devserver] school health report for ${monthLabel(ym.year, ym.month)} e-mailed to ${emailedTo}`,
  );
  return {
    report,
    year: ym.year,
    month: ym.month,
    issues: (data.issues as unknown[]).length,
    actionsSet,
    actionsCarried,
    emailedTo,
  };
}

/** The month a period's run reports on: the month before the one the report day falls in. */
export function reportedMonthOf(periodKey: string): YearMonth {
  const [year, month] = periodKey.split('-').map(Number);
  return previousMonth(year, month);
}

/** The month before `at` on the school's clock. */
export function lastMonthOf(at: Date, zone?: string): YearMonth {
  return reportedMonthOf(monthKey(at, zone));
}

export const healthReportJob: ScheduledJob<Omit<MadeReport, 'report'> & { reportId: string }> = {
  name: HEALTH_REPORT_JOB,
  period: 'monthly',
  dueTime: (app, school) => {
    const s = reportSettingsOf(app, school);
    if (!s.enabled) return null;
    const [h, m] = s.time.split(':').map(Number);
    return { minutes: h * 60 + m, dayOfMonth: s.dayOfMonth };
  },
  run: (app, school, periodKey, now) => {
    const { report, ...made } = makeFinalReport(app, school, reportedMonthOf(periodKey), now);
    return { ...made, reportId: report.id };
  },
};
