import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import {
  benchmarkMetrics,
  monthBounds,
  monthFigures,
  previousMonth,
  type MonthFigures,
} from './schoolMonthFigures.js';
import { recordObject, trimmedText } from '../platform/input.js';

// The monthly school health report and the cross-school benchmark. Reports are kept per school
// and month (seeded through test control, or made by "now" from the school's records); the
// benchmark is worked out on each read over the opted-in schools of one country and education
// system. Nothing is e-mailed: the report that would be sent is announced in the outbox.

const STORE = 'school_health_reports';
const READERS = ['VIEW_REPORTS', 'MANAGE_FINANCES'];
const HISTORY_MAX = 60;
/** Fewer opted-in schools than this and the peer average could point at one school. */
const SMALLEST_COHORT = 5;

const monthLabel = (year: number, month: number) =>
  new Date(Date.UTC(year, month - 1, 1)).toLocaleString('en-GB', {
    month: 'long',
    year: 'numeric',
    timeZone: 'UTC',
  });

function yearMonthOf(args: Record<string, unknown>) {
  const { year, month } = args;
  if (typeof year !== 'number' || !Number.isInteger(year) || year < 2000 || year > 9999)
    throw badInput('The year must be a whole number from 2000.');
  if (typeof month !== 'number' || !Number.isInteger(month) || month < 1 || month > 12)
    throw badInput('The month must be a whole number from 1 to 12.');
  return { year, month };
}

// Every stored record's `version` counts its writes, so the report's own format version is kept
// as `reportVersion` (seeds name it so too); a report without one is of the first format.
const shaped = (rec: StoredRecord) => ({
  __typename: 'SchoolHealthReport',
  ...rec.data,
  id: rec.id,
  school: rec.school,
  version: typeof rec.data.reportVersion === 'number' ? rec.data.reportVersion : 1,
});

/** Year then month, newest first, compared as numbers. */
const newestFirst = (a: StoredRecord, b: StoredRecord) =>
  Number(b.data.year) - Number(a.data.year) || Number(b.data.month) - Number(a.data.month);

function reportsOf(app: App, school: string) {
  return app.records.list(STORE, { school }).sort(newestFirst);
}

function storedReport(app: App, school: string, year: number, month: number) {
  return (
    reportsOf(app, school).find(
      (r) => Number(r.data.year) === year && Number(r.data.month) === month,
    ) ?? null
  );
}

// ---- making a report -------------------------------------------------------------------------

const delta = (now: number | null, before: number | null) =>
  now === null || before === null ? null : Math.round((now - before) * 10) / 10;

function indicator(
  key: string,
  group: string,
  label: string,
  unit: string,
  direction: string,
  value: number | null,
  before: number | null,
  period: { year: number; month: number },
  prior: { year: number; month: number },
) {
  return {
    key,
    group,
    label,
    unit,
    direction,
    value,
    period: { kind: 'MONTH', label: monthLabel(period.year, period.month) },
    baseline: {
      kind: 'PREVIOUS_MONTH',
      label: monthLabel(prior.year, prior.month),
      value: before,
      delta: delta(value, before),
    },
    completeness:
      value === null
        ? { level: 'NONE', percent: 0, note: 'No records for this month.' }
        : { level: 'FULL', percent: 100, note: null },
    breakdown: [],
  };
}

function reportData(app: App, school: string, year: number, month: number, at: Date): RecordData {
  const prior = previousMonth(year, month);
  const now: MonthFigures = monthFigures(app, school, year, month);
  const before: MonthFigures = monthFigures(app, school, prior.year, prior.month);
  const { from, to } = monthBounds(year, month);
  const period = { year, month };
  return {
    year,
    month,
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
    transportUtilization: {
      studentsUsingTransport: 0,
      totalSeatingCapacity: 0,
      utilizationRate: null,
    },
    hostelOccupancy: { occupiedCount: 0, totalCapacity: 0, occupancyRate: null },
    generatedAt: at.toISOString(),
    emailedAt: at.toISOString(),
    reportVersion: 2,
    provisional: false,
    groups: [
      { key: 'ATTENDANCE', title: 'Attendance' },
      { key: 'ACADEMIC', title: 'Academic work' },
      { key: 'WELFARE', title: 'Welfare' },
      { key: 'STAFF', title: 'Staff' },
    ],
    indicators: [
      indicator(
        'attendanceRate',
        'ATTENDANCE',
        'Student attendance',
        'PERCENT',
        'HIGHER_BETTER',
        now.attendanceRate,
        before.attendanceRate,
        period,
        prior,
      ),
      indicator(
        'academicAverage',
        'ACADEMIC',
        'Average mark',
        'PERCENT',
        'HIGHER_BETTER',
        now.academicAverage,
        before.academicAverage,
        period,
        prior,
      ),
      indicator(
        'disciplinaryIncidents',
        'WELFARE',
        'Disciplinary incidents',
        'COUNT',
        'LOWER_BETTER',
        now.disciplinaryCount,
        before.disciplinaryCount,
        period,
        prior,
      ),
      indicator(
        'studentsAtHighRisk',
        'WELFARE',
        'Students at high risk',
        'COUNT',
        'LOWER_BETTER',
        now.risk.high,
        before.risk.high,
        period,
        prior,
      ),
      indicator(
        'staffOnTimeRate',
        'STAFF',
        'Staff signed in on time',
        'PERCENT',
        'HIGHER_BETTER',
        now.staffOnTimeRate,
        before.staffOnTimeRate,
        period,
        prior,
      ),
    ] as unknown as Json,
    issues: [],
    followUp: [],
    dataNotes: [],
  };
}

// ---- operations ------------------------------------------------------------------------------

function schoolHealthReport(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, READERS);
  const { year, month } = yearMonthOf(args);
  const rec = storedReport(ctx.app, claims.school, year, month);
  return rec ? shaped(rec) : null;
}

function schoolHealthReportHistory(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, READERS);
  const limit = args.limit ?? 12;
  if (typeof limit !== 'number' || !Number.isInteger(limit) || limit < 1 || limit > HISTORY_MAX)
    throw badInput(`The limit must be a whole number from 1 to ${HISTORY_MAX}.`);
  return reportsOf(ctx.app, claims.school).slice(0, limit).map(shaped);
}

/** Makes last month's report from the school's records now, replacing any kept for that month. */
function triggerSchoolHealthReportNow(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  const at = serverNow(ctx.app);
  const { year, month } = previousMonth(at.getUTCFullYear(), at.getUTCMonth() + 1);
  const data = reportData(ctx.app, claims.school, year, month, at);
  const kept = storedReport(ctx.app, claims.school, year, month);
  const saved = kept
    ? ctx.app.writer.update(kept, data)
    : ctx.app.writer.create(STORE, claims.school, data);
  ctx.app.outbox(
    `[devserver] school health report for ${monthLabel(year, month)} e-mailed to ${
      trimmedText(school.data.email) || 'the school'
    }`,
  );
  return shaped(saved);
}

function cohortKey(school: StoredRecord) {
  const country = trimmedText(recordObject(school.data.address).country).toLowerCase();
  const system = trimmedText(recordObject(school.data.educationSystem).system).toLowerCase();
  return { country, system };
}

const optedIn = (school: StoredRecord) =>
  recordObject(recordObject(school.data.reportPreferences).crossSchoolBenchmarking).optedIn ===
  true;

function averageOf(rows: ReturnType<typeof benchmarkMetrics>[]) {
  const keys = Object.keys(rows[0]) as (keyof (typeof rows)[number])[];
  return Object.fromEntries(
    keys.map((k) => {
      const values = rows.map((r) => r[k]).filter((v): v is number => v !== null);
      const avg = values.length ? values.reduce((a, b) => a + b, 0) / values.length : null;
      return [k, avg === null ? null : Math.round(avg * 10) / 10];
    }),
  );
}

function crossSchoolBenchmark(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['VIEW_REPORTS']);
  const { year, month } = yearMonthOf(args);
  const own = ctx.app.records.get('schools', claims.school);
  if (!own || own.deleted) throw notFound('School not found.');
  if (!optedIn(own))
    throw forbidden('Opt in to cross-school benchmarking to see how your school compares.');
  const key = cohortKey(own);
  // A school that has not named its country and system is compared with nobody but itself.
  const cohort =
    key.country && key.system
      ? ctx.app.records.list('schools', { school: null }).filter((s) => {
          const k = cohortKey(s);
          return optedIn(s) && k.country === key.country && k.system === key.system;
        })
      : [own];
  const rows = cohort.map((s) => benchmarkMetrics(monthFigures(ctx.app, s.id, year, month)));
  const suppressed = cohort.length < SMALLEST_COHORT;
  return {
    __typename: 'CrossSchoolBenchmark',
    id: `${claims.school}-${year}-${month}`,
    year,
    month,
    country: trimmedText(recordObject(own.data.address).country) || null,
    educationSystem: trimmedText(recordObject(own.data.educationSystem).system) || null,
    cohortSize: cohort.length,
    suppressed,
    // Named by type, so a client that reads them through a fragment on the type matches them.
    ownSchool: {
      __typename: 'BenchmarkMetrics',
      ...benchmarkMetrics(monthFigures(ctx.app, claims.school, year, month)),
    },
    peerAverage: suppressed ? null : { __typename: 'BenchmarkMetrics', ...averageOf(rows) },
    generatedAt: serverNow(ctx.app).toISOString(),
  };
}

export const healthReportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolHealthReport: { type: 'SchoolHealthReport', resolve: schoolHealthReport },
    schoolHealthReportHistory: {
      type: 'SchoolHealthReport',
      resolve: schoolHealthReportHistory,
    },
    crossSchoolBenchmark: { type: 'CrossSchoolBenchmark', resolve: crossSchoolBenchmark },
  },
  mutation: {
    triggerSchoolHealthReportNow: {
      type: 'SchoolHealthReport',
      resolve: triggerSchoolHealthReportNow,
    },
  },
};
