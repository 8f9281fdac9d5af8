// "My Questions": a teacher's own question sets as cards, opened, edited or deleted here.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { Spinner } from '@/ui/channel';
import { sendMutation } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useMoreOnView } from '@/ui/data/useMoreOnView';
import { DB } from '@/db';
import { KitModal, useNotify } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { GenericHeader } from '@/ui/questionSets';
import {
  QUESTION_STATUS_BADGES,
  QUESTION_STATUSES,
  type QuestionSet,
} from '@tvh/common/questionSets/questionSetTypes';
import { counted } from '@tvh/common/naming/counted';
import { QUESTION_DELETE } from '@/sync/operations/sharedMutations';
import { useQuestionsSync } from '../hooks/useQuestionsSync';
import { QuestionSetCard } from './QuestionSetCard';
import styles from './QuestionSetLists.module.css';

const LABEL_META = Object.fromEntries(
  QUESTION_STATUSES.map((s) => [s, { label: QUESTION_STATUS_BADGES[s].label }]),
);

interface ClassRow {
  id: string;
  name?: string | null;
  classNum?: number | null;
  [key: string]: unknown;
}

function deleteText(set: QuestionSet): string {
  const grades = Array.isArray(set.grades) ? set.grades.length : 0;
  return grades
    ? `This question has ${counted(grades, 'grade record')} that will also be deleted. This cannot be reversed.`
    : 'This question set will be permanently deleted. This cannot be reversed.';
}

export function TeacherQuestionSets() {
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const teacherId = useAppSelector(
    (s) => (s.teacher.teacher as { id?: string } | null)?.id ?? null,
  );
  const list = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    pageSize: 50,
    orderBy: 'created_at DESC',
    filters: teacherId ? { teacherId } : undefined,
    enabled: !!teacherId,
  });
  const classes = useLoadFromDB<ClassRow>({ store: 'classes', pageSize: 500 });
  const { refresh, refreshing, syncError } = useQuestionsSync({
    logTag: 'TeacherQuestions',
    ready: !!teacherId,
    reload: list.reload,
  });
  const [deleting, setDeleting] = useState<QuestionSet | null>(null);
  const [removing, setRemoving] = useState(false);
  const marker = useMoreOnView(() => void list.loadMore(), list.hasMore && !list.loading);

  const counts = useMemo(() => {
    const out: Record<string, number> = {};
    for (const s of list.items) out[String(s.status)] = (out[String(s.status)] ?? 0) + 1;
    return out;
  }, [list.items]);
  const classNameFor = (set: QuestionSet) =>
    String(classes.items.find((c) => c.classNum === set.classNum)?.name ?? '');

  const remove = async (set: QuestionSet) => {
    setRemoving(true);
    try {
      const outcome = await sendMutation(client, QUESTION_DELETE, { id: set.id });
      if (outcome.kind === 'unreached' || (outcome.kind === 'refused' && !outcome.notFound)) {
        const own = outcome.error instanceof Error ? outcome.error.message : '';
        notify('error', own || 'Delete failed');
        return;
      }
      // Gone at the server, or never known there: either way it leaves this computer too.
      await DB.remove('questions', set.id);
      notify('success', 'Question deleted');
      setDeleting(null);
      await list.reload();
    } finally {
      setRemoving(false);
    }
  };

  return (
    <section className={styles.page}>
      <GenericHeader
        title="My Questions"
        simpleHeader
        LABEL_META={LABEL_META}
        counts={counts}
        topbarBtns={[{ text: 'Refresh', onClick: () => void refresh(), disabled: refreshing }]}
      />
      {syncError && list.items.length ? <p role="alert">{syncError}</p> : null}
      {list.items.length ? (
        <ul className={styles.cards}>
          {list.items.map((set) => (
            <QuestionSetCard
              key={set.id}
              set={set}
              className={classNameFor(set)}
              onOpen={() => navigate(`/teacher/questions/${set.id}`)}
              onEdit={() => navigate(`/teacher/questions/edit/${set.id}`)}
              onDelete={() => setDeleting(set)}
            />
          ))}
        </ul>
      ) : list.firstReadDone ? (
        <p className={styles.empty}>
          <span className={styles.emptyIcon} aria-hidden="true">
            ✎
          </span>
          {syncError ?? 'No questions found'}
        </p>
      ) : null}
      <div ref={marker} className={styles.marker} />
      {list.loading && list.items.length ? <Spinner /> : null}
      {deleting ? (
        <KitModal
          title="Delete Question?"
          onClose={() => setDeleting(null)}
          onSave={() => void remove(deleting)}
          saveLabel="Delete"
          savingLabel="Deleting…"
          saving={removing}
        >
          <p className={styles.hint}>{deleteText(deleting)}</p>
        </KitModal>
      ) : null}
    </section>
  );
}
