// One early-warning alert: its head, and when open, what the records show, the possible reasons,
// what the data cannot tell, the suggested steps and the buttons its state allows.
import { Link } from 'react-router-dom';
import { AnalyticsChart, type AnalyticsChartRecord } from '@/ui/charts';
import { KitBadge, KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  actionPath,
  actionsOfStatus,
  present,
  severityOf,
  type AlertAction,
  type SchoolAlert,
} from './alertRules';
import styles from './AlertCentre.module.css';

const SEVERITY_CLASS: Record<string, string | undefined> = {
  HIGH: styles.high,
  MEDIUM: styles.medium,
  LOW: styles.low,
};

function chartOf(series: NonNullable<SchoolAlert['series']>): AnalyticsChartRecord {
  const title = series.title ?? '';
  return {
    type: 'line',
    title,
    labels: (series.labels ?? []).map((label) => label ?? ''),
    series: [{ label: title, data: present(series.data) }],
    percent: series.unit === '%',
  };
}

function headLine(alert: SchoolAlert): string {
  const seen = `${alert.ruleLabel} · first seen ${formatDate(alert.firstDetectedAt)}`;
  if (alert.status !== 'RESOLVED' || !alert.resolvedAt) return seen;
  return `${seen} · no longer found ${formatDate(alert.resolvedAt)}`;
}

function Evidence({ alert }: { alert: SchoolAlert }) {
  const evidence = present(alert.evidence);
  return (
    <section className={styles.part}>
      <h3 className={styles.partTitle}>What the records show</h3>
      {evidence.length ? (
        <dl className={styles.evidence}>
          {evidence.map((e, i) => (
            <div key={i} className={styles.pair}>
              <dt>{e.label}</dt>
              <dd>{e.value}</dd>
            </div>
          ))}
        </dl>
      ) : null}
      {alert.series ? <AnalyticsChart chart={chartOf(alert.series)} /> : null}
      {alert.table ? (
        <div className={styles.tableWrap}>
          <table className={styles.table}>
            <thead>
              <tr>
                {present(alert.table.columns).map((c, i) => (
                  <th key={i} scope="col">
                    {c}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {present(alert.table.rows).map((row, r) => (
                <tr key={r}>
                  {present(row).map((cell, c) => (
                    <td key={c}>{cell}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : null}
    </section>
  );
}

const BUTTON_TEXT: Record<AlertAction, string> = {
  seen: 'Mark as seen',
  dismiss: 'Dismiss',
  reopen: 'Reopen',
};

export function AlertCard({
  alert,
  open,
  onToggle,
  admin,
  reportPage,
  busy,
  onAction,
}: {
  alert: SchoolAlert;
  open: boolean;
  onToggle: () => void;
  /** The administrator's page: suggested steps lead to the records they name. */
  admin: boolean;
  /** The health report page beside this one. */
  reportPage: string;
  busy: boolean;
  onAction: (alert: SchoolAlert, action: AlertAction) => void;
}) {
  const severity = severityOf(alert.severity);
  const explanations = present(alert.explanations);
  const notes = present(alert.dataNotes);
  const issues = present(alert.healthReportIssues);
  const steps = present(alert.actions);
  const bodyId = `alert-${alert.id}`;
  return (
    <li className={`${styles.card} ${SEVERITY_CLASS[alert.severity ?? ''] ?? ''}`}>
      <button
        type="button"
        className={styles.head}
        aria-expanded={open}
        aria-controls={bodyId}
        onClick={onToggle}
      >
        <span className={styles.headText}>
          <strong className={styles.title}>{alert.title}</strong>
          {alert.summary ? <span>{alert.summary}</span> : null}
          <span className={styles.muted}>{headLine(alert)}</span>
        </span>
        <span className={styles.badges}>
          <KitBadge tone={severity.tone}>{severity.label}</KitBadge>
          {alert.status === 'ACKNOWLEDGED' ? <KitBadge tone="ok">Seen</KitBadge> : null}
        </span>
      </button>
      {open ? (
        <div className={styles.body} id={bodyId}>
          <Evidence alert={alert} />
          <section className={styles.part}>
            <h3 className={styles.partTitle}>Possible explanation</h3>
            {explanations.length ? (
              <ul className={styles.items}>
                {explanations.map((e, i) => (
                  <li key={i}>
                    {e.text}
                    {e.basis ? <span className={styles.muted}>{` From: ${e.basis}`}</span> : null}
                  </li>
                ))}
              </ul>
            ) : (
              <p>The records don&apos;t point to a reason. It needs asking about.</p>
            )}
          </section>
          {notes.length ? (
            <section className={styles.part}>
              <h3 className={styles.partTitle}>What this can&apos;t tell you</h3>
              <ul className={styles.items}>
                {notes.map((n, i) => (
                  <li key={i}>{n}</li>
                ))}
              </ul>
            </section>
          ) : null}
          {issues.length ? (
            <section className={styles.part}>
              <h3 className={styles.partTitle}>In the monthly health report</h3>
              <ul className={styles.items}>
                {issues.map((issue, i) => (
                  <li key={i} className={styles.step}>
                    <span>{`${issue.label}, issue ${issue.rank}: ${issue.title}`}</span>
                    <Link
                      className={styles.link}
                      to={`../${reportPage}?year=${issue.year}&month=${issue.month}`}
                      relative="path"
                    >
                      Open report
                    </Link>
                  </li>
                ))}
              </ul>
            </section>
          ) : null}
          {steps.length ? (
            <section className={styles.part}>
              <h3 className={styles.partTitle}>Suggested next step</h3>
              <ul className={styles.items}>
                {steps.map((step, i) => {
                  const to = admin ? actionPath(step.target) : null;
                  return (
                    <li key={i} className={styles.step}>
                      <span>{step.text}</span>
                      {to ? (
                        <Link className={styles.link} to={to}>
                          Open
                        </Link>
                      ) : null}
                    </li>
                  );
                })}
              </ul>
            </section>
          ) : null}
          {alert.howWorkedOut ? (
            <details className={styles.part}>
              <summary>How this is worked out</summary>
              <p>{alert.howWorkedOut}</p>
            </details>
          ) : null}
          {alert.note ? (
            <p className={styles.note}>
              {`Note${alert.handledByName ? ` from ${alert.handledByName}` : ''}: ${alert.note}`}
            </p>
          ) : null}
          {actionsOfStatus(alert.status).length ? (
            <div className={styles.buttons}>
              {actionsOfStatus(alert.status).map((action) => (
                <KitButton
                  key={action}
                  kind={action === 'dismiss' ? 'ghost' : 'primary'}
                  busy={busy}
                  onClick={() => onAction(alert, action)}
                >
                  {BUTTON_TEXT[action]}
                </KitButton>
              ))}
            </div>
          ) : null}
        </div>
      ) : null}
    </li>
  );
}
