import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { useEffect, useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { DELETE_SUBJECT, GET_SUBJECT_DETAIL, UPDATE_SUBJECT } from '../api/subjectDocuments';
import { confirmAction } from '@/ui/confirm/confirmAction';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useServerRefresh } from '@/ui/data/useServerRefresh';
import { KitButton } from '@/ui/kit/KitButton';
import { KitPage } from '@/ui/kit/KitPage';
import { titleCase } from '@tvh/common/naming/textCase';
import { SubjectAssignments } from './SubjectAssignments';
import { SubjectDetails, type SubjectEdit } from './SubjectDetails';
import {
  assignmentCount,
  categoryAndType,
  isDirty,
  subjectForDB,
  subjectCategoryOf,
  subjectTypeOf,
  type SubjectRow,
} from './subjectModel';
import { useSubjectSync } from './useSubjectSync';
import styles from './SubjectPage.module.css';

const BACK = '/admin/subjects';

export function removalQuestion(name: string, online: boolean): string {
  return online
    ? `Remove ${name}? Its teacher assignments are removed too. This can't be undone.`
    : `Remove ${name}? You're offline: it's removed here now and from the school when this computer next syncs. If grades, papers or timetables still use it, the server keeps it and the Sync Centre tells you why.`;
}

export function SubjectPage() {
  const { id = '' } = useParams();
  const client = useApolloClient();
  const navigate = useNavigate();
  const sync = useSubjectSync();
  const { items, loading, reload } = useLoadFromDB<SubjectRow>({
    store: 'subjects_with_assignments',
    id,
  });
  const { save, removeRecord, isOnline } = useOfflineSave({ store: 'subjects', reload });
  const [removing, setRemoving] = useState(false);
  const [seen, setSeen] = useState(false);
  const server = useServerRefresh(GET_SUBJECT_DETAIL, {
    id,
    store: 'subjects',
    dataKey: 'subject',
    pickForDB: subjectForDB,
  });
  const fresh: SubjectRow | null = server.data?.subject ?? null;
  const local = items[0];
  // The server's copy wins over the local row, unless the row holds a change not sent yet.
  const subject: SubjectRow | undefined =
    local && fresh && !isDirty(local)
      ? { ...local, ...subjectForDB(fresh) }
      : (local ?? (fresh && !fresh._deleted ? fresh : undefined));

  useEffect(() => {
    if (!loading) setSeen(true);
  }, [loading]);

  // Each visit online brings the subject's assignments up to date once.
  const asked = useRef<string | null>(null);
  useEffect(() => {
    if (!isOnline || asked.current === id) return;
    asked.current = id;
    void sync('subject_assignments');
  }, [id, isOnline, sync]);

  const saveDetails = async (edit: SubjectEdit) => {
    const record = {
      id,
      name: edit.name.trim().toLowerCase(),
      category: subjectCategoryOf(edit.category),
      type: subjectTypeOf(edit.type),
    };
    const result = await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_SUBJECT, { input: record }).then((data) => ({ data })),
      pickRecord: (data) => (data.updateSubject as Record<string, unknown> | null) ?? null,
      localRecord: record,
      successMessage: 'Subject saved',
    });
    if (result && isOnline) void sync('subjects');
    return !!result;
  };

  const remove = async () => {
    const name = titleCase(subject?.name ?? '');
    const sure = await confirmAction(removalQuestion(name, isOnline), {
      confirmLabel: 'Remove subject',
    });
    if (!sure) return;
    setRemoving(true);
    const done = await removeRecord({
      id,
      mutate: () => mutateOrThrow(client, DELETE_SUBJECT, { id }).then((data) => ({ data })),
      successMessage: 'Subject removed',
    });
    setRemoving(false);
    if (!done) return;
    if (isOnline) {
      void sync('subjects');
      void sync('subject_assignments');
    }
    navigate(BACK);
  };

  if (!subject) {
    return (
      <KitPage title="Subjects">
        {loading || !seen || server.loading ? (
          <p className={styles.empty}>Loading subject…</p>
        ) : (
          <div className={styles.empty}>
            <p>Subject not found.</p>
            <KitButton kind="ghost" onClick={() => navigate(BACK)}>
              Back to subjects
            </KitButton>
          </div>
        )}
      </KitPage>
    );
  }

  const count = assignmentCount(subject);
  return (
    <KitPage
      title={<span className={styles.title}>{subject.name}</span>}
      hint={categoryAndType(subject)}
      actions={
        <>
          {!isOnline ? (
            <span className={styles.offline}>Offline — changes will sync later</span>
          ) : null}
          <span className={styles.count}>{counted(count, 'Assignment')}</span>
          <KitButton kind="ghost" onClick={() => navigate(BACK)}>
            Back
          </KitButton>
          <KitButton
            kind="ghost"
            onClick={() => {
              void reload();
              if (isOnline) void server.refetch();
            }}
          >
            Refresh
          </KitButton>
        </>
      }
    >
      <SubjectDetails subject={subject} onSave={saveDetails} />
      <SubjectAssignments subjectId={id} />
      <div className={styles.danger}>
        <KitButton
          kind="danger"
          onClick={() => void remove()}
          busy={removing}
          busyLabel="Removing…"
        >
          Remove subject
        </KitButton>
      </div>
    </KitPage>
  );
}
