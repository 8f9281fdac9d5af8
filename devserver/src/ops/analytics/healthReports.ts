import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { requirePermission } from '../staff/staffPermission.js';
import { benchmarkMetrics, monthBounds, monthFigures } from './schoolMonthFigures.js';
import { recordObject, trimmedText } from '../platform/input.js';
import { latestDuePeriod, monthKey } from '../../schedule/periods.js';
import { schoolZoneOf } from '../platform/schoolClock.js';
import { schedulerOf } from '../../schedule/scheduler.js';
import { ALERT_RULES } from '../welfare/schoolAlertSettings.js';
import {
  HEALTH_REPORT_JOB,
  healthReportJob,
  keptReport,
  lastMonthOf,
  makeFinalReport,
  currentReportOf,
  REPORTS,
} from './healthReportMaking.js';
import { ISSUE_RULES } from './healthReportRules.js';
import { requestMoment } from '../../schedule/onceAtATime.js';

// Reading the monthly school health report, and the cross-school benchmark. Final reports are
// kept per school and month (made by the monthly job, healthReportMaking.ts); the month not yet
// final is worked out on each read. The benchmark is worked out on each read over the opted-in
// schools of one country and education system. Nothing is e-mailed: the report that would be
// sent is announced in the outbox.

const READERS = ['VIEW_REPORTS', 'MANAGE_FINANCES'];
const HISTORY_MAX = 60;
/** Fewer opted-in schools than this and the peer average could point at one school. */
const SMALLEST_COHORT = 5;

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
  return app.records.list(REPORTS, { school }).sort(newestFirst);
}

// ---- operations ------------------------------------------------------------------------------

function schoolHealthReport(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, READERS);
  const { year, month } = yearMonthOf(args);
  const found = currentReportOf(ctx.app, claims.school, { year, month }, serverNow(ctx.app));
  if (!found) return null;
  if (found.kept) return withAlerts(ctx, claims.school, shaped(found.kept));
  return withAlerts(ctx, claims.school, {
    __typename: 'SchoolHealthReport',
    ...found.data,
    id: `${claims.school}-${year}-${month}-provisional`,
    school: claims.school,
    version: found.data.reportVersion,
  });
}

/** Each issue with the early-warning alerts of its rules that were open during the month. */
function withAlerts(ctx: RequestCtx, school: string, report: RecordData) {
  const { from, to } = monthBounds(Number(report.year), Number(report.month));
  const alerts = ctx.app.records.list('school_alerts', { school }).filter((a) => {
    const first = Date.parse(trimmedText(a.data.firstDetectedAt));
    const over = Date.parse(trimmedText(a.data.resolvedAt));
    return first < to && !(over < from);
  });
  const issues = Array.isArray(report.issues) ? (report.issues as RecordData[]) : [];
  return {
    ...report,
    issues: issues.map((issue) => {
      // The issue's own rule names its alerts; an issue of an earlier making, by its indicator.
      const own = ISSUE_RULES.find((r) => r.key === issue.key);
      const rules = own
        ? own.alertRules
        : ISSUE_RULES.filter((r) => r.indicatorKey === issue.indicatorKey).flatMap(
            (r) => r.alertRules,
          );
      return {
        ...issue,
        relatedAlerts: alerts
          .filter((a) => rules.includes(String(a.data.rule)))
          .map((a) => ({
            id: a.id,
            title: a.data.title ?? null,
            severity: a.data.severity ?? null,
            status: a.data.status ?? null,
            ruleLabel:
              ALERT_RULES.find((r) => r.rule === a.data.rule)?.label ?? String(a.data.rule),
            firstDetectedAt: a.data.firstDetectedAt ?? null,
            resolvedAt: a.data.resolvedAt ?? null,
          })),
      };
    }),
  };
}

function schoolHealthReportHistory(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, READERS);
  const limit = args.limit ?? 12;
  if (typeof limit !== 'number' || !Number.isInteger(limit) || limit < 1 || limit > HISTORY_MAX)
    throw badInput(`The limit must be a whole number from 1 to ${HISTORY_MAX}.`);
  return reportsOf(ctx.app, claims.school).slice(0, limit).map(shaped);
}

/**
 * Makes last month's report final and e-mails it now, by the monthly job's own code. When this
 * month's report day has come and its run has not, this is that run, so the scheduler does not
 * make it again; before the report day it makes last month early and the day's run remakes it.
 */
async function triggerSchoolHealthReportNow(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  const at = serverNow(ctx.app);
  const zone = schoolZoneOf(ctx.app, claims.school);
  const last = lastMonthOf(at, zone);
  const due = healthReportJob.dueTime(ctx.app, claims.school);
  const scheduler = schedulerOf(ctx.app);
  const dayHasCome = !due || latestDuePeriod('monthly', due, at, zone) === monthKey(at, zone);
  if (dayHasCome && scheduler.jobNames().includes(HEALTH_REPORT_JOB))
    await scheduler.runNow(HEALTH_REPORT_JOB, claims.school, ctx.receivedAt);
  // Made early, it is still the job's one run: presses sent together send one report.
  else
    await scheduler.once(HEALTH_REPORT_JOB, claims.school, ctx.receivedAt ?? requestMoment(), () =>
      makeFinalReport(ctx.app, claims.school, last, at),
    );
  const rec = keptReport(ctx.app, claims.school, last);
  if (!rec) throw new Error('The report was not kept.');
  return shaped(rec);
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
  // The peer average is of the other schools: the school's own figures stand beside it.
  const rows = cohort
    .filter((s) => s.id !== claims.school)
    .map((s) => benchmarkMetrics(monthFigures(ctx.app, s.id, year, month)));
  const suppressed = cohort.length < SMALLEST_COHORT || !rows.length;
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
