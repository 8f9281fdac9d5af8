// One paper: its facts and schedule, the way to its questions, codes and live monitor, and the
// students' sittings (read from the server while online).
import { useApolloClient, useQuery } from '@apollo/client';
import { ChevronDown, ChevronRight, KeyRound } from 'lucide-react';
import { useCallback, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { EXAM_STUDENT_SESSION } from '../api/examDocuments';
import { clockHHMM, utcDayKey } from '@tvh/common/dates/utcDays';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { MissingPaper, StudentPerformancePanel } from '@/ui/exams';
import { confirmAction, KitBadge, KitButton, KitPage, useNotify, useSchoolId } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import { EditPaperDialog } from '../components/EditPaperDialog';
import { ExamCodesDialog } from '../components/ExamCodesDialog';
import { useOncePerVisitSync } from '../hooks/useOncePerVisitSync';
import { rowName, statusLabel, type SessionRow } from '../model/monitorRows';
import { minutesOf } from '../model/paperRules';
import { deletePaper } from '../model/paperWrites';
import type { PaperRow } from './AssessmentPage';
import styles from './exams.module.css';

const STATUS_TONE: Record<string, 'ok' | 'warn' | 'muted' | 'bad' | 'info'> = {
  ACTIVE: 'info',
  PAUSED: 'warn',
  SUBMITTED: 'muted',
  NOT_STARTED: 'muted',
  FLAGGED: 'bad',
};

const PAPER_STORES = ['exam_types'];

function SessionItem({ row, paper }: { row: SessionRow; paper: PaperRow }) {
  const [open, setOpen] = useState(false);
  const school = useAppSelector((s) => s.school.school as { name?: string; logo?: string });
  const status = row.status || 'NOT_STARTED';
  return (
    <li className={styles.card}>
      <button
        type="button"
        className={styles.cardMain}
        aria-expanded={open}
        onClick={() => setOpen((v) => !v)}
      >
        <span className={styles.cardTitle}>
          {open ? <ChevronDown size={14} aria-hidden /> : <ChevronRight size={14} aria-hidden />}{' '}
          {rowName(row)}
          {row.isExternalCandidate ? (
            <span title="Exam access code this candidate redeemed to join">
              {' '}
              · Code: {row.examAccessCode || '—'}
            </span>
          ) : null}
        </span>
        {open ? (
          <span className={styles.cardMeta}>
            <span>Timing</span>
            <span>Started: {row.startedAt ? formatDate(row.startedAt, true) : '—'}</span>
            <span>Submitted: {row.submittedAt ? formatDate(row.submittedAt, true) : '—'}</span>
            <span>Violations: {row.violations ?? 0}</span>
          </span>
        ) : null}
      </button>
      <span className={styles.cardMeta}>
        {row.questionsAnswered ?? 0}/{row.totalQuestions ?? '?'}
      </span>
      <KitBadge tone={STATUS_TONE[status] ?? 'muted'}>{statusLabel(status)}</KitBadge>
      {open ? (
        <div className={styles.fullRow}>
          {status === 'SUBMITTED' ? (
            <StudentPerformancePanel
              examTypeId={paper.id}
              studentId={row.id}
              studentName={rowName(row)}
              examTypeLabel={titleCase(paper.type ?? '')}
              school={{ name: school?.name ?? null, logo: school?.logo ?? null }}
            />
          ) : (
            <p className={styles.note}>Performance is available once this student submits.</p>
          )}
        </div>
      ) : null}
    </li>
  );
}

export function ExamPaperPage() {
  const { examId = '', typeId = '' } = useParams();
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin') ?? '';
  const [editing, setEditing] = useState(false);
  const [codes, setCodes] = useState(false);
  const [deleting, setDeleting] = useState(false);
  useFollowReplacedId('exam_types', typeId, (realId) =>
    navigate(`/admin/exams/${examId}/${realId}`, { replace: true }),
  );
  const read = useLoadFromDB<PaperRow>({
    store: 'exam_types_with_questions',
    id: typeId,
    enabled: !!typeId,
  });
  const examRead = useLoadFromDB<{ id: string; termId?: string | null }>({
    store: 'exams',
    id: examId,
    enabled: !!examId,
  });
  const paper = read.items[0] ?? null;
  const reload = useCallback(() => read.reload(), [read]);
  useOncePerVisitSync({ stores: PAPER_STORES, online, reload, logTag: 'ExamTypeDetails' });
  const sessions = useQuery<{ examStudentSession?: { items: SessionRow[] } }>(
    EXAM_STUDENT_SESSION,
    {
      variables: { input: { examTypeId: typeId } },
      // Asked only for a paper kept here: the server would refuse one that is not, in a toast
      // that outlives the page.
      skip: !online || !typeId || !paper,
      fetchPolicy: 'network-only',
      onError: (err) => notify('error', graphQLErrorText(err) || 'Failed to load student sessions'),
    },
  );

  if (!paper && !read.firstReadDone) return <KitPage title="Exam type">Loading…</KitPage>;
  if (!paper) return <MissingPaper title="Exam type" examId={examId} />;

  const remove = async () => {
    const yes = await confirmAction(
      'Delete Exam Type? This cannot be reversed. Questions linked to this type will be unlinked.',
      { confirmLabel: 'Delete' },
    );
    if (!yes) return;
    setDeleting(true);
    const ok = await deletePaper({ client, online, notify, schoolId }, paper.id);
    setDeleting(false);
    if (ok) navigate(`/admin/exams/${examId}`);
  };

  const minutes = minutesOf(paper.timeAllowed);
  const date = utcDayKey(paper.event?.startDate);
  const start = clockHHMM(paper.event?.startTime);
  const end = clockHHMM(paper.event?.endTime);
  const invigilators = (Array.isArray(paper.invigilators) ? paper.invigilators : [])
    .map((t) => t as { firstName?: string; lastName?: string })
    .map((t) => titleCase([t.firstName, t.lastName].filter(Boolean).join(' ')))
    .filter(Boolean);
  const rows = sessions.data?.examStudentSession?.items ?? [];
  return (
    <KitPage
      title={
        <>
          <KitButton kind="ghost" onClick={() => navigate(`/admin/exams/${examId}`)}>
            ← Back to Exam
          </KitButton>{' '}
          {titleCase(paper.type ?? '')}
        </>
      }
      hint="Exam type details, settings, and student sessions"
      actions={
        <>
          {!online ? <span className={styles.offline}>● Offline</span> : null}
          <KitButton kind="ghost" onClick={() => setEditing(true)}>
            ✎ Edit Type
          </KitButton>
        </>
      }
    >
      <dl className={styles.strip}>
        <div>
          <dt>Status</dt>
          <dd>{paper.isActive ? '● Active' : '○ Inactive'}</dd>
        </div>
        <div>
          <dt>Time Allowed</dt>
          <dd>{minutes ? `${minutes} min` : '—'}</dd>
        </div>
        <div>
          <dt>Schedule</dt>
          <dd>
            {date || '—'}
            {start ? ` · ${start}–${end || '?'}` : ''}
          </dd>
        </div>
        <div>
          <dt>Questions</dt>
          <dd>{Array.isArray(paper.questions) ? paper.questions.length : 0}</dd>
        </div>
      </dl>
      {invigilators.length ? (
        <p className={styles.note}>Invigilators: {invigilators.join(', ')}</p>
      ) : null}
      <div className={styles.cardActions}>
        <KitButton kind="ghost" onClick={() => navigate('questions')}>
          ✎ Manage Questions
        </KitButton>
        <KitButton kind="ghost" onClick={() => setCodes(true)}>
          <KeyRound size={16} aria-hidden /> Exam Codes
        </KitButton>
        <KitButton kind="ghost" onClick={() => navigate(`/admin/exams/monitor/${paper.id}`)}>
          ○ Live Monitor
        </KitButton>
        <KitButton
          kind="danger"
          busy={deleting}
          onClick={() => void remove()}
          busyLabel="Deleting…"
        >
          Delete Type
        </KitButton>
      </div>
      <section className={styles.section} aria-label="Student Exam Sessions">
        <h2 className={styles.sectionTitle}>Student Exam Sessions</h2>
        {!online ? (
          <p className={styles.note}>Student sessions require an internet connection to load.</p>
        ) : sessions.loading && !rows.length ? (
          <p className={styles.note}>Loading…</p>
        ) : rows.length === 0 ? (
          <p className={styles.note}>No students have started this exam type yet.</p>
        ) : (
          <ul className={styles.cards}>
            {rows.map((row) => (
              <SessionItem key={row.id} row={row} paper={paper} />
            ))}
          </ul>
        )}
      </section>
      {codes ? <ExamCodesDialog paper={paper} onClose={() => setCodes(false)} /> : null}
      {editing ? (
        <EditPaperDialog
          paper={paper}
          termId={examRead.items[0]?.termId ?? null}
          onClose={() => setEditing(false)}
          onSaved={async () => {
            setEditing(false);
            await reload();
          }}
        />
      ) : null}
    </KitPage>
  );
}
