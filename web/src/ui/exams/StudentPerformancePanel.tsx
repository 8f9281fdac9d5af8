// One student's results on a paper, fetched fresh from the server each time it opens: the live
// monitor and the paper page show it for a student who has handed in.
import { useQuery } from '@apollo/client';
import { STUDENT_EXAM_PERFORMANCE } from '../../sync/operations/examDocuments';
import { examAnalyticsPdf, GradingDocumentButton } from '../gradingDocuments';
import { KitBadge, KitTable, type KitColumn } from '../kit';
import {
  overallScore,
  performanceDocument,
  performanceFileName,
  performanceLetter,
  performanceRow,
} from './studentPerformance';
import styles from './StudentPerformancePanel.module.css';

export interface PerformanceSchool {
  name?: string | null;
  logo?: string | null;
  address?: string | null;
}

export interface StudentPerformancePanelProps {
  examTypeId: string;
  studentId: string;
  studentName: string;
  examTypeLabel: string;
  school: PerformanceSchool;
}

type Row = ReturnType<typeof performanceRow> & { id: string };

const COLUMNS: KitColumn<Row>[] = [
  {
    head: 'Subject',
    cell: (r) => (
      <span className={styles.subject}>
        {r.subject}
        {r.pending ? <KitBadge tone="warn">Awaiting review</KitBadge> : null}
      </span>
    ),
  },
  { head: 'Paper', cell: (r) => r.paper },
  { head: 'Questions', cell: (r) => r.questions },
  { head: 'Points', cell: (r) => r.points },
  { head: 'Score', cell: (r) => r.score },
  { head: 'Grade', cell: (r) => r.grade },
];

export function StudentPerformancePanel({
  examTypeId,
  studentId,
  studentName,
  examTypeLabel,
  school,
}: StudentPerformancePanelProps) {
  const { data, loading, error } = useQuery(STUDENT_EXAM_PERFORMANCE, {
    variables: { input: { examTypeId, studentId } },
    fetchPolicy: 'no-cache',
  });
  const results = data?.studentExamPerformance ?? [];
  const score = overallScore(results);
  let body;
  if (loading && !data) body = <p className={styles.note}>Loading performance…</p>;
  else if (error) body = <p className={styles.error}>Couldn&apos;t load performance data.</p>;
  else if (results.length === 0)
    body = (
      <p className={styles.note}>
        No grades yet — this student&apos;s answers may still be queued for grading.
      </p>
    );
  else
    body = (
      <>
        <div className={styles.summary}>
          <span className={styles.score}>{score}%</span>
          <span className={styles.label}>Overall Score</span>
          <KitBadge tone={score >= 60 ? 'ok' : score >= 45 ? 'warn' : 'bad'}>
            {performanceLetter(score)}
          </KitBadge>
        </div>
        <KitTable
          columns={COLUMNS}
          rows={results.map((r) => ({ id: r.id, ...performanceRow(r) }))}
        />
        <div className={styles.actions}>
          <GradingDocumentButton
            fileName={performanceFileName(studentName)}
            document={() =>
              examAnalyticsPdf(
                performanceDocument({ school, studentName, paperLabel: examTypeLabel, results }),
              )
            }
          />
        </div>
      </>
    );
  return (
    <section className={styles.panel} aria-label="Performance">
      <h3 className={styles.heading}>Performance</h3>
      {body}
    </section>
  );
}
