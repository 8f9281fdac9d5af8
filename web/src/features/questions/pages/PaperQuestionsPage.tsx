// The question sets written for one exam paper (/admin/exams/:examId/:typeId/questions), each
// opened in a full-screen review where the administrator approves or disapproves it.
import { useEffect, useRef, useState } from 'react';
import { useParams } from 'react-router-dom';
import {
  PaperReportDialog,
  useAssessmentOverride,
  useAssessmentQualityAccess,
} from '@/ui/assessmentChecks';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitButton, KitPage, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { MissingPaper } from '@/ui/exams';
import { DraftsInProgress } from '@/ui/questionSets';
import { subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { counted } from '@tvh/common/naming/counted';
import { useReviewQuestion } from '../api/reviewQuestion';
import { KIND_LABELS, PAPER_STATUS, mostFrequentKind, questionsOf } from '../review/paperReview';
import { ReviewDialog, type ReviewDecision } from '../review/ReviewDialog';
import styles from '../review/PaperReview.module.css';

const FILTERS: Array<[string, string]> = [
  ['', 'All'],
  ['PENDING', 'Pending'],
  ['APPROVED', 'Approved'],
  ['DISAPPROVED', 'Disapproved'],
];

export function PaperQuestionsPage() {
  const { examId = '', typeId = '' } = useParams();
  const notify = useNotify();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const { classNames } = useClassNames();
  const { withOverride, dialog } = useAssessmentOverride();
  const checkAccess = useAssessmentQualityAccess();
  const review = useReviewQuestion(withOverride);
  const submitting = review.saving;
  const [checking, setChecking] = useState<string | null>(null);
  const paperRead = useLoadFromDB<{ id: string; type?: string }>({
    store: 'exam_types_with_questions',
    id: typeId,
  });
  const paper = paperRead.items[0];
  const exam = useLoadFromDB<{ id: string; name?: string }>({
    store: 'exams',
    id: examId,
  }).items[0];
  const { items, reload } = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    filters: { examTypeId: typeId },
    pageSize: 100,
    orderBy: 'created_at DESC',
  });
  // The shown list changes only for a read that found sets.
  const [sets, setSets] = useState<QuestionSet[]>([]);
  useEffect(() => {
    if (items.length) setSets(items);
  }, [items]);
  const [filter, setFilter] = useState('');
  const [open, setOpen] = useState<QuestionSet | null>(null);

  const synced = useRef('');
  useEffect(() => {
    if (!online || !engine || synced.current === typeId) return;
    synced.current = typeId;
    engine.syncOne('questions').catch((err: unknown) => {
      console.error('[ExamQuestions]', err);
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Failed to fetch questions',
      );
    });
  }, [engine, notify, online, typeId]);

  const submit = async (decision: ReviewDecision) => {
    const saved = await review.run(decision);
    if (!saved) return;
    await reload();
    notify('success', `Question ${saved.status === 'APPROVED' ? 'Approved' : 'Disapproved'}`);
    setOpen(null);
  };

  if (!paper && paperRead.firstReadDone && !paperRead.loading)
    return <MissingPaper title="Questions" examId={examId} />;
  const shown = sets.filter((s) => !filter || s.status === filter);
  const count = (status: string) => sets.filter((s) => s.status === status).length;
  return (
    <KitPage
      title={paper?.type ? `${paper.type}${exam?.name ? ` - ${exam.name}` : ''}` : 'Questions'}
      hint="Review and approve questions submitted for this assessment type"
      actions={online ? null : <span className={styles.offline}>● Offline</span>}
    >
      <div className={styles.strip}>
        {['PENDING', 'APPROVED', 'DISAPPROVED'].map((status) => (
          <div key={status} className={styles.stripCell}>
            <strong>{count(status)}</strong>
            <span className={styles.stripLabel}>{PAPER_STATUS[status].label}</span>
          </div>
        ))}
      </div>
      <DraftsInProgress examType={typeId} />
      <div className={styles.row}>
        <div className={styles.pills} role="group" aria-label="Status">
          {FILTERS.map(([key, label]) => (
            <button
              key={label}
              type="button"
              className={styles.pill}
              aria-pressed={filter === key}
              onClick={() => setFilter(key)}
            >
              {label}
            </button>
          ))}
        </div>
        <span className={styles.meta}>{counted(shown.length, 'question set')}</span>
      </div>
      {!shown.length ? <p className={styles.meta}>No questions found</p> : null}
      <div className={styles.list}>
        {shown.map((set) => {
          const status = PAPER_STATUS[String(set.status)] ?? PAPER_STATUS.PENDING;
          const kind = mostFrequentKind(set);
          const level = set.classNum ?? set.class;
          const className =
            level !== null && level !== undefined && classNames[Number(level)]
              ? classNameOf(level, classNames)
              : '';
          const last = (set.comments ?? []).at(-1);
          const grades = Number(set.noOfGrades) || 0;
          return (
            <article key={set.id} className={styles.card} aria-label={`Set ${set.id}`}>
              <div className={styles.row}>
                <KitBadge tone={status.tone}>{status.label}</KitBadge>
                <span className={styles.title}>{titleCase(set.paper ?? '')}</span>
                {kind ? <KitBadge>{KIND_LABELS[kind] ?? kind}</KitBadge> : null}
                {grades ? <span className={styles.meta}>{counted(grades, 'grade')}</span> : null}
              </div>
              <p className={styles.meta}>
                {subjectLabel(set.subject?.name) || 'Unknown Subject'}
                {className ? ` · ${className}` : ''}
              </p>
              <p className={styles.meta}>
                {counted((set.sections ?? []).length, 'section')} ·{' '}
                {set.totalQuestions ?? questionsOf(set).length} Q · {set.totalPoints ?? '?'} pts
                {set.teacher ? ` · by ${displayName(set.teacher)}` : ''}
                {set.exam?.name ? ` · ${titleCase(set.exam.name)}` : ''}
              </p>
              {set.status === 'DISAPPROVED' && last ? (
                <p className={styles.warning}>
                  ⚠ {last.comment || 'DISAPPROVED'} · {formatDate(last.date)}
                </p>
              ) : null}
              <div>
                <KitButton kind="ghost" onClick={() => setOpen(set)}>
                  View &amp; Review
                </KitButton>
              </div>
            </article>
          );
        })}
      </div>
      {open ? (
        <ReviewDialog
          set={open}
          classNames={classNames}
          submitting={submitting}
          online={online}
          onClose={() => setOpen(null)}
          onSubmit={(d) => void submit(d)}
          onCheckPaper={checkAccess.enabled ? () => setChecking(open.id) : undefined}
        />
      ) : null}
      {checking ? <PaperReportDialog paperId={checking} onClose={() => setChecking(null)} /> : null}
      {dialog}
    </KitPage>
  );
}
