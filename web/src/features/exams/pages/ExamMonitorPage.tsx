// The live monitor of one paper: its figures and a row per student sitting, kept up to date
// through the paper's socket room, with a 15-second poll whenever the socket is not live.
import { useApolloClient } from '@apollo/client';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { DB } from '@/db';
import { useSocketClient, useSocketStatus } from '@/sync/socket';
import {
  DELETE_STUDENT_EXAM_SESSION,
  EXAM_SESSION_STATS,
  EXAM_STUDENT_SESSION,
  EXTEND_STUDENT_EXAM_TIME,
  FORCE_SUBMIT_STUDENT_EXAM,
  PAUSE_STUDENT_EXAM,
  REGRADE_STUDENT_EXAM_SESSION,
  RESUME_STUDENT_EXAM,
  STUDENT_OVERRIDE_UPDATE,
} from '../api/examDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { clockHHMM } from '@tvh/common/dates/utcDays';
import { StudentPerformancePanel } from '@/ui/exams';
import { confirmAction, KitButton, KitField, KitInput, KitPage, useNotify } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { useAppSelector } from '@/ui/store/hooks';
import { counted } from '@tvh/common/naming/counted';
import {
  applySessionMessage,
  filterRows,
  PAPER_ID,
  rowName,
  statusLabel,
  type PaperStats,
  type SessionMessage,
  type SessionRow,
} from '../model/monitorRows';
import { formatMinSec, remainingTime } from '../model/sessionTime';
import type { ExamStudentSessionAnswer } from '@/sync/answers.generated';
import styles from './exams.module.css';

export const POLL_MS = 15_000;

const PILLS: ReadonlyArray<[string, string]> = [
  ['', 'All'],
  ['ACTIVE', 'Active'],
  ['PAUSED', 'Paused'],
  ['SUBMITTED', 'Submitted'],
  ['NOT_STARTED', 'Not Started'],
  ['FLAGGED', 'Flagged'],
];

type Loose = Record<string, unknown>;
type ActionName = 'pause' | 'resume' | 'forceSubmit' | 'extend' | 'regrade' | 'delete' | 'override';

const ACTIONS = {
  pause: { doc: PAUSE_STUDENT_EXAM, field: 'pauseStudentExam', done: 'Pause successful' },
  resume: { doc: RESUME_STUDENT_EXAM, field: 'resumeStudentExam', done: 'Resume successful' },
  forceSubmit: {
    doc: FORCE_SUBMIT_STUDENT_EXAM,
    field: 'forceSubmitStudentExam',
    done: 'Force submit successful',
  },
  extend: {
    doc: EXTEND_STUDENT_EXAM_TIME,
    field: 'extendStudentExamTime',
    done: 'Extend time successful',
  },
  regrade: {
    doc: REGRADE_STUDENT_EXAM_SESSION,
    field: 'regradeStudentExamSession',
    done: 'Regrade successful',
  },
  delete: { doc: DELETE_STUDENT_EXAM_SESSION, field: 'deleteStudentExamSession', done: null },
  override: {
    doc: STUDENT_OVERRIDE_UPDATE,
    field: 'studentOverrideUpdate',
    done: 'Override saved',
  },
} as const;

function Guidance() {
  const navigate = useNavigate();
  return (
    <KitPage title="Live Monitor" hint="Real-time student activity, controls, and overrides">
      <p className={styles.note}>
        Live Monitor needs a specific assessment category. Open Assessments, pick an exam, then use
        the &quot;○ Live Monitor&quot; button on the category you want to watch.
      </p>
      <KitButton onClick={() => navigate('/admin/exams')}>Go to Assessments</KitButton>
    </KitPage>
  );
}

type ServerRow = NonNullable<ExamStudentSessionAnswer['examStudentSession']>['items'][number];

/** A sitting's row as the monitor shows it: the server keeps the class number and the access
 * code as JSON, so anything else there shows as none. */
function sessionRowOf(row: ServerRow): SessionRow {
  return {
    ...row,
    class: typeof row.class === 'number' ? row.class : null,
    examAccessCode: typeof row.examAccessCode === 'string' ? row.examAccessCode : null,
  };
}

function useMonitorData(paperId: string) {
  const client = useApolloClient();
  const notify = useNotify();
  const [rows, setRows] = useState<SessionRow[]>([]);
  const [stats, setStats] = useState<PaperStats | null>(null);
  const [loading, setLoading] = useState(true);

  const load = useCallback(async () => {
    const statsRead = client
      .query({
        query: EXAM_SESSION_STATS,
        variables: { examTypeId: paperId },
        fetchPolicy: 'no-cache',
      })
      .then((r) => setStats(r.data.examSessionStats))
      .catch((err) => notify('error', graphQLErrorText(err) || 'Failed to load stats'));
    const rowsRead = client
      .query({
        query: EXAM_STUDENT_SESSION,
        variables: { input: { examTypeId: paperId } },
        fetchPolicy: 'no-cache',
      })
      .then((r) => setRows((r.data.examStudentSession?.items ?? []).map(sessionRowOf)))
      .catch((err) => notify('error', graphQLErrorText(err) || 'Failed to load students'));
    await Promise.all([statsRead, rowsRead]);
    setLoading(false);
  }, [client, notify, paperId]);

  return { rows, setRows, stats, setStats, loading, load };
}

function Monitor({ paperId }: { paperId: string }) {
  const client = useApolloClient();
  const notify = useNotify();
  const socket = useSocketClient();
  const state = useSocketStatus();
  const { classNames } = useClassNames();
  const school = useAppSelector((s) => s.school.school as { name?: string; logo?: string });
  const { rows, setRows, stats, setStats, loading, load } = useMonitorData(paperId);
  const [paper, setPaper] = useState<{ type?: string; examId?: string } | null>(null);
  const [socketError, setSocketError] = useState(false);
  const [search, setSearch] = useState('');
  const [pill, setPill] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [running, setRunning] = useState<ActionName | null>(null);
  const busy = useRef(false);

  useEffect(() => {
    let live = true;
    void DB.get('exam_types', paperId)
      .then((p) => {
        if (live) setPaper((p as { type?: string; examId?: string } | null) ?? null);
      })
      .catch(() => undefined);
    void load();
    return () => {
      live = false;
    };
  }, [paperId, load]);

  const connected = state === 'connected';
  useEffect(() => {
    if (!connected) return;
    const token = globalThis.sessionStorage?.getItem('token') ?? null;
    socket.socket.emit('authenticate', { token });
    socket.socket.emit('joinExamRoom', { examTypeId: paperId });
    return () => {
      socket.socket.emit('leaveExamRoom', { examTypeId: paperId });
    };
  }, [connected, socket, paperId]);

  useEffect(() => {
    const onMessage = (message: SessionMessage) => {
      if (message?.stats) setStats(message.stats);
      if (message?.session) setRows((current) => applySessionMessage(current, message));
      if (message?.error) setSocketError(true);
    };
    socket.socket.on('studentExamSession', onMessage);
    return () => {
      socket.socket.off('studentExamSession', onMessage);
    };
  }, [socket, setRows, setStats]);

  const live = connected && !socketError;
  useEffect(() => {
    if (live) return;
    const timer = setInterval(() => void load(), POLL_MS);
    return () => clearInterval(timer);
  }, [live, load]);

  const run = async (name: ActionName, row: SessionRow, extra: Loose = {}) => {
    if (busy.current) return;
    const action = ACTIONS[name];
    const examId = paper?.examId ?? '';
    const input =
      name === 'override'
        ? { examId, examTypeId: paperId, studentId: row.id, ...extra }
        : { exam: examId, student: row.id, examType: paperId, ...extra };
    busy.current = true;
    setRunning(name);
    try {
      const data = await mutateOrThrow(client, action.doc, { input });
      const answer = (data[action.field] ?? {}) as {
        success?: boolean;
        message?: string;
      };
      if (answer.success === false) throw new Error(answer.message || 'The server refused this.');
      notify('success', action.done ?? (answer.message || 'Session deleted'));
      await load();
    } catch (err) {
      notify('error', graphQLErrorText(err) || 'Something went wrong.');
    } finally {
      busy.current = false;
      setRunning(null);
    }
  };

  const shown = useMemo(() => filterRows(rows, search, pill), [rows, search, pill]);
  const figure = (v: unknown) => (v === null || v === undefined ? '—' : String(v));
  return (
    <KitPage
      title={`Live Monitor — ${paper?.type ? titleCase(paper.type) : 'Exam'}`}
      hint="Real-time student activity, controls, and overrides"
      actions={
        <>
          <span className={live ? styles.live : styles.polling}>
            {live ? '● Live' : '○ Polling'}
          </span>
          <KitButton kind="ghost" onClick={() => void load()}>
            ↻ Refresh
          </KitButton>
        </>
      }
    >
      {loading && !stats ? (
        <p className={styles.note}>Loading…</p>
      ) : (
        <dl className={styles.figures}>
          {(
            [
              ['Registered', figure(stats?.registered)],
              ['Active', figure(stats?.active)],
              ['Submitted', figure(stats?.submitted)],
              ['Paused', figure(stats?.paused)],
              ['Not Started', figure(stats?.notStarted)],
              ['Flagged', figure(stats?.flagged)],
              ['Avg. Progress', stats?.avgProgress == null ? '—' : `${stats.avgProgress}%`],
              ['Avg. Time Left', formatMinSec(stats?.avgTimeRemaining)],
            ] as const
          ).map(([label, value]) => (
            <div key={label} className={styles.figure}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      )}
      <div className={styles.pills} role="group" aria-label="Status">
        <KitInput
          aria-label="Search students"
          placeholder="Search students…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        {PILLS.map(([key, label]) => (
          <button
            key={label}
            type="button"
            aria-pressed={pill === key}
            className={`${styles.pill} ${pill === key ? styles.pillOn : ''}`}
            onClick={() => setPill(key)}
          >
            {label}
          </button>
        ))}
        <span className={styles.count}>{counted(shown.length, 'student')}</span>
      </div>
      {shown.length === 0 ? (
        <p className={styles.empty}>{loading ? 'Loading…' : 'No students match this filter'}</p>
      ) : (
        <ul className={styles.cards}>
          {shown.map((row) => (
            <SessionRowItem
              key={row.id}
              row={row}
              open={openId === row.id}
              className={classNameOf(row.class, classNames)}
              busy={running !== null}
              running={running}
              paperId={paperId}
              paperLabel={titleCase(paper?.type ?? '')}
              school={{ name: school?.name ?? null, logo: school?.logo ?? null }}
              onToggle={() => setOpenId((id) => (id === row.id ? null : row.id))}
              onAction={(name, extra) => void run(name, row, extra)}
            />
          ))}
        </ul>
      )}
    </KitPage>
  );
}

function SessionRowItem({
  row,
  open,
  className,
  busy,
  running,
  paperId,
  paperLabel,
  school,
  onToggle,
  onAction,
}: {
  row: SessionRow;
  open: boolean;
  className: string;
  busy: boolean;
  running: ActionName | null;
  paperId: string;
  paperLabel: string;
  school: { name: string | null; logo: string | null };
  onToggle: () => void;
  onAction: (name: ActionName, extra?: Loose) => void;
}) {
  const status = row.status || 'NOT_STARTED';
  const left = remainingTime(row);
  const total = Number(row.totalQuestions ?? 0);
  const answered = Number(row.questionsAnswered ?? 0);
  const [allow, setAllow] = useState(row.override?.allowAccess ?? true);
  const [extra, setExtra] = useState(String(row.override?.extraTime ?? 0));
  const [limit, setLimit] = useState(String(row.override?.attemptLimit ?? 1));
  const [minutes, setMinutes] = useState('5');
  const [showPerf, setShowPerf] = useState(false);
  const name = rowName(row);

  const askDelete = async () => {
    const yes = await confirmAction(
      `Delete Exam Session? This permanently deletes ${name}'s exam session and any grades already recorded for it. This cannot be reversed — the student will be able to start the exam again from scratch.`,
      { confirmLabel: 'Delete' },
    );
    if (yes) onAction('delete');
  };

  return (
    <li className={styles.card} data-student={row.id}>
      <button type="button" className={styles.cardMain} aria-expanded={open} onClick={onToggle}>
        <span className={styles.cardTitle}>
          <span
            className={`${styles.dot} ${styles[`dot${status}`] ?? ''}`}
            title={statusLabel(status)}
          />{' '}
          {name}
          {row.class !== null && row.class !== undefined && className ? ` · ${className}` : ''}
          {row.isExternalCandidate ? (
            <span title="Exam access code this candidate redeemed to join">
              {' '}
              · Code: {row.examAccessCode || '—'}
            </span>
          ) : null}
        </span>
        <span className={styles.cardMeta}>
          <span>{statusLabel(status)}</span>
        </span>
      </button>
      <span className={styles.cardMeta}>
        {left ? (
          <span className={left.low ? styles.low : undefined}>{formatMinSec(left.secs)}</span>
        ) : null}
        {Number(row.violations ?? 0) > 0 ? <span>⚠ {row.violations}</span> : null}
        <span>
          {answered}/{row.totalQuestions ?? '?'}
          {total > 0 ? ` (${Math.round((answered / total) * 100)}%)` : ''}
        </span>
      </span>
      <span aria-hidden>{open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}</span>
      {open ? (
        <div className={styles.panel}>
          <h3 className={styles.panelTitle}>Access</h3>
          <label>
            <input type="checkbox" checked={allow} onChange={(e) => setAllow(e.target.checked)} />{' '}
            Allow access (override restrictions)
          </label>
          <h3 className={styles.panelTitle}>Adjustments</h3>
          <div className={styles.cardActions}>
            <KitField label="Extra Time (min)">
              <KitInput
                type="number"
                min={0}
                value={extra}
                onChange={(e) => setExtra(e.target.value)}
              />
            </KitField>
            <KitField label="Attempt Limit">
              <KitInput
                type="number"
                min={1}
                value={limit}
                onChange={(e) => setLimit(e.target.value)}
              />
            </KitField>
            <KitButton
              busy={busy}
              onClick={() =>
                onAction('override', {
                  extraTime: Number(extra) || 0,
                  attemptLimit: Number(limit) || 1,
                  allowAccess: allow,
                })
              }
            >
              {running === 'override' ? 'Saving…' : 'Save Override'}
            </KitButton>
          </div>
          {status === 'SUBMITTED' ? (
            <>
              <h3 className={styles.panelTitle}>Grading</h3>
              <div className={styles.cardActions}>
                <KitButton kind="ghost" busy={busy} onClick={() => onAction('regrade')}>
                  ⟳ Regrade
                </KitButton>
                <KitButton kind="ghost" onClick={() => setShowPerf((v) => !v)}>
                  {showPerf ? 'Hide Performance' : '◔ View Performance'}
                </KitButton>
              </div>
              {showPerf ? (
                <StudentPerformancePanel
                  examTypeId={paperId}
                  studentId={row.id}
                  studentName={name}
                  examTypeLabel={paperLabel}
                  school={school}
                />
              ) : null}
            </>
          ) : null}
          {status === 'ACTIVE' || status === 'PAUSED' ? (
            <>
              <h3 className={styles.panelTitle}>Live Controls</h3>
              {status === 'PAUSED' ? (
                <p className={styles.note}>
                  Paused since {clockHHMM(row.pausedAt) || '—'} —{' '}
                  {formatMinSec(
                    Math.max(
                      0,
                      Number(row.timeAllowedSecs ?? 0) +
                        Number(row.extraTimeSecs ?? 0) -
                        Number(row.timeUsedSecs ?? 0),
                    ),
                  )}{' '}
                  remaining (frozen)
                </p>
              ) : null}
              <div className={styles.cardActions}>
                {status === 'ACTIVE' ? (
                  <KitButton busy={busy} onClick={() => onAction('pause')}>
                    ⏸ Pause
                  </KitButton>
                ) : (
                  <KitButton busy={busy} onClick={() => onAction('resume')}>
                    ▶ Resume
                  </KitButton>
                )}
                <KitButton kind="ghost" busy={busy} onClick={() => onAction('forceSubmit')}>
                  ⏹ Force Submit
                </KitButton>
                <KitInput
                  type="number"
                  min={1}
                  aria-label="Minutes to add"
                  value={minutes}
                  onChange={(e) => setMinutes(e.target.value)}
                />
                <KitButton
                  kind="ghost"
                  busy={busy}
                  onClick={() => onAction('extend', { minutes: Number(minutes) })}
                >
                  + Extend Time
                </KitButton>
              </div>
            </>
          ) : null}
          <h3 className={styles.panelTitle}>Danger Zone</h3>
          <div className={styles.cardActions}>
            <KitButton kind="danger" busy={busy} onClick={() => void askDelete()}>
              🗑 Delete Session
            </KitButton>
          </div>
        </div>
      ) : null}
    </li>
  );
}

export function ExamMonitorPage() {
  const { id = '' } = useParams();
  if (!PAPER_ID.test(id)) return <Guidance />;
  return <Monitor key={id} paperId={id} />;
}
