// The administrator's monthly health report: any month up to this one, its history, a copy of
// every month already seen kept on this computer for reading offline, and last month's report
// made and e-mailed on request.
import { useMemo } from 'react';
import { useSchoolHealthReport } from '@/ui/healthReport/useSchoolHealthReport';
import { KitButton, KitPage, useNotify } from '@/ui/kit';
import { HeadlineView, RiskAndSignIns } from '../components/HeadlineView';
import { HealthReportView } from '../components/HealthReportView';
import { useAddressMonth } from '../hooks/useAddressMonth';
import { monthTitle, reportVersion, sameMonth, stepMonth, thisMonth } from '../healthReportFormat';
import type { HealthReportData } from '../healthReportTypes';
import styles from '../HealthReport.module.css';

/** Only a report that carries the month's attendance is a report to show. */
const shownReport = (report: unknown): HealthReportData | null =>
  report && typeof report === 'object' && 'attendanceTrend' in report && report.attendanceTrend
    ? (report as HealthReportData)
    : null;

export function SchoolHealthReportDashboard({ now }: { now?: () => Date }) {
  const clock = now ?? (() => new Date());
  const current = thisMonth(clock());
  const [shown, setShown] = useAddressMonth(() => current, clock);
  const hook = useSchoolHealthReport({ year: shown.year, month: shown.month });
  const notify = useNotify();
  const report = shownReport(hook.report);
  const onCurrent = sameMonth(shown, current);
  const live = onCurrent || report?.provisional === true;

  const history = useMemo(
    () =>
      hook.history
        .map((r) => ({ year: Number(r.year), month: Number(r.month) }))
        .filter((m) => Number.isInteger(m.year) && Number.isInteger(m.month))
        .filter((m) => !sameMonth(m, current)),
    // The current month is a plain pair of numbers; compare on them.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [hook.history, current.year, current.month],
  );

  const triggerNow = async () => {
    try {
      await hook.triggerNow();
      notify('success', "Last month's report has been generated and emailed.");
    } catch (err) {
      console.error('triggerNow error:', err);
      const message = err instanceof Error ? err.message : '';
      notify('error', message || 'Failed to generate & email the report. Please try again.');
    }
  };

  const step = (by: number) => {
    const next = stepMonth(shown, by);
    if (!(by > 0 && sameMonth(shown, current))) setShown(next);
  };

  let main;
  if (hook.loadingCurrent && !report) main = <p className={styles.state}>Loading…</p>;
  else if (report && reportVersion(report) < 2) main = <HeadlineView report={report} />;
  else if (report)
    main = (
      <>
        <HealthReportView report={report} online={hook.isOnline && !hook.isShowingCachedReport} />
        <RiskAndSignIns report={report} />
      </>
    );
  else if (!hook.isOnline)
    main = (
      <p className={styles.state}>
        No cached data for this month yet — connect to the internet to load it.
      </p>
    );
  else if (hook.currentError)
    main = (
      <p className={styles.error} role="alert">
        {hook.currentError || "Couldn't load this report. Try again once you're back online."}
      </p>
    );
  else main = <p className={styles.state}>No data for this month yet.</p>;

  return (
    <KitPage
      title="School Health Report"
      hint={`${monthTitle(shown)}${live ? ' — so far, updates live' : ' — finalized snapshot'}`}
      actions={
        <>
          <KitButton kind="ghost" aria-label="Previous month" onClick={() => step(-1)}>
            ‹
          </KitButton>
          <KitButton
            kind="ghost"
            aria-label="Next month"
            disabled={onCurrent}
            onClick={() => step(1)}
          >
            ›
          </KitButton>
          {onCurrent ? (
            <KitButton
              disabled={hook.triggering || !hook.isOnline}
              title={hook.isOnline ? undefined : 'Needs a connection'}
              onClick={() => void triggerNow()}
            >
              {hook.triggering ? 'Sending…' : 'Generate & email last month now'}
            </KitButton>
          ) : null}
        </>
      }
    >
      {!hook.isOnline ? (
        <p className={styles.warning} role="status">
          You’re offline — showing the last synced data for months you’ve already viewed. Some
          months may not be available yet.
        </p>
      ) : hook.isShowingCachedReport ? (
        <p className={styles.warning} role="status">
          Couldn’t refresh this report{hook.currentError ? '' : ' from the server'} — showing the
          last synced data instead.
        </p>
      ) : null}
      <div className={styles.layout}>
        <nav className={styles.history} aria-label="History">
          <h2 className={styles.historyTitle}>History</h2>
          <button
            type="button"
            className={styles.historyItem}
            aria-current={onCurrent}
            onClick={() => setShown(current)}
          >
            {monthTitle(current)} (current)
          </button>
          {hook.loadingHistory ? <span className={styles.muted}>Loading…</span> : null}
          {history.map((m) => (
            <button
              key={`${m.year}-${m.month}`}
              type="button"
              className={styles.historyItem}
              aria-current={sameMonth(m, shown)}
              onClick={() => setShown(m)}
            >
              {monthTitle(m)}
            </button>
          ))}
        </nav>
        <div className={styles.main}>{main}</div>
      </div>
    </KitPage>
  );
}
