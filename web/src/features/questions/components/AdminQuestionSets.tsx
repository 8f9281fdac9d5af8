// The administrator's list of every question set of the school, with approval one by one or
// in bulk, and the teachers still drafting.
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useAssessmentOverride } from '@/ui/assessmentChecks';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitButton, KitTable, type KitColumn } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { DraftsInProgress, GenericHeader, useQuestionApproval } from '@/ui/questionSets';
import {
  QUESTION_STATUS_BADGES,
  type QuestionSet,
} from '@tvh/common/questionSets/questionSetTypes';
import {
  classLabelOf,
  matchesSearch,
  subjectLabel,
  teacherLabel,
} from '@tvh/common/questionSets/questionSetLabels';
import { statusBadgeOf } from '@tvh/common/questionSets/questionStatus';
import { counted } from '@tvh/common/naming/counted';
import { useQuestionsSync } from '../hooks/useQuestionsSync';
import { DisapproveForm } from './DisapproveForm';
import { toneOf } from './statusTone';
import styles from './QuestionSetLists.module.css';

const VIEW = 'questions_with_details';
const COUNTED = ['PENDING', 'APPROVED', 'DISAPPROVED'] as const;

const LABEL_META = {
  PENDING: { label: QUESTION_STATUS_BADGES.PENDING.label, color: 'amber' as const },
  APPROVED: { label: QUESTION_STATUS_BADGES.APPROVED.label, color: 'green' as const },
  DISAPPROVED: { label: QUESTION_STATUS_BADGES.DISAPPROVED.label, color: 'red' as const },
  SUBMITTED: { label: QUESTION_STATUS_BADGES.SUBMITTED.label, color: 'blue' as const },
  DRAFT: { label: QUESTION_STATUS_BADGES.DRAFT.label, color: 'grey' as const },
};

function useStatusTotal(status: string) {
  return useLoadFromDB({ store: VIEW, pageSize: 1, filters: { status } });
}

export function AdminQuestionSets() {
  const navigate = useNavigate();
  const { classNames } = useClassNames();
  const [status, setStatus] = useState('');
  const [search, setSearch] = useState('');
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [disapproving, setDisapproving] = useState<QuestionSet[] | null>(null);

  const list = useLoadFromDB<QuestionSet>({
    store: VIEW,
    pageSize: 100,
    orderBy: 'created_at DESC',
    filters: status ? { status } : undefined,
  });
  const totals = {
    PENDING: useStatusTotal('PENDING'),
    APPROVED: useStatusTotal('APPROVED'),
    DISAPPROVED: useStatusTotal('DISAPPROVED'),
  };
  const reloadAll = async () => {
    await Promise.all([list.reload(), ...COUNTED.map((s) => totals[s].reload())]);
  };
  const { online, refresh, refreshing } = useQuestionsSync({
    logTag: 'AllQuestions',
    reload: reloadAll,
  });
  const { withOverride, sharedOverride, dialog } = useAssessmentOverride();
  const approval = useQuestionApproval({ reload: reloadAll, withOverride, sharedOverride });

  const rows = useMemo(
    () => list.items.filter((s) => matchesSearch(s, search)),
    [list.items, search],
  );
  const chosen = rows.filter((r) => selected.has(r.id));
  const allChosen = rows.length > 0 && chosen.length === rows.length;

  const pickStatus = (key: string) => {
    setStatus(key);
    setSelected(new Set());
  };
  const toggle = (id: string) =>
    setSelected((s) => {
      const next = new Set(s);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const approveSelected = () => {
    const sets = chosen;
    setSelected(new Set());
    void approval.changeMany(sets, 'APPROVED');
  };
  const confirmDisapprove = (reason: string) => {
    const sets = disapproving ?? [];
    setDisapproving(null);
    if (sets.length > 1) {
      setSelected(new Set());
      void approval.changeMany(sets, 'DISAPPROVED', reason);
    } else if (sets[0]) void approval.changeOne(sets[0], 'DISAPPROVED', reason);
  };

  const rowBusy = (r: QuestionSet) => approval.busyIds.has(r.id);
  const columns: KitColumn<QuestionSet>[] = [
    {
      head: (
        <input
          type="checkbox"
          aria-label="Select all questions"
          checked={allChosen}
          onChange={() => setSelected(allChosen ? new Set() : new Set(rows.map((r) => r.id)))}
        />
      ),
      cell: (r) => (
        <input
          type="checkbox"
          aria-label={`Select ${subjectLabel(r.subject?.name) || 'question'}`}
          checked={selected.has(r.id)}
          onChange={() => toggle(r.id)}
        />
      ),
      width: 36,
    },
    { head: 'Subject', cell: (r) => subjectLabel(r.subject?.name) || '—' },
    { head: 'Paper', cell: (r) => (r.paper ? titleCase(r.paper) : '—') },
    { head: 'Class', cell: (r) => classLabelOf(r, classNames) || '—' },
    { head: 'No of Questions', cell: (r) => r.totalQuestions ?? '—' },
    { head: 'Assessment', cell: (r) => (r.exam?.name ? titleCase(r.exam.name) : '—') },
    { head: 'Category', cell: (r) => (r.examType?.type ? titleCase(r.examType.type) : '—') },
    { head: 'Teacher', cell: (r) => teacherLabel(r) },
    {
      head: 'Status',
      cell: (r) => <KitBadge tone={toneOf(r.status)}>{statusBadgeOf(r.status).label}</KitBadge>,
    },
    {
      head: 'Actions',
      cell: (r) => (
        <div className={styles.rowActions}>
          <KitButton busy={approval.busy} onClick={() => void approval.changeOne(r, 'APPROVED')}>
            {rowBusy(r) ? 'Saving…' : 'Approve'}
          </KitButton>
          <KitButton kind="danger" disabled={approval.busy} onClick={() => setDisapproving([r])}>
            {rowBusy(r) ? 'Saving…' : 'Disapprove'}
          </KitButton>
          <KitButton kind="ghost" onClick={() => navigate(`/admin/questions/${r.id}`)}>
            View
          </KitButton>
        </div>
      ),
    },
  ];

  const filtering = status !== '' || search.trim() !== '';
  return (
    <section className={styles.page}>
      <GenericHeader
        title="Questions"
        tags={online ? [] : [{ tag: 'Offline' }]}
        topbarBtns={[
          { text: 'New Question', onClick: () => navigate('/admin/questions/new') },
          { text: 'Refresh', onClick: () => void refresh(), disabled: refreshing },
        ]}
        LABEL_META={LABEL_META}
        counts={{
          PENDING: totals.PENDING.total,
          APPROVED: totals.APPROVED.total,
          DISAPPROVED: totals.DISAPPROVED.total,
          SUBMITTED: 0,
          DRAFT: 0,
        }}
        useFilter
        filterStatus={status}
        setFilterStatus={pickStatus}
        search={search}
        setSearch={setSearch}
        searchPlaceholder="Search by subject, paper, exam or teacher"
        filtered={rows}
        entity="question"
      />
      <DraftsInProgress />
      {chosen.length ? (
        <div className={styles.bulkBar} role="region" aria-label="Selected questions">
          <span>{counted(chosen.length, 'question')} selected</span>
          <KitButton busy={approval.busy} onClick={approveSelected}>
            {approval.bulkBusy ? 'Saving…' : 'Approve selected'}
          </KitButton>
          <KitButton kind="danger" disabled={approval.busy} onClick={() => setDisapproving(chosen)}>
            {approval.bulkBusy ? 'Saving…' : 'Disapprove selected'}
          </KitButton>
          <KitButton kind="ghost" onClick={() => setSelected(new Set())}>
            Clear
          </KitButton>
        </div>
      ) : null}
      <KitTable
        columns={columns}
        rows={rows}
        state={{ loading: list.loading && !list.firstReadDone, error: list.error }}
        empty={filtering ? 'No questions match your filters' : 'There are no questions'}
      />
      {list.hasMore ? (
        <KitButton kind="ghost" className={styles.more} onClick={() => void list.loadMore()}>
          {list.loading ? 'Loading…' : 'Load more'}
        </KitButton>
      ) : null}
      {disapproving ? (
        <DisapproveForm
          sets={disapproving}
          busy={approval.busy}
          onCancel={() => setDisapproving(null)}
          onConfirm={confirmDisapprove}
        />
      ) : null}
      {dialog}
    </section>
  );
}
