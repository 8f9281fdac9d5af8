// The report's first tab: the issues that most need attention, each with its action, and what
// became of the previous report's actions.
import { useNavigate } from 'react-router-dom';
import { alertSeverity } from '@/ui/alerts/alertSeverity';
import { KitBadge, KitTable, type KitColumn } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  actionStatusLabel,
  alertStatusLabel,
  formatIndicatorValue,
  verdictLabel,
} from '../healthReportFormat';
import {
  listOf,
  type FollowUpRow,
  type HealthIssue,
  type HealthReportAction,
  type HealthReportData,
} from '../healthReportTypes';
import styles from '../HealthReport.module.css';

function actionHint(issue: HealthIssue, action: HealthReportAction | null, provisional: boolean) {
  let hint: string;
  if (action) {
    hint = `Given to ${action.ownerName ?? '—'}. Due ${formatDate(action.dueAt) || '—'}.`;
    if ((action.carriedMonths ?? 0) >= 1) hint += ' Carried forward from an earlier report.';
  } else {
    hint = provisional
      ? "The action is set when the month's report is final."
      : 'No action was set for this issue.';
  }
  const hasGoal = issue.goalTo !== null && issue.goalTo !== undefined;
  if (hasGoal)
    hint += ` Aim by the next report: ${formatIndicatorValue(issue.goalTo, issue.unit)} (now ${formatIndicatorValue(issue.goalFrom, issue.unit)}).`;
  return hint;
}

function IssueCard({
  issue,
  action,
  provisional,
}: {
  issue: HealthIssue;
  action: HealthReportAction | null;
  provisional: boolean;
}) {
  const navigate = useNavigate();
  const alerts = listOf(issue.relatedAlerts);
  const status = action ? actionStatusLabel(action.status) : null;
  return (
    <article className={styles.issue}>
      <div className={styles.issueHead}>
        <span className={styles.rank} aria-label="Rank">
          {issue.rank ?? '•'}
        </span>
        <h3 className={styles.issueTitle}>{issue.title}</h3>
        {issue.records ? <KitBadge tone="warn">Records</KitBadge> : null}
      </div>
      {issue.why ? <p className={styles.why}>{issue.why}</p> : null}
      {listOf(issue.evidence).length ? (
        <ul className={styles.evidence}>
          {listOf(issue.evidence).map((line, i) => (
            <li key={i}>{line}</li>
          ))}
        </ul>
      ) : null}
      {alerts.length ? (
        <div className={styles.alerts}>
          <span className={styles.actionLabel}>Early-warning alerts behind this</span>
          {alerts.map((alert) => {
            const severity = alertSeverity(alert.severity);
            return (
              <button
                key={alert.id}
                type="button"
                className={styles.alertButton}
                onClick={() =>
                  navigate(`../alerts?alert=${encodeURIComponent(alert.id)}`, { relative: 'path' })
                }
              >
                <KitBadge tone={severity.tone}>{severity.label}</KitBadge>
                <span>{alert.title}</span>
                <span className={styles.muted}>
                  {alertStatusLabel(alert.status)} · first seen{' '}
                  {formatDate(alert.firstDetectedAt) || '—'}
                </span>
              </button>
            );
          })}
        </div>
      ) : null}
      <div className={styles.actionBox}>
        <span className={styles.actionLabel}>Action</span>
        <span>{action?.title ?? issue.suggestedAction ?? '—'}</span>
        <span className={styles.muted}>{actionHint(issue, action, provisional)}</span>
        {status ? (
          <span>
            <KitBadge tone={status.tone}>{status.label}</KitBadge>
          </span>
        ) : null}
      </div>
    </article>
  );
}

const FOLLOW_UP_COLUMNS: KitColumn<FollowUpRow>[] = [
  {
    head: "Last month's action",
    cell: (r) => (
      <>
        <span>{r.title}</span>
        {r.ownerName ? <span className={styles.hint}>Given to {r.ownerName}</span> : null}
      </>
    ),
  },
  {
    head: 'Action',
    cell: (r) => {
      const status = actionStatusLabel(r.status);
      return <KitBadge tone={status.tone}>{status.label}</KitBadge>;
    },
  },
  {
    head: 'What happened',
    cell: (r) => (
      <>
        <span>{r.text}</span>
        {r.outcome ? <span className={styles.hint}>Note: {r.outcome}</span> : null}
      </>
    ),
  },
  {
    head: 'The number',
    cell: (r) => {
      const verdict = r.verdict ? verdictLabel(r.verdict) : null;
      return (
        <div className={styles.row}>
          {verdict ? <KitBadge tone={verdict.tone}>{verdict.label}</KitBadge> : null}
          {r.goalMet ? <KitBadge tone="ok">Aim reached</KitBadge> : null}
        </div>
      );
    },
  },
];

export function HealthReportSummary({
  report,
  actions,
}: {
  report: HealthReportData;
  actions: HealthReportAction[];
}) {
  const issues = listOf(report.issues);
  const provisional = report.provisional === true;
  return (
    <div className={styles.panel}>
      <h2 className={styles.heading}>What needs attention</h2>
      {issues.length === 0 ? (
        <p className={styles.state}>
          Nothing in this month’s records crossed the line for an action. The Indicators tab shows
          where each figure stands.
        </p>
      ) : (
        issues.map((issue) => (
          <IssueCard
            key={issue.key}
            issue={issue}
            action={actions.find((a) => a.issueKey === issue.key) ?? null}
            provisional={provisional}
          />
        ))
      )}
      <h2 className={styles.heading}>Last month’s actions: what happened</h2>
      <KitTable
        columns={FOLLOW_UP_COLUMNS}
        rows={listOf(report.followUp)}
        rowKey="actionId"
        empty="The report before this one set no actions."
      />
    </div>
  );
}
