// Who has handed the assignment in, on time or late, and each score, for one class at a glance.
import { KitModal, KitTable } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { displayName } from '@tvh/common/naming/personName';
import { useAssignmentStudents } from '../hooks/useAssignmentStudents';
import { useFullAssignment, type Loose } from '../hooks/useFullAssignment';
import { maxScoreOf, submissionCounts, timelinessOf, workOf } from '../model/submissionSummary';
import styles from './AssignmentDialogs.module.css';

const TIMELINESS_CLASS: Record<string, string | undefined> = {
  Late: styles.late,
  'On time': styles.onTime,
};

export function SubmissionsDialog({
  assignmentId,
  title,
  onClose,
}: {
  assignmentId: string;
  title: string;
  onClose: () => void;
}) {
  const { assignment: a, error } = useFullAssignment(assignmentId);
  const students = useAssignmentStudents(a);
  const max = maxScoreOf(a);
  const counts = a ? submissionCounts(a) : null;
  return (
    <KitModal title={`Submissions — ${title}`} onClose={onClose} closeOnOutsideClick>
      {error && !a ? <p role="alert">{error}</p> : null}
      {!a && !error ? <p className={styles.muted}>Loading submissions…</p> : null}
      {a && counts ? (
        <>
          <div className={styles.counters}>
            <Counter label="Students" value={students.length} />
            <Counter label="Submitted" value={counts.submitted} />
            <Counter label="Graded" value={counts.graded} />
            <Counter label="Avg Score" value={counts.average} />
          </div>
          <KitTable<Loose>
            rows={students}
            empty="No students in this class take the subject."
            columns={[
              { head: 'Student', cell: (s) => displayName(s) || '—' },
              {
                head: 'Status',
                cell: (s) => {
                  const text = timelinessOf(workOf(a, String(s.id)).submission);
                  return <span className={TIMELINESS_CLASS[text] ?? styles.muted}>{text}</span>;
                },
              },
              {
                head: 'Submitted',
                cell: (s) => {
                  const at = workOf(a, String(s.id)).submission?.submittedAt;
                  return at ? formatDate(at) : '—';
                },
              },
              {
                head: 'Score',
                cell: (s) => {
                  const entry = workOf(a, String(s.id)).entry;
                  return entry ? `${entry.score} / ${entry.maxScore ?? max}` : '—';
                },
              },
              { head: 'Feedback', cell: (s) => workOf(a, String(s.id)).entry?.feedback || '—' },
            ]}
          />
        </>
      ) : null}
    </KitModal>
  );
}

export function Counter({ label, value }: { label: string; value: number | string }) {
  return (
    <div className={styles.counter}>
      <span className={styles.counterValue}>{value}</span>
      <span className={styles.counterLabel}>{label}</span>
    </div>
  );
}
