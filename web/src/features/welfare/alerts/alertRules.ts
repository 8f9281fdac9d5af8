// What the early-warning page shows of the alerts the server keeps: tabs, labels, tones and the
// buttons each state allows, decided here so the page only draws them.
import type {
  MySchoolAlertAccessAnswer,
  SchoolAlertsAnswer,
  SchoolAlertsVariables,
} from '@/sync/answers.generated';
import { alertSeverity } from '@/ui/alerts/alertSeverity';

export type AlertTab = 'open' | 'dismissed' | 'resolved';
export type AlertStatus = 'OPEN' | 'ACKNOWLEDGED' | 'DISMISSED' | 'RESOLVED';

export type AlertAccess = MySchoolAlertAccessAnswer['mySchoolAlertAccess'];
export type AlertSummary = SchoolAlertsAnswer['schoolAlertSummary'];
export type SchoolAlert = SchoolAlertsAnswer['schoolAlerts'][number];
export type AlertRule = NonNullable<SchoolAlertsVariables['rule']>;

export const ALERT_RULE_LABELS: ReadonlyArray<readonly [AlertRule, string]> = [
  ['CLASS_ATTENDANCE_DECLINE', 'Class attendance falling'],
  ['STUDENT_SUBJECT_DROP', 'Student scores down in several subjects'],
  ['SCORES_NOT_ENTERED', 'Scores not entered'],
  ['CLASS_MISSING_RESULTS', 'Class with many missing results'],
  ['FEE_COLLECTION_BEHIND', 'Fee collection behind'],
];

/** The entries of one of an alert's lists; an empty slot in the stored list shows nothing. */
export const present = <T>(list: readonly (T | null)[] | null | undefined): T[] =>
  (list ?? []).filter((item): item is T => item !== null);

/** The rule a chosen kind names, or null for every kind. */
export const alertRuleOf = (kind: string): AlertRule | null =>
  ALERT_RULE_LABELS.find(([rule]) => rule === kind)?.[0] ?? null;

/** A severity the page has no label for shows its code, muted. */
export const severityOf = (code: string | null) => alertSeverity(code);

export const ALERT_TABS: ReadonlyArray<readonly [AlertTab, string]> = [
  ['open', 'Open'],
  ['dismissed', 'Dismissed'],
  ['resolved', 'Resolved'],
];

export const TAB_STATUSES: Readonly<Record<AlertTab, AlertStatus[]>> = {
  open: ['OPEN', 'ACKNOWLEDGED'],
  dismissed: ['DISMISSED'],
  resolved: ['RESOLVED'],
};

/** The tab an alert of this status is listed under; a status it does not know goes to "Open". */
export function tabOfStatus(status: string | null): AlertTab {
  if (status === 'DISMISSED') return 'dismissed';
  if (status === 'RESOLVED') return 'resolved';
  return 'open';
}

export const canSeeAlerts = (a: AlertAccess | null) =>
  !!a && (a.canSeeAcademic || a.canSeeStaffing || a.canSeeFinance);

export type AlertAction = 'seen' | 'dismiss' | 'reopen';

/** The buttons an alert of this status offers, in the order they stand. */
export function actionsOfStatus(status: string | null): AlertAction[] {
  if (status === 'RESOLVED') return [];
  const out: AlertAction[] = [];
  if (status === 'OPEN') out.push('seen');
  if (status !== 'DISMISSED') out.push('dismiss');
  if (status === 'DISMISSED') out.push('reopen');
  return out;
}

/** Where a suggested step leads in the administrator's area, when it leads anywhere. */
export function actionPath(
  target: { kind: string | null; id: string | null } | null,
): string | null {
  if (!target) return null;
  if (target.kind === 'CLASS_SECTION' && target.id) return `/admin/classes/${target.id}`;
  if (target.kind === 'STUDENT' && target.id) return `/admin/students/${target.id}`;
  if (target.kind === 'FINANCE') return '/admin/finance';
  return null;
}

/** The note a dismissal sends: trimmed, none when nothing is left. */
export function dismissNote(text: string): string | undefined {
  const note = text.trim();
  return note ? note : undefined;
}
