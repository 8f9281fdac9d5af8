import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import type { ScheduledJob } from '../../schedule/scheduler.js';
import { createNotification } from '../../notifications.js';
import { currentTermId } from '../students/studentPage.js';
import { ALERT_RULE_CHECKS, type AlertFinding } from './alertRules.js';
import { ALERT_RULES, alertSettingsOf } from './schoolAlertSettings.js';

// The daily early-warning check: runs the school's switched-on rules over its records and keeps
// the alerts in step with what they find. A finding seen before updates its alert; a new one
// opens an alert; an alert whose finding is gone is resolved. A dismissed alert stays dismissed
// for the rest of the term unless it gets more serious; the administrator can run it at once.
// A serious alert is told to the administrator when it appears; the rest are summed up on
// Mondays.

export const ALERTS = 'school_alerts';
export const ALERT_CHECK_JOB = 'school-alerts';
export const ALERT_SUMMARY_JOB = 'school-alerts-monday-summary';
/** Each morning, on the school's clock: before the school day's first look at the list. */
export const ALERT_CHECK_MINUTES = 6 * 60;

const LIVE = ['OPEN', 'ACKNOWLEDGED', 'DISMISSED'];
const SEVERITY_RANK: Record<string, number> = { LOW: 0, MEDIUM: 1, HIGH: 2 };

export interface AlertCheckResult {
  newAlerts: number;
  stillFound: number;
  noLongerFound: number;
  checkedAt: string;
}

function contentOf(finding: AlertFinding): RecordData {
  const rule = finding.key.split(':')[0];
  return {
    key: finding.key,
    rule,
    severity: finding.severity,
    title: finding.title,
    summary: finding.summary,
    subject: finding.subject,
    evidence: finding.evidence,
    series: finding.series ?? null,
    table: finding.table ?? null,
    explanations: finding.explanations ?? [],
    dataNotes: finding.dataNotes,
    actions: finding.actions,
    howWorkedOut: ALERT_RULES.find((r) => r.rule === rule)?.howWorkedOut ?? null,
  };
}

/** A dismissed alert comes back when it is more serious than when dismissed, or a term later. */
function comesBack(alert: RecordData, finding: AlertFinding, term: string | null): boolean {
  const was = SEVERITY_RANK[String(alert.dismissedSeverity ?? alert.severity)] ?? 0;
  if ((SEVERITY_RANK[finding.severity] ?? 0) > was) return true;
  return typeof alert.dismissedTerm === 'string' && !!term && alert.dismissedTerm !== term;
}

/**
 * The administrator (the school's id as recipient) hears of an alert the moment it is serious:
 * new, grown serious, or back from dismissal serious. One already serious and shown is not
 * told again.
 */
function tellIfSerious(app: App, school: string, finding: AlertFinding, before: RecordData | null) {
  if (finding.severity !== 'HIGH') return;
  if (before && before.severity === 'HIGH' && before.status !== 'DISMISSED') return;
  createNotification(app, school, school, {
    title: 'Serious early warning',
    message: `${finding.title}. ${finding.summary}`,
    type: 'ALERT',
  });
}

export function runAlertCheck(app: App, school: string, now: Date): AlertCheckResult {
  const at = now.toISOString();
  const settings = alertSettingsOf(app.records.get('schools', school)?.data ?? {});
  const rulesOn: string[] = settings.rules.filter((r) => r.enabled).map((r) => r.rule);
  const findings = rulesOn.flatMap((rule) => ALERT_RULE_CHECKS[rule](app, school, now));
  const term = currentTermId(app, school);
  const liveByKey = new Map<string, StoredRecord>();
  for (const rec of app.records.list(ALERTS, { school }))
    if (!rec.deleted && LIVE.includes(String(rec.data.status)) && typeof rec.data.key === 'string')
      liveByKey.set(rec.data.key, rec);
  const result: AlertCheckResult = { newAlerts: 0, stillFound: 0, noLongerFound: 0, checkedAt: at };
  const seen = new Set<string>();
  for (const finding of findings) {
    seen.add(finding.key);
    const known = liveByKey.get(finding.key);
    if (!known) {
      app.writer.create(ALERTS, school, {
        ...contentOf(finding),
        status: 'OPEN',
        firstDetectedAt: at,
        lastSeenAt: at,
        resolvedAt: null,
      });
      result.newAlerts += 1;
      tellIfSerious(app, school, finding, null);
      continue;
    }
    const back = known.data.status === 'DISMISSED' && comesBack(known.data, finding, term);
    if (back || known.data.status !== 'DISMISSED') tellIfSerious(app, school, finding, known.data);
    app.writer.update(known, {
      ...contentOf(finding),
      lastSeenAt: at,
      ...(back ? { status: 'OPEN', dismissedSeverity: null, dismissedTerm: null } : {}),
    });
    result.stillFound += 1;
  }
  // Alerts of a rule switched off are left as they are: nobody looked for them.
  for (const [key, rec] of liveByKey) {
    if (seen.has(key) || !rulesOn.includes(String(rec.data.rule))) continue;
    app.writer.update(rec, { status: 'RESOLVED', resolvedAt: at });
    result.noLongerFound += 1;
  }
  const schoolRec = app.records.get('schools', school);
  if (schoolRec) app.writer.update(schoolRec, { schoolAlertsCheckedAt: at });
  app.writer.notify(school, ['school', ALERTS]);
  return result;
}

export const alertCheckJob: ScheduledJob<AlertCheckResult> = {
  name: ALERT_CHECK_JOB,
  period: 'daily',
  dueTime: (app, school) =>
    alertSettingsOf(app.records.get('schools', school)?.data ?? {}).enabled
      ? { minutes: ALERT_CHECK_MINUTES }
      : null,
  run: (app, school, _period, now) => runAlertCheck(app, school, now),
};

const isMonday = (day: string) => {
  const [y, m, d] = day.split('-').map(Number);
  return new Date(y, m - 1, d).getDay() === 1;
};

/** Monday's note to the administrator of the open alerts that are not serious. */
export function sendMondaySummary(app: App, school: string): { sent: boolean } {
  const open = app.records
    .list(ALERTS, { school })
    .filter((r) => !r.deleted && ['OPEN', 'ACKNOWLEDGED'].includes(String(r.data.status)));
  const medium = open.filter((r) => r.data.severity === 'MEDIUM').length;
  const low = open.filter((r) => r.data.severity === 'LOW').length;
  if (medium + low === 0) return { sent: false };
  createNotification(app, school, school, {
    title: 'Early warnings this week',
    message: `Open: ${medium} worth a look, ${low} for information. See Early-Warning Alerts.`,
    type: 'INFO',
  });
  return { sent: true };
}

/** Runs each morning after the check, and speaks only on Mondays. */
export const alertSummaryJob: ScheduledJob<{ sent: boolean }> = {
  name: ALERT_SUMMARY_JOB,
  period: 'daily',
  dueTime: alertCheckJob.dueTime,
  run: (app, school, period) =>
    isMonday(period) ? sendMondaySummary(app, school) : { sent: false },
};
