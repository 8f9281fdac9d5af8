// One assessment: its facts, publishing and results, and its papers (added here, also offline).
import { useApolloClient } from '@apollo/client';
import { BarChart3, KeyRound, Plus, RefreshCw } from 'lucide-react';
import { useCallback, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { useAssessmentQualityAccess } from '@/ui/assessmentChecks';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useFollowReplacedId } from '@/ui/data/useFollowReplacedId';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import {
  confirmAction,
  KitBadge,
  KitButton,
  KitPage,
  MissingRecord,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { codeLabel, titleCase } from '@tvh/common/naming/textCase';
import { EXAM_CATEGORY_LABELS } from '../model/assessmentRules';
import { sessionLabel } from '@tvh/common/sessions/sessionEntries';
import { counted } from '@tvh/common/naming/counted';
import { EditAssessmentDialog } from '../components/EditAssessmentDialog';
import { ExamCodesDialog } from '../components/ExamCodesDialog';
import { NewPaperForm } from '../components/NewPaperForm';
import { PublishingPanel } from '../components/PublishingPanel';
import { ResultsPanel } from '../components/ResultsPanel';
import { useOncePerVisitSync } from '../hooks/useOncePerVisitSync';
import { examState, type ExamRow } from '../model/assessmentList';
import { minutesOf, newPaperProblem } from '../model/paperRules';
import { createPaper, deletePaper, type NewPaper } from '../model/paperWrites';
import styles from './exams.module.css';

export interface PaperRow {
  [field: string]: unknown;
  id: string;
  examId?: string | null;
  type?: string | null;
  isActive?: boolean | number | null;
  timeAllowed?: number | null;
  eventId?: string | null;
  isDirty?: boolean | number | null;
  event?: {
    id?: string | null;
    startDate?: string | null;
    startTime?: string | null;
    endTime?: string | null;
  } | null;
  questions?: unknown[] | null;
  invigilators?: unknown[] | null;
  settings?: unknown;
}

const PAPER_STORES = ['exam_types'];

function PaperCard({
  paper,
  onOpen,
  onCodes,
  onDelete,
}: {
  paper: PaperRow;
  onOpen: () => void;
  onCodes: () => void;
  onDelete: () => void;
}) {
  const navigate = useNavigate();
  const minutes = minutesOf(paper.timeAllowed);
  const date = utcDayKey(paper.event?.startDate);
  const questions = Array.isArray(paper.questions) ? paper.questions.length : 0;
  const invigilators = Array.isArray(paper.invigilators) ? paper.invigilators.length : 0;
  return (
    <li className={styles.card}>
      <button type="button" className={styles.cardMain} onClick={onOpen}>
        <span className={styles.cardTitle}>
          {paper.isActive ? '●' : '○'} {titleCase(paper.type ?? '')}
        </span>
        <span className={styles.cardMeta}>
          <span>{counted(questions, 'question')}</span>
          {minutes ? <span>{minutes} min</span> : null}
          {date ? <span>◷ {date}</span> : null}
          {invigilators ? <span>👤 {counted(invigilators, 'invigilator')}</span> : null}
        </span>
      </button>
      <span className={styles.cardBadges}>
        {paper.isActive ? <KitBadge tone="ok">Active</KitBadge> : null}
        {paper.isDirty ? (
          <span className={styles.offline} title="Pending server sync">
            ● Offline
          </span>
        ) : null}
      </span>
      <span className={styles.cardActions}>
        <KitButton kind="ghost" onClick={() => navigate(`${paper.id}/questions`)}>
          ✎ Questions
        </KitButton>
        <KitButton kind="ghost" onClick={onCodes}>
          <KeyRound size={16} aria-hidden /> Codes
        </KitButton>
        <KitButton kind="ghost" onClick={() => navigate(`/admin/exams/monitor/${paper.id}`)}>
          ○ Monitor
        </KitButton>
        <KitButton kind="danger" onClick={onDelete}>
          Delete
        </KitButton>
      </span>
    </li>
  );
}

export function AssessmentPage() {
  const { examId = '' } = useParams();
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  // The server's paper checks, offered only to those it opens them to.
  const quality = useAssessmentQualityAccess();
  const engine = useOptionalSyncEngine();
  const schoolId = useSchoolId('admin') ?? '';
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState(false);
  const [codesFor, setCodesFor] = useState<PaperRow | null>(null);

  useFollowReplacedId('exams', examId, (realId) =>
    navigate(`/admin/exams/${realId}`, { replace: true }),
  );
  const examRead = useLoadFromDB<ExamRow>({
    store: 'exams_with_event',
    id: examId,
    enabled: !!examId,
  });
  const exam = examRead.items[0] ?? null;
  const papers = useLoadFromDB<PaperRow>({
    store: 'exam_types_with_questions',
    filters: { examId },
    pageSize: 100,
    orderBy: 'created_at DESC',
    enabled: !!examId,
  });
  const reloadPapers = papers.reload;
  const reload = useCallback(async () => {
    await Promise.all([examRead.reload(), reloadPapers()]);
  }, [examRead, reloadPapers]);
  useOncePerVisitSync({ stores: PAPER_STORES, online, reload, logTag: 'ExamTypes' });

  const ctx = { client, online, notify, schoolId };
  const refresh = async () => {
    try {
      await engine?.syncOne('exam_types');
      await reload();
    } catch (err) {
      notify('error', graphQLErrorText(err) || 'Failed to fetch types');
    }
  };

  const addPaper = async (input: NewPaper) => {
    if (!exam) {
      notify('error', 'Assessment is still loading — try again');
      return;
    }
    const problem = newPaperProblem(input);
    if (problem) {
      notify('error', problem);
      return;
    }
    const saved = await createPaper(
      ctx,
      {
        id: exam.id,
        termId: exam.termId ?? null,
        schoolId: schoolId || String(exam.schoolId ?? ''),
      },
      input,
    );
    if (saved) {
      await reloadPapers();
      setAdding(false);
    }
  };

  const removePaper = async (paper: PaperRow) => {
    const yes = await confirmAction(
      'Delete Exam Type? This cannot be reversed. Questions linked to this type will be unlinked.',
      { confirmLabel: 'Delete' },
    );
    if (!yes) return;
    if (await deletePaper(ctx, paper.id)) await reloadPapers();
  };

  // An id this computer holds no assessment for: one message, and nothing that would act on it.
  if (!exam && examRead.firstReadDone && !examRead.loading)
    return (
      <MissingRecord
        title="Exam Details"
        text="This assessment could not be found."
        back={
          <KitButton kind="ghost" onClick={() => navigate('/admin/exams')}>
            Back to assessments
          </KitButton>
        }
      />
    );
  const state = exam ? examState(exam) : null;
  return (
    <KitPage
      title={exam?.name || 'Exam Details'}
      hint="Assessment details and its exam types"
      actions={
        <>
          {!online ? <span className={styles.offline}>● Offline</span> : null}
          <KitButton kind="ghost" disabled={!exam} onClick={() => setEditing(true)}>
            ✎ Edit Exam
          </KitButton>
          <KitButton kind="ghost" onClick={() => navigate('analytics')}>
            <BarChart3 size={16} aria-hidden /> Analytics
          </KitButton>
          {quality.enabled ? (
            <KitButton kind="ghost" onClick={() => navigate('quality')}>
              Check papers
            </KitButton>
          ) : null}
          <KitButton
            kind="ghost"
            aria-label="Refresh"
            disabled={!online}
            onClick={() => void refresh()}
          >
            <RefreshCw size={16} aria-hidden />
          </KitButton>
          <KitButton onClick={() => setAdding(true)}>
            <Plus size={16} aria-hidden /> New Category
          </KitButton>
        </>
      }
    >
      {exam ? (
        <>
          <dl className={styles.strip}>
            <div>
              <dt>Status</dt>
              <dd>{state}</dd>
            </div>
            <div>
              <dt>Session</dt>
              <dd>{exam.session?.year ? sessionLabel(exam.session.year) : '—'}</dd>
            </div>
            <div>
              <dt>Term</dt>
              <dd>{exam.term?.name || '—'}</dd>
            </div>
            <div>
              <dt>Date</dt>
              <dd>{utcDayKey(exam.event?.startDate) || '—'}</dd>
            </div>
            <div>
              <dt>Type</dt>
              <dd>{codeLabel(EXAM_CATEGORY_LABELS, exam.examCategory || 'INTERNAL')}</dd>
            </div>
            <div>
              <dt>Types</dt>
              <dd>{papers.total}</dd>
            </div>
          </dl>
          {exam.instructions ? <p className={styles.instructions}>{exam.instructions}</p> : null}
        </>
      ) : null}
      {examId ? <PublishingPanel examId={examId} online={online} /> : null}
      {examId ? <ResultsPanel examId={examId} online={online} /> : null}
      <section className={styles.section} aria-label="Exam types">
        {papers.items.length === 0 && papers.firstReadDone ? (
          <p className={styles.empty}>No exam types yet.</p>
        ) : (
          <ul className={styles.cards}>
            {papers.items.map((paper) => (
              <PaperCard
                key={paper.id}
                paper={paper}
                onOpen={() => navigate(paper.id)}
                onCodes={() => setCodesFor(paper)}
                onDelete={() => void removePaper(paper)}
              />
            ))}
          </ul>
        )}
      </section>
      {adding ? (
        <NewPaperForm papers={papers.items} onCancel={() => setAdding(false)} onCreate={addPaper} />
      ) : null}
      {codesFor ? <ExamCodesDialog paper={codesFor} onClose={() => setCodesFor(null)} /> : null}
      {editing && exam ? (
        <EditAssessmentDialog
          exam={exam}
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
