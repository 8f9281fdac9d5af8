// The staff screen of the monthly report: the month's report for those the server lets see it,
// and the actions given to the signed-in person for everyone.
import { useQuery } from '@apollo/client';
import { useState } from 'react';
import { GET_SCHOOL_HEALTH_REPORT } from '@/sync/operations/healthReportDocuments';
import { MY_HEALTH_REPORT_ACCESS } from '../../api/healthReportDocuments';
import { KitButton, KitPage, KitTabs } from '@/ui/kit';
import { HealthReportActionsTable } from '../components/HealthReportActionsTable';
import { HealthReportView } from '../components/HealthReportView';
import { useAddressMonth } from '../hooks/useAddressMonth';
import {
  lastMonth,
  monthTitle,
  reportVersion,
  sameMonth,
  stepMonth,
  thisMonth,
} from '../healthReportFormat';
import type { HealthReportData } from '../healthReportTypes';
import styles from '../HealthReport.module.css';

function MonthReport({ now }: { now: () => Date }) {
  const current = thisMonth(now());
  const [shown, setShown] = useAddressMonth(() => lastMonth(now()), now);
  const { data, loading, error } = useQuery<{ schoolHealthReport: HealthReportData | null }>(
    GET_SCHOOL_HEALTH_REPORT,
    { variables: shown, fetchPolicy: 'no-cache', errorPolicy: 'all' },
  );
  const report = data?.schoolHealthReport ?? null;
  const onCurrent = sameMonth(shown, current);

  let body;
  if (error && !report)
    body = (
      <p className={styles.error} role="alert">
        {error.message}
      </p>
    );
  else if (loading && !report) body = <p className={styles.state}>Loading…</p>;
  else if (report && reportVersion(report) < 2)
    body = (
      <p className={styles.state}>
        This month’s report was made before indicators and actions were added.
      </p>
    );
  else if (report) body = <HealthReportView report={report} />;
  else body = <p className={styles.state}>No report for this month.</p>;

  return (
    <div className={styles.panel}>
      <div className={styles.monthBar}>
        <KitButton kind="ghost" onClick={() => setShown(stepMonth(shown, -1))}>
          ‹ Earlier
        </KitButton>
        <h2 className={styles.monthTitle}>{monthTitle(shown)}</h2>
        <KitButton
          kind="ghost"
          disabled={onCurrent}
          onClick={() => !onCurrent && setShown(stepMonth(shown, 1))}
        >
          Later ›
        </KitButton>
      </div>
      {body}
    </div>
  );
}

export function HealthReportScreen({ now = () => new Date() }: { now?: () => Date }) {
  const [tab, setTab] = useState<'report' | 'mine'>('report');
  const { data, loading, error, refetch } = useQuery(MY_HEALTH_REPORT_ACCESS, {
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
  });
  const access = data?.myHealthReportAccess ?? null;
  const reReadAccess = () => void refetch().catch(() => undefined);

  let body;
  if (error && !access)
    body = (
      <p className={styles.error} role="alert">
        {error.message}
      </p>
    );
  else if (!access) body = <p className={styles.state}>{loading ? 'Loading…' : ''}</p>;
  else if (access.seesReport || access.seesFinance) {
    const open = access.myOpenActions > 0 ? ` (${access.myOpenActions})` : '';
    body = (
      <>
        <KitTabs
          tabs={[
            ['report', 'Report'],
            ['mine', `Given to me${open}`],
          ]}
          value={tab}
          onChange={setTab}
        />
        {tab === 'report' ? (
          <MonthReport now={now} />
        ) : (
          <HealthReportActionsTable mine onChanged={reReadAccess} />
        )}
      </>
    );
  } else body = <HealthReportActionsTable mine onChanged={reReadAccess} />;

  return (
    <KitPage
      title="School Health Report"
      hint="Each month: where the school's records stand, the three things that most need attention, and what happened to last month's actions."
    >
      {body}
    </KitPage>
  );
}
