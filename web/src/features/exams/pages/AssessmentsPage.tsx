// The administrator's assessments: a paged list from the local database, filtered by state,
// session and term, kept in step with the server once per visit, with the new-assessment form.
import { useApolloClient } from '@apollo/client';
import { Plus, RefreshCw } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useMoreOnView } from '@/ui/data/useMoreOnView';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import {
  confirmAction,
  KitBadge,
  KitButton,
  KitInput,
  KitPage,
  KitSelect,
  KitToolbar,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { useSessions } from '@/ui/sessions';
import { sessionLabel } from '@tvh/common/sessions/sessionEntries';
import { NewAssessmentForm } from '../components/NewAssessmentForm';
import {
  countText,
  emptyListText,
  examState,
  listFilter,
  STATUS_PILLS,
  type ExamRow,
  type StatusPill,
} from '../model/assessmentList';
import {
  createAssessment,
  deleteAssessment,
  setAssessmentActive,
  type NewAssessment,
} from '../model/assessmentWrites';
import { checkAssessmentUnique, missingAssessmentField } from '../model/assessmentRules';
import { useOncePerVisitSync } from '../hooks/useOncePerVisitSync';
import styles from './exams.module.css';

const SEARCH_DELAY_MS = 300;
const LIST_STORES = ['exams', 'events', 'sessions'];

function useDebounced(value: string, ms: number): string {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), ms);
    return () => clearTimeout(timer);
  }, [value, ms]);
  return settled;
}

const STATE_TONE = { Finalized: 'muted', Open: 'ok', Closed: 'warn' } as const;

function AssessmentCard({
  exam,
  online,
  busy,
  onOpen,
  onToggle,
  onDelete,
}: {
  exam: ExamRow;
  online: boolean;
  busy: 'toggle' | 'delete' | null;
  onOpen: () => void;
  onToggle: () => void;
  onDelete: () => void;
}) {
  const state = examState(exam);
  const finalized = !!exam.isFinalized;
  const date = utcDayKey(exam.event?.startDate);
  const toggleHint = finalized
    ? "Finalized exams can't be activated — un-finalize first."
    : !online
      ? 'Activating an exam requires an internet connection.'
      : undefined;
  return (
    <li className={styles.card}>
      <button type="button" className={styles.cardMain} onClick={onOpen}>
        <span className={styles.cardTitle}>{exam.name}</span>
        <span className={styles.cardMeta}>
          {exam.term?.name ? <span>{exam.term.name}</span> : null}
          {exam.session?.year ? <span>{sessionLabel(exam.session.year)}</span> : null}
          {date ? <span className={styles.date}>◷ {date}</span> : null}
        </span>
      </button>
      <span className={styles.cardBadges}>
        <KitBadge tone={STATE_TONE[state]}>{state}</KitBadge>
        {exam.isDirty ? (
          <span className={styles.offline} title="Pending server sync">
            ● Offline
          </span>
        ) : null}
      </span>
      <span className={styles.cardActions}>
        <KitButton
          kind="ghost"
          busy={busy !== null}
          disabled={finalized}
          title={toggleHint}
          onClick={onToggle}
        >
          {busy === 'toggle' ? 'Updating…' : exam.acceptResponses ? '● Active' : '○ Activate'}
        </KitButton>
        <KitButton kind="danger" busy={busy !== null} onClick={onDelete}>
          {busy === 'delete' ? 'Deleting…' : 'Delete'}
        </KitButton>
      </span>
    </li>
  );
}

export function AssessmentsPage() {
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const schoolId = useSchoolId('admin') ?? '';
  const sessions = useSessions();
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<StatusPill>('');
  const [sessionId, setSessionId] = useState('');
  const [termId, setTermId] = useState('');
  const [creating, setCreating] = useState(false);
  const [busy, setBusy] = useState<{ id: string; what: 'toggle' | 'delete' } | null>(null);
  const query = useDebounced(search, SEARCH_DELAY_MS);

  const filters = useMemo(() => listFilter(status, sessionId, termId), [status, sessionId, termId]);
  const list = useLoadFromDB<ExamRow>({
    store: 'exams_with_event',
    ftsStore: 'exams',
    search: query,
    pageSize: 20,
    orderBy: 'created_at DESC',
    filters,
  });
  const reload = list.reload;
  const reported = useRef(list.error);
  useEffect(() => {
    if (list.error && list.error !== reported.current) {
      console.error('[Exams] could not read the stored assessments:', list.error);
      notify('error', 'Failed to load cached assessments');
    }
    reported.current = list.error;
  }, [list.error, notify]);

  const { syncing, refresh } = useOncePerVisitSync({
    stores: LIST_STORES,
    online,
    reload,
    messages: { start: 'Syncing assessments…', failed: 'Sync failed — showing cached data' },
  });
  const marker = useMoreOnView(list.loadMore, list.hasMore);

  const ctx = { client, online, notify, schoolId };
  const create = async (input: NewAssessment) => {
    const missing = missingAssessmentField({
      name: input.name,
      session: input.session,
      term: input.term,
      date: input.examDate,
    });
    if (missing) {
      notify('error', missing);
      return false;
    }
    const clash = await checkAssessmentUnique(
      { name: input.name, termId: input.term, cassId: input.cass },
      null,
    );
    if (clash) {
      notify('error', clash);
      return false;
    }
    // Refused, the form stays open with what was typed; the toast has said why.
    if (!(await createAssessment(ctx, input))) return false;
    await reload();
    setCreating(false);
    return true;
  };

  const toggle = async (exam: ExamRow) => {
    setBusy({ id: exam.id, what: 'toggle' });
    await setAssessmentActive(
      { ...ctx, syncExams: () => engine?.syncOne('exams') ?? Promise.resolve() },
      exam.id,
      !exam.acceptResponses,
    );
    setBusy(null);
    await reload();
  };

  const remove = async (exam: ExamRow) => {
    const yes = await confirmAction(
      'Delete Assessment? This will also delete all assessment categories. This action cannot be reversed.',
      { confirmLabel: 'Delete' },
    );
    if (!yes) return;
    setBusy({ id: exam.id, what: 'delete' });
    await deleteAssessment(ctx, exam.id);
    setBusy(null);
    await reload();
  };

  const terms = sessions.termsOf(sessionId);
  const stored = list.items.length > 0 || !!query || !!status || !!sessionId;
  return (
    <KitPage
      title="Assessments"
      hint="Manage assessments, settings, and configurations per term"
      actions={
        <>
          {!online ? <span className={styles.offline}>● Offline</span> : null}
          {syncing ? <span className={styles.syncing}>⟳ Syncing…</span> : null}
          <KitButton
            kind="ghost"
            aria-label="Refresh"
            busy={syncing}
            disabled={!online}
            onClick={() => void refresh()}
          >
            <RefreshCw size={16} aria-hidden />
          </KitButton>
          <KitButton onClick={() => setCreating(true)}>
            <Plus size={16} aria-hidden /> New Assessment
          </KitButton>
        </>
      }
    >
      <KitToolbar>
        <KitInput
          aria-label="Search assessments"
          placeholder="Search assessments..."
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        <KitSelect
          aria-label="Session"
          value={sessionId}
          placeholder="All Sessions"
          options={sessions.sessions.map((s) => [s.id, sessionLabel(s.year)] as const)}
          onChange={(e) => {
            setSessionId(e.target.value);
            setTermId('');
          }}
        />
        <KitSelect
          aria-label="Term"
          value={termId}
          placeholder="All Terms"
          disabled={!sessionId}
          options={terms.map((t) => [t.id, String(t.name ?? '')] as const)}
          onChange={(e) => setTermId(e.target.value)}
        />
      </KitToolbar>
      <div className={styles.pills} role="group" aria-label="Status">
        {STATUS_PILLS.map(([key, label]) => (
          <button
            key={label}
            type="button"
            className={`${styles.pill} ${status === key ? styles.pillOn : ''}`}
            aria-pressed={status === key}
            onClick={() => setStatus(key)}
          >
            {label}
          </button>
        ))}
        <span className={styles.count}>
          {countText(list.items.length, list.total, list.hasMore)}
        </span>
      </div>
      {list.items.length === 0 && list.firstReadDone ? (
        <p className={styles.empty}>{emptyListText({ syncing, online, stored, search: query })}</p>
      ) : (
        <ul className={styles.cards}>
          {list.items.map((exam) => (
            <AssessmentCard
              key={exam.id}
              exam={exam}
              online={online}
              busy={busy?.id === exam.id ? busy.what : null}
              onOpen={() => navigate(`/admin/exams/${exam.id}`)}
              onToggle={() => {
                if (!online) notify('error', 'Activating an exam requires an internet connection.');
                else void toggle(exam);
              }}
              onDelete={() => void remove(exam)}
            />
          ))}
        </ul>
      )}
      <div ref={marker} />
      {creating ? (
        <NewAssessmentForm
          sessions={sessions}
          onCancel={() => setCreating(false)}
          onCreate={create}
        />
      ) : null}
    </KitPage>
  );
}
