// One month's report in three tabs. Actions exist only on a final report and are worked on the
// server, so their tab is offered only then and only online.
import { useState } from 'react';
import { GENERATE_SCHOOL_HEALTH_REPORT_PDF } from '../../api/healthReportDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { downloadBase64Pdf, KitButton, KitTabs } from '@/ui/kit';
import type { HealthReportData } from '../healthReportTypes';
import { useHealthReportActions } from '../hooks/useHealthReportActions';
import { HealthReportActionsTable } from './HealthReportActionsTable';
import { HealthReportIndicators } from './HealthReportIndicators';
import { HealthReportSummary } from './HealthReportSummary';
import styles from '../HealthReport.module.css';

type Tab = 'summary' | 'indicators' | 'actions';

export function HealthReportView({
  report,
  online = true,
}: {
  report: HealthReportData;
  online?: boolean;
}) {
  const send = useToastedMutation();
  const [tab, setTab] = useState<Tab>('summary');
  const [making, setMaking] = useState(false);
  const final = report.provisional !== true;
  const withActions = final && online;
  const year = Number(report.year);
  const month = Number(report.month);
  const monthActions = useHealthReportActions({ year, month, skip: !withActions });

  const tabs: [Tab, string][] = [
    ['summary', 'Summary'],
    ['indicators', 'Indicators'],
  ];
  if (withActions) tabs.push(['actions', 'Actions']);
  const shown: Tab = tab === 'actions' && !withActions ? 'summary' : tab;

  const downloadPdf = async () => {
    setMaking(true);
    const answer = await send(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year, month });
    setMaking(false);
    const file = answer?.generateSchoolHealthReportPdf;
    if (file) downloadBase64Pdf(file.base64, file.filename);
  };

  return (
    <div className={styles.panel}>
      <div className={styles.tabsBar}>
        <KitTabs tabs={tabs} value={shown} onChange={setTab} />
        <KitButton
          kind="ghost"
          disabled={!online || making}
          title={online ? undefined : 'Needs a connection'}
          onClick={() => void downloadPdf()}
        >
          {making ? 'Making the PDF…' : 'Download PDF'}
        </KitButton>
      </div>
      {!final ? (
        <p className={styles.notice}>
          This month is not final yet. The figures still change, and actions are set when the report
          is made on the school’s report day.
        </p>
      ) : null}
      {shown === 'summary' ? (
        <HealthReportSummary report={report} actions={withActions ? monthActions.actions : []} />
      ) : null}
      {shown === 'indicators' ? <HealthReportIndicators report={report} /> : null}
      {shown === 'actions' ? (
        <HealthReportActionsTable
          year={year}
          month={month}
          onChanged={() => void monthActions.refetch()}
        />
      ) : null}
    </div>
  );
}
