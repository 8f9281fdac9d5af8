// One assignment in full: its counters, then the assignment with its answer key, every
// submission with what the student gave, and grading the whole class at once. Changes go
// straight to the server; the page needs a connection for them.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import {
  BULK_UPSERT_GRADE_ENTRIES,
  CLOSE_ASSIGNMENT,
  MARK_ASSIGNMENT_GRADED,
  PUBLISH_ASSIGNMENT,
  UPDATE_ASSIGNMENT,
  UPSERT_GRADE_ENTRY,
} from '../api/assignmentDocuments';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitPage, KitTabs, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { StatusBadge } from '../components/AssignmentCard';
import { AssignmentOverview } from '../components/AssignmentOverview';
import { EditAssignmentDialog } from '../components/EditAssignmentDialog';
import { GradesGrid, type GridRow } from '../components/GradesGrid';
import { SubmissionCard } from '../components/SubmissionCard';
import { useAssignmentStudents } from '../hooks/useAssignmentStudents';
import { useFullAssignment, type Loose } from '../hooks/useFullAssignment';
import { assignmentTypeLabel, sameStatus, timeOf } from '../model/assignmentLabels';
import { replaceGradeEntries } from '../model/gradeMerge';
import { idOf, maxScoreOf } from '../model/submissionSummary';
import styles from './AssignmentDetail.module.css';

type Tab = 'overview' | 'submissions' | 'grades';
type Busy = 'publish' | 'close' | 'mark' | null;

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** The written entries in place, and their students' submissions graded with the grade link. */
function withGrades(a: Loose, written: Loose[]): Loose {
  const graded = new Map(written.map((e) => [idOf(e.student), e]));
  return {
    ...a,
    gradeEntries: replaceGradeEntries(a.gradeEntries, written),
    submissions: (a.submissions ?? []).map((s: Loose) => {
      const entry = graded.get(idOf(s.student));
      if (!entry || String(s.status ?? '').toLowerCase() === 'graded') return s;
      return { ...s, status: 'graded', gradeId: entry.gradeId ?? s.gradeId };
    }),
  };
}

export interface AssignmentDetailProps {
  /** The class view opens it read-only, without a teacher. */
  readOnly?: boolean;
  assignmentId?: string;
  onBack?: () => void;
}

export function AssignmentDetail({
  readOnly = false,
  assignmentId,
  onBack,
}: AssignmentDetailProps) {
  const params = useParams();
  const id = assignmentId ?? params.id ?? '';
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const { assignment: a, setAssignment, error, loading, reload, isOnline } = useFullAssignment(id);
  const students = useAssignmentStudents(a, { onlyTaking: true });
  const [tab, setTab] = useState<Tab>('overview');
  const [busy, setBusy] = useState<Busy>(null);
  const [editing, setEditing] = useState(false);

  useFollowReplacedId('assignments', id, (realId) =>
    navigate(`/teacher/assignments/${realId}`, { replace: true }),
  );
  useEffect(() => {
    if (error) notify('error', error);
  }, [error, notify]);

  const back = () => (onBack ? onBack() : navigate(-1));
  if (!a) {
    return (
      <KitPage title="Assignment">
        {loading || !error ? (
          <p>Loading assignment…</p>
        ) : (
          <>
            <p>Assignment not found.</p>
            <KitButton kind="ghost" onClick={back}>
              ← Back
            </KitButton>
          </>
        )}
      </KitPage>
    );
  }

  const teacher = !readOnly;
  const maxScore = maxScoreOf(a);
  const entries: Loose[] = Array.isArray(a.gradeEntries) ? a.gradeEntries : [];
  const submissions: Loose[] = Array.isArray(a.submissions) ? a.submissions : [];
  const reopening = sameStatus(a.status, 'CLOSED');
  const due = timeOf(a.dueDate);
  const average = Number(a.averageScore);

  const entryInput = (studentId: string, score: string, feedback: string) => ({
    studentId,
    score: Number(score),
    maxScore,
    ...(feedback.trim() ? { feedback: feedback.trim() } : {}),
    termId: idOf(a.term ?? a.termId) || undefined,
    subjectId: idOf(a.subject ?? a.subjectId) || undefined,
  });

  /** After grading, the server's counters are read again so they follow the grades. */
  const graded = (written: Loose[], toast: string) => {
    setAssignment((old) => (old ? withGrades(old, written) : old));
    notify('success', toast);
    void reload();
  };

  const gradeOne = async (studentId: string, score: string, feedback: string) => {
    try {
      const data = await mutateOrThrow(client, UPSERT_GRADE_ENTRY, {
        assignmentId: a.id,
        entry: entryInput(studentId, score, feedback),
      });
      graded([data.upsertGradeEntry], 'Grade saved');
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save grade'));
      return false;
    }
  };

  const gradeAll = async (rows: GridRow[]) => {
    try {
      const data = await mutateOrThrow(client, BULK_UPSERT_GRADE_ENTRIES, {
        assignmentId: a.id,
        entries: rows.map((r) => entryInput(r.studentId, r.score, r.feedback)),
      });
      graded(data.bulkUpsertGradeEntries, `${data.bulkUpsertGradeEntries.length} grade(s) saved`);
      return true;
    } catch (err) {
      notify('error', messageOf(err, 'Failed to save grades'));
      return false;
    }
  };

  const move = async (
    kind: Exclude<Busy, null>,
    doc: typeof PUBLISH_ASSIGNMENT | typeof CLOSE_ASSIGNMENT | typeof MARK_ASSIGNMENT_GRADED,
    done: string,
  ) => {
    setBusy(kind);
    try {
      const data = await mutateOrThrow(client, doc, { id: a.id });
      const answer = Object.values(data)[0];
      setAssignment((old) => ({
        ...old,
        status: answer?.status ?? old?.status,
        ...(kind === 'publish' && reopening ? { allowResponses: true } : {}),
        ...(kind === 'mark' ? { isGraded: true } : {}),
      }));
      notify('success', done);
    } catch (err) {
      notify('error', messageOf(err, 'Failed'));
    } finally {
      setBusy(null);
    }
  };

  const saveEdit = async (input: Loose) => {
    const data = await mutateOrThrow(client, UPDATE_ASSIGNMENT, {
      input,
    });
    setAssignment((old) => ({ ...old, ...data.updateAssignment }));
    setEditing(false);
    notify('success', 'Assignment updated');
  };

  const canAct = teacher && isOnline;
  const actions = teacher ? (
    <>
      {sameStatus(a.status, 'DRAFT') || reopening ? (
        <KitButton
          busy={busy !== null}
          disabled={!canAct}
          onClick={() =>
            void move(
              'publish',
              PUBLISH_ASSIGNMENT,
              reopening
                ? 'Assignment reopened. Students can submit again.'
                : 'Assignment published',
            )
          }
        >
          {busy === 'publish'
            ? reopening
              ? 'Reopening…'
              : 'Publishing…'
            : reopening
              ? 'Reopen'
              : 'Publish'}
        </KitButton>
      ) : null}
      {sameStatus(a.status, 'PUBLISHED') ? (
        <KitButton
          kind="ghost"
          busy={busy !== null}
          disabled={!canAct}
          onClick={() => void move('close', CLOSE_ASSIGNMENT, 'Assignment closed')}
        >
          {busy === 'close' ? 'Closing…' : 'Close'}
        </KitButton>
      ) : null}
      {!a.isGraded && entries.length > 0 ? (
        <KitButton
          busy={busy !== null}
          disabled={!canAct}
          onClick={() =>
            void move(
              'mark',
              MARK_ASSIGNMENT_GRADED,
              'Assignment marked as graded — students can see their results',
            )
          }
        >
          {busy === 'mark' ? '…' : 'Mark graded'}
        </KitButton>
      ) : null}
      <KitButton kind="ghost" disabled={!canAct} onClick={() => setEditing((on) => !on)}>
        {editing ? 'Cancel edit' : '✎ Edit'}
      </KitButton>
    </>
  ) : (
    <>
      <KitButton
        kind="ghost"
        busy={loading}
        disabled={!isOnline}
        onClick={() => void reload()}
        busyLabel="Refreshing..."
      >
        Refresh
      </KitButton>
      <KitButton kind="ghost" onClick={back}>
        ← Back
      </KitButton>
    </>
  );

  const submissionCount = Number(a.submissionCount) || 0;
  return (
    <KitPage
      title={a.title}
      hint={
        <span className={styles.hint}>
          <StatusBadge status={a.status} />
          {a.subject?.name ? <span>📚 {a.subject.name}</span> : null}
          {due !== null ? <span>🗓 Due {formatDate(due)}</span> : null}
          <span>{assignmentTypeLabel(a.assignmentType)}</span>
        </span>
      }
      actions={actions}
    >
      {editing ? (
        <EditAssignmentDialog assignment={a} onSave={saveEdit} onClose={() => setEditing(false)} />
      ) : null}
      <div className={styles.counters}>
        <Counter label="Submissions" value={String(submissionCount)} />
        <Counter label="Graded" value={String(Number(a.gradedCount) || 0)} />
        <Counter
          label="Avg Score"
          value={
            a.averageScore !== null && a.averageScore !== undefined && Number.isFinite(average)
              ? `${Math.round(average)}%`
              : '—'
          }
        />
        <Counter label="Total Points" value={String(maxScore)} />
      </div>
      <KitTabs<Tab>
        tabs={[
          ['overview', 'Overview'],
          ['submissions', submissionCount > 0 ? `Submissions (${submissionCount})` : 'Submissions'],
          ['grades', 'Grades'],
        ]}
        value={tab}
        onChange={setTab}
      />
      <div className={styles.panel} role="tabpanel">
        {tab === 'overview' ? <AssignmentOverview assignment={a} /> : null}
        {tab === 'submissions' ? (
          submissions.length === 0 ? (
            <p className={styles.empty}>
              <span aria-hidden>📭</span> No submissions yet.
            </p>
          ) : (
            <ul className={styles.submissions}>
              {submissions.map((s) => (
                <SubmissionCard
                  key={s.id}
                  assignment={a}
                  submission={s}
                  maxScore={maxScore}
                  teacher={teacher}
                  isOnline={isOnline}
                  onGrade={gradeOne}
                  onChanged={(next) =>
                    setAssignment((old) =>
                      old
                        ? {
                            ...old,
                            submissions: (old.submissions ?? []).map((x: Loose) =>
                              x.id === next.id ? next : x,
                            ),
                          }
                        : old,
                    )
                  }
                />
              ))}
            </ul>
          )
        ) : null}
        {tab === 'grades' ? (
          <GradesGrid
            students={students}
            gradeEntries={entries}
            maxScore={maxScore}
            teacher={teacher}
            isOnline={isOnline}
            onSave={gradeAll}
          />
        ) : null}
      </div>
    </KitPage>
  );
}

function Counter({ label, value }: { label: string; value: string }) {
  return (
    <div className={styles.counter} role="group" aria-label={label}>
      <span className={styles.counterValue}>{value}</span>
      <span className={styles.counterLabel}>{label}</span>
    </div>
  );
}
