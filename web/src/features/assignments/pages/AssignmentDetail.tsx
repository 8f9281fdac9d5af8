// One assignment in full: questions with their answers, every submission with what the student
// gave, and grading one by one or the whole class at once. Changes go straight to the server.
import { useApolloClient } from '@apollo/client';
import { ArrowLeft, RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { DB } from '../../../db';
import {
  BULK_UPSERT_GRADE_ENTRIES,
  CLOSE_ASSIGNMENT,
  GET_ASSIGNMENT,
  MARK_ASSIGNMENT_GRADED,
  PUBLISH_ASSIGNMENT,
  UPDATE_ASSIGNMENT,
  UPSERT_GRADE_ENTRY,
} from '../../../sync/operations/assignmentDocuments';
import { useFollowReplacedId } from '../../../ui/data/useFollowReplacedId';
import { useIsOnline } from '../../../ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '../../../ui/data/serverCall';
import { formatDate, KitButton, KitInput, KitPage, useNotify } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import { RenderHTML } from '../../../ui/richtext';
import { counted } from '../../../ui/naming/counted';
import { StatusBadge } from '../components/AssignmentCard';
import { EditAssignmentDialog } from '../components/EditAssignmentDialog';
import { ResourceLink } from '../components/ResourceLink';
import { SubmissionComments } from '../components/SubmissionComments';
import { localRecordOf } from '../model/assignmentForm';
import { dueLabel, sameStatus, submissionStatusLook } from '../model/assignmentLabels';
import { readableHtml } from '../model/readableHtml';
import styles from './AssignmentDetail.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- the server's answer is loose JSON */
type Loose = Record<string, any>;

const idOf = (v: unknown): string =>
  v && typeof v === 'object' ? String((v as Loose).id ?? '') : String(v ?? '');

const plain = (v: unknown) =>
  String(v ?? '')
    .replace(/<[^>]*>/g, '')
    .trim()
    .toLowerCase();

/** ✓ or ✗ for an answer a machine can mark; nothing for written answers. */
function mark(q: Loose, given: unknown): string {
  if (q.questionType !== 'MCQ' && q.questionType !== 'TRUE_FALSE') return '';
  return plain(given) === plain(q.answer) ? '✓' : '✗';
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
  const isOnline = useIsOnline();
  const notify = useNotify();
  const [a, setA] = useState<Loose | null>(null);
  const [students, setStudents] = useState<Loose[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [grid, setGrid] = useState<Record<string, string>>({});
  const [single, setSingle] = useState<Record<string, { score: string; feedback: string }>>({});
  const [editing, setEditing] = useState(false);

  useFollowReplacedId('assignments', id, (realId) =>
    navigate(`/teacher/assignments/${realId}`, { replace: true }),
  );

  const load = useCallback(async () => {
    setError(null);
    try {
      if (isOnline && !id.startsWith('local_')) {
        const data = await queryOrThrow<{ assignment: Loose }>(client, GET_ASSIGNMENT, { id });
        setA(data.assignment);
        await DB.put('assignments', localRecordOf(data.assignment) as never, false).catch(
          () => undefined,
        );
      } else {
        const local = (await DB.get('assignments_with_details', id)) as Loose | null;
        if (!local) throw new Error('Assignment not found');
        setA(local);
      }
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    }
  }, [client, id, isOnline]);

  useEffect(() => {
    void load();
  }, [load]);

  const classId = a ? idOf(a.classId ?? a.class) : '';
  useEffect(() => {
    if (!classId) return;
    void (DB.getByField('students', 'class_id', classId) as Promise<Loose[]>).then((rows) =>
      setStudents(rows.sort((x, y) => displayName(x).localeCompare(displayName(y)))),
    );
  }, [classId]);

  if (error) return <KitPage title="Assignment">{error}</KitPage>;
  if (!a) return <KitPage title="Assignment">Loading assignment…</KitPage>;

  const maxScore = Number(a.totalPoints) || 100;
  const entries: Loose[] = Array.isArray(a.gradeEntries) ? a.gradeEntries : [];
  const submissions: Loose[] = Array.isArray(a.submissions) ? a.submissions : [];
  const questions: Loose[] = Array.isArray(a.questions) ? a.questions : [];
  const entryOf = (student: string) => entries.find((e) => idOf(e.student) === student);

  const merged = (written: Loose[]) => {
    const by = new Map(written.map((e) => [idOf(e.student), e]));
    setA((old) =>
      old
        ? {
            ...old,
            gradeEntries: [
              ...(old.gradeEntries ?? []).filter((e: Loose) => !by.has(idOf(e.student))),
              ...written,
            ],
            submissions: (old.submissions ?? []).map((s: Loose) =>
              by.has(idOf(s.student)) ? { ...s, status: 'graded' } : s,
            ),
          }
        : old,
    );
  };

  const entryInput = (student: string, score: string, feedback = '') => ({
    studentId: student,
    score: Number(score),
    maxScore,
    ...(feedback.trim() ? { feedback: feedback.trim() } : {}),
    termId: idOf(a.term ?? a.termId) || undefined,
    subjectId: idOf(a.subject ?? a.subjectId) || undefined,
  });

  const gradeOne = async (student: string) => {
    const given = single[student];
    if (!given || given.score.trim() === '') return;
    try {
      const data = await mutateOrThrow<{ upsertGradeEntry: Loose }>(client, UPSERT_GRADE_ENTRY, {
        assignmentId: a.id,
        entry: entryInput(student, given.score, given.feedback),
      });
      merged([data.upsertGradeEntry]);
      notify('success', 'Grade saved');
    } catch (err) {
      notify('error', err instanceof Error ? err.message : 'Failed to save grade');
    }
  };

  const gradeAll = async () => {
    const rows = Object.entries(grid).filter(([, score]) => score.trim() !== '');
    if (rows.length === 0) return;
    try {
      const data = await mutateOrThrow<{ bulkUpsertGradeEntries: Loose[] }>(
        client,
        BULK_UPSERT_GRADE_ENTRIES,
        { assignmentId: a.id, entries: rows.map(([student, score]) => entryInput(student, score)) },
      );
      merged(data.bulkUpsertGradeEntries);
      setGrid({});
      notify('success', `${data.bulkUpsertGradeEntries.length} grade(s) saved`);
    } catch (err) {
      notify('error', err instanceof Error ? err.message : 'Failed to save grades');
    }
  };

  const move = async (doc: typeof PUBLISH_ASSIGNMENT, done: string) => {
    try {
      const data = await mutateOrThrow<Record<string, Loose>>(client, doc, { id: a.id });
      setA((old) => ({ ...old, ...Object.values(data)[0] }));
      notify('success', done);
    } catch (err) {
      notify('error', err instanceof Error ? err.message : 'Failed');
    }
  };

  const saveEdit = async (input: Loose) => {
    const data = await mutateOrThrow<{ updateAssignment: Loose }>(client, UPDATE_ASSIGNMENT, {
      input,
    });
    setA((old) => ({ ...old, ...data.updateAssignment }));
    setEditing(false);
    notify('success', 'Assignment updated');
  };

  const teacherActions = !readOnly && isOnline;
  return (
    <KitPage
      title={a.title}
      hint={
        <>
          <StatusBadge status={a.status} /> {a.subject?.name ?? ''} · 🗓{' '}
          {a.dueDate ? formatDate(a.dueDate, true) : '—'} ({dueLabel(a.dueDate, Date.now())}) ·{' '}
          {maxScore} pts
        </>
      }
      actions={
        <>
          <KitButton kind="ghost" onClick={() => (onBack ? onBack() : navigate(-1))}>
            <ArrowLeft size={14} aria-hidden /> Back
          </KitButton>
          <KitButton kind="ghost" onClick={() => void load()}>
            <RefreshCw size={14} aria-hidden /> Refresh
          </KitButton>
          {teacherActions && (sameStatus(a.status, 'DRAFT') || sameStatus(a.status, 'CLOSED')) ? (
            <KitButton onClick={() => void move(PUBLISH_ASSIGNMENT, 'Assignment published')}>
              {sameStatus(a.status, 'CLOSED') ? 'Reopen' : 'Publish'}
            </KitButton>
          ) : null}
          {teacherActions && sameStatus(a.status, 'PUBLISHED') ? (
            <KitButton
              kind="ghost"
              onClick={() => void move(CLOSE_ASSIGNMENT, 'Assignment closed')}
            >
              Close
            </KitButton>
          ) : null}
          {teacherActions && entries.length > 0 && !a.isGraded ? (
            <KitButton
              onClick={() => void move(MARK_ASSIGNMENT_GRADED, 'Assignment marked as graded')}
            >
              Mark graded
            </KitButton>
          ) : null}
          {teacherActions ? (
            <KitButton kind="ghost" onClick={() => setEditing((on) => !on)}>
              {editing ? 'Cancel edit' : '✎ Edit'}
            </KitButton>
          ) : null}
        </>
      }
    >
      {editing ? (
        <EditAssignmentDialog assignment={a} onSave={saveEdit} onClose={() => setEditing(false)} />
      ) : null}
      {a.description ? <p>{a.description}</p> : null}
      {Array.isArray(a.instructions) && a.instructions.length ? (
        <ol className={styles.instructions}>
          {a.instructions.map((line: string, i: number) => (
            <li key={i}>{line}</li>
          ))}
        </ol>
      ) : null}
      {Array.isArray(a.resources) && a.resources.length ? (
        <ul className={styles.resources} aria-label="Resources">
          {a.resources.map((r: Loose, i: number) => (
            <li key={i}>
              <ResourceLink resource={{ name: r.name ?? '', url: r.url ?? '' }} />
            </li>
          ))}
        </ul>
      ) : null}

      <h2 className={styles.heading}>Questions ({questions.length})</h2>
      <ol className={styles.questions}>
        {questions.map((q) => (
          <li key={q.id}>
            <RenderHTML text={readableHtml(q.question)} />
            <small>
              {q.questionType} · {counted(Number(q.points) || 0, 'pt')} · Answer:{' '}
              {plain(q.answer) || '—'}
            </small>
          </li>
        ))}
      </ol>

      <h2 className={styles.heading}>Submissions ({submissions.length})</h2>
      <ul className={styles.submissions}>
        {submissions.map((s) => {
          const student = idOf(s.student);
          const look = submissionStatusLook(s.status);
          const entry = entryOf(student);
          return (
            <li key={s.id} className={styles.submission} aria-label={displayName(s.student ?? {})}>
              <div className={styles.row}>
                <strong>{displayName(s.student ?? {})}</strong>
                <span
                  className={styles.badge}
                  style={{ color: look.color, background: `${look.color}1a` }}
                >
                  {look.label}
                </span>
                {s.isLate ? <span className={styles.late}>Late</span> : null}
                <span>{s.submittedAt ? formatDate(s.submittedAt, true) : '—'}</span>
                {s.autoScore != null ? <span>Auto score: {s.autoScore}</span> : null}
                {entry ? (
                  <span>
                    {entry.score} / {entry.maxScore}
                  </span>
                ) : null}
              </div>
              <ol className={styles.answers}>
                {questions.map((q) => {
                  const given = s.answers?.[q.id];
                  return (
                    <li key={q.id}>
                      {plain(given) || '—'} <span aria-label="mark">{mark(q, given)}</span>
                    </li>
                  );
                })}
              </ol>
              {Array.isArray(s.files) && s.files.length ? (
                <ul>
                  {s.files.map((f: Loose, i: number) => (
                    <li key={i}>
                      <ResourceLink resource={{ name: f.name ?? '', url: f.url ?? '' }} />
                    </li>
                  ))}
                </ul>
              ) : null}
              {!readOnly && isOnline ? (
                <SubmissionComments
                  assignmentId={String(a.id)}
                  submission={s}
                  onChanged={(next) =>
                    setA((old) =>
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
              ) : null}
              {!readOnly ? (
                <div className={styles.row}>
                  <KitInput
                    type="number"
                    min={0}
                    max={maxScore}
                    aria-label={`Score for ${displayName(s.student ?? {})}`}
                    placeholder="—"
                    value={single[student]?.score ?? ''}
                    onChange={(e) =>
                      setSingle((o) => ({
                        ...o,
                        [student]: { feedback: o[student]?.feedback ?? '', score: e.target.value },
                      }))
                    }
                  />
                  <KitInput
                    aria-label={`Feedback for ${displayName(s.student ?? {})}`}
                    placeholder="Feedback (optional)"
                    value={single[student]?.feedback ?? ''}
                    onChange={(e) =>
                      setSingle((o) => ({
                        ...o,
                        [student]: { score: o[student]?.score ?? '', feedback: e.target.value },
                      }))
                    }
                  />
                  <KitButton disabled={!isOnline} onClick={() => void gradeOne(student)}>
                    Save grade
                  </KitButton>
                </div>
              ) : null}
            </li>
          );
        })}
      </ul>

      {!readOnly && students.length ? (
        <>
          <h2 className={styles.heading}>Grade the class</h2>
          <table className={styles.grid}>
            <thead>
              <tr>
                <th>Student</th>
                <th>Score (of {maxScore})</th>
                <th>Graded</th>
              </tr>
            </thead>
            <tbody>
              {students.map((st) => {
                const entry = entryOf(String(st.id));
                return (
                  <tr key={String(st.id)}>
                    <td>{displayName(st)}</td>
                    <td>
                      <KitInput
                        type="number"
                        min={0}
                        max={maxScore}
                        aria-label={`Grid score for ${displayName(st)}`}
                        placeholder="—"
                        value={grid[String(st.id)] ?? ''}
                        onChange={(e) =>
                          setGrid((g) => ({ ...g, [String(st.id)]: e.target.value }))
                        }
                      />
                    </td>
                    <td>{entry ? `${entry.score} / ${entry.maxScore}` : '—'}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          <KitButton disabled={!isOnline} onClick={() => void gradeAll()}>
            Save Grades
          </KitButton>
        </>
      ) : null}
    </KitPage>
  );
}
