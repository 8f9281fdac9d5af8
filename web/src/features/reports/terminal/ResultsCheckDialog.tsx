// "Check results": the server's check of one class's results for a term, read afresh each time
// the dialog opens or a finding is marked checked.
import { RESULTS_QUALITY } from '../api/assessmentCheckDocuments';
import { FindingsList, useCheckReport, type Finding } from '@/ui/assessmentChecks';
import { KitBadge, KitModal, KitTable, type KitColumn } from '@/ui/kit';
import { averageText } from './terminalTexts';
import styles from './TerminalReports.module.css';

interface SubjectAverage {
  subjectId?: string | null;
  name?: string | null;
  average?: number | null;
  students?: number | null;
}

interface ResultsReport {
  students: number;
  blocking: number;
  warnings: number;
  note?: string | null;
  subjects: SubjectAverage[];
  findings: Finding[];
}

export interface CheckTarget {
  termId: string;
  classSectionId: string;
  label: string;
}

const SUBJECT_COLUMNS: KitColumn<SubjectAverage>[] = [
  { head: 'Subject', cell: (s) => s.name ?? '—' },
  { head: 'Average', cell: (s) => averageText(s.average) },
  { head: 'Students', cell: (s) => s.students ?? 0 },
];

export function ResultsCheckDialog({
  target,
  onClose,
}: {
  target: CheckTarget;
  onClose: () => void;
}) {
  const { report, loading, error, reload } = useCheckReport<ResultsReport>(
    RESULTS_QUALITY,
    'resultsQuality',
    { term: target.termId, classSection: target.classSectionId },
  );
  return (
    <KitModal title={`Check results: ${target.label}`} onClose={onClose}>
      {loading && !report ? (
        <p className={styles.muted}>Checking the results…</p>
      ) : error ? (
        <p role="alert">{error}</p>
      ) : report ? (
        <div className={styles.form}>
          <div className={styles.badges}>
            <KitBadge tone={report.blocking > 0 ? 'bad' : 'ok'}>
              {report.blocking} need a reason
            </KitBadge>
            <KitBadge tone={report.warnings > 0 ? 'warn' : 'muted'}>
              {report.warnings} to check
            </KitBadge>
            <KitBadge tone="muted">{report.students} students</KitBadge>
          </div>
          {report.note ? <p className={styles.line}>{report.note}</p> : null}
          {report.blocking > 0 ? (
            <p className={styles.line}>
              A report whose student has a problem marked &quot;Needs a reason&quot; asks for one
              when it is published.
            </p>
          ) : null}
          <h3 className={styles.sectionTitle}>Findings</h3>
          <FindingsList
            findings={report.findings ?? []}
            onChanged={reload}
            emptyText="Nothing to check in these results."
          />
          <h3 className={styles.sectionTitle}>Class averages</h3>
          <KitTable
            columns={SUBJECT_COLUMNS}
            rows={report.subjects ?? []}
            rowKey={(s) => s.subjectId ?? s.name ?? ''}
            empty="No subject averages yet."
          />
        </div>
      ) : null}
    </KitModal>
  );
}
