// The grade page of one question set: its questions, its marked scripts with their review
// actions, one student's script at a time, and the set's statistics.
import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '@/db';
import { QUESTION_DELETE } from '@/sync/operations/sharedMutations';
import { confirmAction, useNotify } from '@/ui/kit';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { sendMutation, ServerRefusal } from '@/ui/data/serverCall';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { gradedScriptPdf, questionSetScoreSheet } from '@/ui/gradingDocuments';
import { resolveImageDataUri } from '@/ui/images';
import { useAppSelector } from '@/ui/store/hooks';
import { GenericHeader, SectionView } from '@/ui/questionSets';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { useGradeActions } from '../hooks/useGradeActions';
import { useSetGrades } from '../hooks/useSetGrades';
import {
  nextSort,
  SORT_LABELS,
  visibleGrades,
  type SortKey,
  type SortOrder,
} from '../model/gradeListing';
import { REVIEW_STATUS_META } from '../model/gradeRules';
import type { GradeRecord } from '../model/gradeTypes';
import { markedScriptInput } from '../model/markedScript';
import { computeQuestionStats } from '../model/questionStats';
import { GradeList } from './GradeList';
import { QuestionStatsView } from './QuestionStatsView';
import { ReviewPanel } from './ReviewPanel';
import { SingleGradeView } from './SingleGradeView';
import styles from './GradeReview.module.css';

type Tab = 'question' | 'grades' | 'individual' | 'analytics';

const TABS: Array<{ key: Tab; label: string }> = [
  { key: 'question', label: 'Question' },
  { key: 'grades', label: 'Grades' },
  { key: 'individual', label: 'Individual Performance' },
  { key: 'analytics', label: 'Analytics' },
];

const cassIdOf = (set: QuestionSet): string | null => {
  const cass = (set.exam as { cass?: unknown } | null | undefined)?.cass;
  if (typeof cass === 'string') return cass;
  return (cass as { id?: string } | null | undefined)?.id ?? null;
};

export function QuestionSetGradePage({
  set,
  classNames,
  onRefresh,
}: {
  set: QuestionSet;
  classNames: readonly string[];
  /** Reads the set again (the administrator's page: from the server). */
  onRefresh: () => Promise<unknown> | unknown;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const navigate = useNavigate();
  const engine = useOptionalSyncEngine();
  const { grades, loading, loadingMore, error, reload } = useSetGrades(set.id);
  const actions = useGradeActions({ reload });
  const { admin, isOnline } = actions;
  const [tab, setTab] = useState<Tab>('grades');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('');
  const [order, setOrder] = useState<SortOrder>({ key: 'sn', ascending: true });
  const [chosen, setChosen] = useState<string | null>(null);
  const [reviewing, setReviewing] = useState<GradeRecord | null>(null);
  const [regrading, setRegrading] = useState(false);
  const totalPoints = Number(set.totalPoints) || 0;
  const className = classNameOf(set.classNum ?? set.class, classNames);
  const school = useAppSelector((s) => s.school.school as { name?: string; logo?: string });

  // The first time the page sees the network it brings the marked scripts up to date.
  const firstSync = useRef(false);
  useEffect(() => {
    if (!isOnline || !engine || firstSync.current) return;
    firstSync.current = true;
    engine.syncOne('grade_records').catch((err) => console.error('[ViewQuestion]', err));
  }, [engine, isOnline]);

  const shown = useMemo(
    () => visibleGrades(grades, { search, status, order, totalPoints }),
    [grades, search, status, order, totalPoints],
  );
  const index = Math.max(
    0,
    shown.findIndex((g) => g.id === chosen),
  );
  const current = shown[index] ?? null;
  const stats = useMemo(() => computeQuestionStats(set, grades), [set, grades]);

  const counts = useMemo(() => {
    const c: Record<string, number> = {
      SUBMISIONS: grades.length || Number(set.noOfGrades) || 0,
    };
    for (const g of grades) c[String(g.reviewStatus)] = (c[String(g.reviewStatus)] ?? 0) + 1;
    return c;
  }, [grades, set.noOfGrades]);

  const open = (grade: GradeRecord) => {
    setChosen(grade.id);
    setTab('individual');
  };

  const removeGrade = async (grade: GradeRecord, place: 'list' | 'single') => {
    const asked =
      place === 'single'
        ? await confirmAction('Confirm Delete? This action is irreversible', {
            confirmLabel: 'Delete',
          })
        : admin
          ? await confirmAction(
              "Delete Grade? This will permanently remove the grade record. The student's terminal report will also be updated. This cannot be reversed.",
              { confirmLabel: 'Delete' },
            )
          : await confirmAction(
              'Request deletion? An admin will need to approve this before the grade record is actually removed.',
              { confirmLabel: 'Request deletion' },
            );
    if (!asked) return;
    if (place === 'single') notify('loading', 'Deleting response...');
    await actions.deleteGrade(
      grade,
      place === 'single' ? 'Deleted response successfully' : 'Grade deleted',
    );
  };

  const regrade = async (grade: GradeRecord) => {
    setRegrading(true);
    notify('loading', 'Regrading response...');
    try {
      await actions.regrade(grade, cassIdOf(set));
    } finally {
      setRegrading(false);
    }
  };

  const refresh = useCallback(async () => {
    await onRefresh();
    try {
      if (engine && (await engine.syncOne('grade_records'))) await reload();
    } catch (err) {
      console.error('[ViewQuestion]', err);
    }
  }, [engine, onRefresh, reload]);

  const deleteSet = async () => {
    const n = grades.length || Number(set.noOfGrades) || 0;
    const message =
      n > 0
        ? `Delete Question? This question has ${counted(n, 'grade record')} that will also be deleted. This cannot be reversed.`
        : 'Delete Question? This question set will be permanently deleted. This cannot be reversed.';
    if (!(await confirmAction(message, { confirmLabel: 'Delete' }))) return;
    const outcome = await sendMutation(client, QUESTION_DELETE, { id: set.id });
    if (outcome.kind === 'done') {
      await DB.remove('questions', set.id).catch(() => undefined);
    } else if (outcome.kind === 'refused' && (outcome.error instanceof ServerRefusal || isOnline)) {
      notify('error', outcome.error.message);
      return;
    } else {
      // Without a network the removal is queued for the next sync.
      await DB.remove('questions', set.id);
    }
    notify('success', 'Question deleted successfully');
    navigate(-1);
  };

  const download = async () => {
    if (!grades.length) {
      notify('alert', 'Nothing to download. There are no grades yet');
      return;
    }
    await questionSetScoreSheet(
      'download',
      {
        paper: set.paper,
        subject: set.subject?.name,
        assessmentName: set.exam?.name,
        sessionYear: (set.exam as { session?: { year?: number } } | null)?.session?.year ?? null,
      },
      grades.map((g) => ({
        studentNumber: g.student?.studentId,
        name: displayName(g.student ?? {}),
        attempts: g.attempts,
        percentage: g.percentage,
        totalPoints,
      })),
      className,
    );
  };

  const scriptDocument = async (grade: GradeRecord) => {
    // A logo that cannot be read (offline, or gone) leaves the header without it.
    const logo = await resolveImageDataUri(school?.logo).catch(() => null);
    return gradedScriptPdf(
      markedScriptInput(set, grade, className, { name: school?.name ?? null, logo }),
    );
  };

  const requestFromPage = (grade: GradeRecord) =>
    void actions.requestModification(grade, '', { alertOnFailure: false });

  return (
    <div>
      <GenericHeader
        title={`${titleCase(set.subject?.name ?? '')} Question`}
        tags={[
          { tag: set.exam?.name },
          { tag: set.examType?.type ? titleCase(set.examType.type) : null },
          { tag: set.paper ? titleCase(set.paper) : null },
          { tag: className },
          { tag: set.status ? titleCase(set.status) : null },
        ]}
        topbarBtns={[
          ...(tab === 'grades'
            ? [{ text: 'Download Scoresheet', onClick: () => void download() }]
            : []),
          { text: 'Refresh', onClick: () => void refresh() },
          { text: 'Delete', onClick: () => void deleteSet() },
        ]}
        LABEL_META={REVIEW_STATUS_META}
        counts={counts}
        useFilter={tab === 'grades'}
        filterStatus={status}
        setFilterStatus={setStatus}
        search={search}
        setSearch={setSearch}
        searchPlaceholder="Search by student name or ID"
        filtered={shown}
        entity="grade"
        TABS={TABS}
        tab={tab}
        setTab={(k) => setTab(k as Tab)}
      >
        <p className={styles.meta}>
          Grades for question sets you have submitted — review AI grading and manage records
        </p>
      </GenericHeader>
      {tab === 'question'
        ? (set.sections ?? []).map((s, i) => (
            <SectionView key={s.id} section={s} index={i} readOnly />
          ))
        : null}
      {tab === 'grades' ? (
        <>
          <div className={styles.sortBar} role="group" aria-label="Sort grades">
            Sort by
            {(Object.keys(SORT_LABELS) as SortKey[]).map((key) => (
              <button
                key={key}
                type="button"
                className={styles.sortButton}
                aria-pressed={order.key === key}
                onClick={() => setOrder((o) => nextSort(o, key))}
              >
                {SORT_LABELS[key]}
                {order.key === key ? (order.ascending ? ' ▲' : ' ▼') : ''}
              </button>
            ))}
          </div>
          <GradeList
            grades={shown}
            admin={admin}
            loading={loading}
            loadingMore={loadingMore}
            error={error}
            actions={{
              open,
              remove: (g) => void removeGrade(g, 'list'),
              decideDeletion: (g, approve) => void actions.decideDeletion(g, approve),
              decideModification: (g, approve) => void actions.decideModification(g, approve),
            }}
          />
        </>
      ) : null}
      {tab === 'individual' ? (
        <SingleGradeView
          grade={current}
          index={index}
          count={shown.length}
          onMove={(step) => setChosen(shown[index + step]?.id ?? chosen)}
          set={set}
          admin={admin}
          regrading={regrading}
          actions={{
            regrade: (g) => void regrade(g),
            edit: setReviewing,
            requestModification: requestFromPage,
            remove: (g) => void removeGrade(g, 'single'),
          }}
          scriptDocument={scriptDocument}
        />
      ) : null}
      {tab === 'analytics' ? <QuestionStatsView stats={stats} /> : null}
      {reviewing ? (
        <ReviewPanel
          grade={grades.find((g) => g.id === reviewing.id) ?? reviewing}
          set={set}
          admin={admin}
          handlers={actions}
          onClose={() => setReviewing(null)}
        />
      ) : null}
    </div>
  );
}
