import { PAPER_QUALITY } from '../../sync/operations/assessmentCheckDocuments';
import { KitModal, KitTable, type KitColumn } from '../kit';
import { FindingsList } from './FindingsList';
import { SummaryBadges } from './SummaryBadges';
import type { PaperItem, PaperReport, PaperTopic } from './findingTypes';
import { useCheckReport } from './useCheckReport';
import styles from './assessmentChecks.module.css';

export const PAPER_EMPTY = 'Nothing to check on this paper.';

const TOPIC_COLUMNS: KitColumn<PaperTopic>[] = [
  { head: 'Topic', cell: (t) => t.title },
  { head: 'In the scheme', cell: (t) => (t.planned ? 'Yes' : 'No') },
  { head: 'Marks', cell: (t) => t.marks },
  { head: 'Questions', cell: (t) => (t.questions?.length ? t.questions.join(', ') : '—') },
];

const choicesOf = (item: PaperItem) =>
  item.options?.length
    ? item.options.map((o) => `${o.isKey ? '✓ ' : ''}${o.text}: ${o.count}`).join(' · ')
    : '—';

const ITEM_COLUMNS: KitColumn<PaperItem>[] = [
  { head: '#', cell: (i) => i.number },
  { head: 'Question', cell: (i) => i.text ?? '' },
  { head: 'Answered', cell: (i) => i.answered ?? 0 },
  {
    head: 'Scored',
    cell: (i) => (typeof i.facility === 'number' ? `${Math.round(i.facility * 100)}%` : '—'),
  },
  {
    head: 'Spread',
    cell: (i) => (typeof i.discrimination === 'number' ? i.discrimination.toFixed(2) : '—'),
  },
  { head: 'Choices', cell: choicesOf },
];

/** The counts and the server's notes of a paper report; shared by the panel and the dialog. */
export function PaperReportSummary({ report }: { report: PaperReport }) {
  return (
    <>
      <SummaryBadges blocking={report.blocking} warnings={report.warnings} advice={report.advice} />
      {report.note ? <p className={styles.note}>{report.note}</p> : null}
      {report.blocking > 0 && report.overrideNote ? (
        <p className={styles.note}>{report.overrideNote}</p>
      ) : null}
    </>
  );
}

export function PaperReportDialog({ paperId, onClose }: { paperId: string; onClose: () => void }) {
  const { report, loading, error, reload } = useCheckReport<PaperReport>(
    PAPER_QUALITY,
    'paperQuality',
    { questionSet: paperId },
  );
  let body;
  if (error) body = <p role="alert">{error}</p>;
  else if (!report) body = <p className={styles.note}>{loading ? 'Checking the paper…' : ''}</p>;
  else
    body = (
      <>
        <PaperReportSummary report={report} />
        <h3 className={styles.heading}>Findings</h3>
        <FindingsList findings={report.findings} onChanged={reload} emptyText={PAPER_EMPTY} />
        {report.topics.length ? (
          <>
            <h3 className={styles.heading}>Topics</h3>
            <KitTable columns={TOPIC_COLUMNS} rows={report.topics} rowKey="topicId" />
          </>
        ) : null}
        {report.items.length ? (
          <>
            <h3 className={styles.heading}>
              How each question worked ({report.candidates} scripts)
            </h3>
            <p className={styles.note}>
              Scored: the share of the marks students got. Spread: how much better students who did
              well on the rest of the paper did on this question (above 0 is expected).
            </p>
            <KitTable columns={ITEM_COLUMNS} rows={report.items} rowKey="questionId" />
          </>
        ) : null}
      </>
    );
  return (
    <KitModal title={report ? `Check paper: ${report.label}` : 'Check paper'} onClose={onClose}>
      {body}
    </KitModal>
  );
}
