import { useState } from 'react';
import { PAPER_QUALITY } from '../../sync/operations/assessmentCheckDocuments';
import { KitButton } from '../kit';
import { FindingsList } from './FindingsList';
import { PAPER_EMPTY, PaperReportDialog, PaperReportSummary } from './PaperReportDialog';
import type { PaperReport } from './findingTypes';
import { useCheckReport } from './useCheckReport';
import styles from './assessmentChecks.module.css';

/** "Paper checks" on a question set's page; its owner shows it only while the checks are open. */
export function PaperChecksPanel({ paperId }: { paperId: string }) {
  const { report, loading, error, reload } = useCheckReport<PaperReport>(
    PAPER_QUALITY,
    'paperQuality',
    { questionSet: paperId },
  );
  const [full, setFull] = useState(false);
  return (
    <section className={styles.panel} aria-label="Paper checks">
      <div className={styles.panelHead}>
        <h2 className={styles.panelTitle}>Paper checks</h2>
        {report ? (
          <KitButton kind="ghost" onClick={() => setFull(true)}>
            Full report
          </KitButton>
        ) : null}
      </div>
      {error ? <p role="alert">{error}</p> : null}
      {!error && !report && loading ? <p className={styles.note}>Checking the paper…</p> : null}
      {!error && report ? (
        <>
          <PaperReportSummary report={report} />
          <FindingsList findings={report.findings} onChanged={reload} emptyText={PAPER_EMPTY} />
        </>
      ) : null}
      {full ? (
        <PaperReportDialog
          paperId={paperId}
          onClose={() => {
            setFull(false);
            void reload();
          }}
        />
      ) : null}
    </section>
  );
}
