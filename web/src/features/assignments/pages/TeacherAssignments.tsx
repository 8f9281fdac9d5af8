// The teacher's assignments: the list read from the local store, the counters, and creating,
// publishing, closing, reopening and deleting, all of which work offline.
import { Plus, RefreshCw } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { confirmAction, KitButton, KitPage, KitSelect, useNotify, useSchoolId } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { AssignmentSearch, STATUS_CHOICES } from '../components/AssignmentSearch';
import { AssignmentCard, type AssignmentRow } from '../components/AssignmentCard';
import { AssignmentForm } from '../components/AssignmentForm';
import { GradesDialog } from '../components/GradesDialog';
import { SubmissionsDialog } from '../components/SubmissionsDialog';
import { useAssignmentActions } from '../api/useAssignmentActions';
import { useAssignmentChoices } from '../hooks/useAssignmentChoices';
import { useStoreSync } from '../hooks/useStoreSync';
import { isOverdue, sameStatus } from '../model/assignmentLabels';
import styles from './TeacherAssignments.module.css';

const VIEW = 'assignments_with_details';
const SEARCH_DELAY_MS = 300;
const SYNCED_STORES = ['assignments', 'subjects', 'class_sections'];

export interface TeacherAssignmentsProps {
  now?: () => number;
}

export function TeacherAssignments({ now = Date.now }: TeacherAssignmentsProps) {
  const navigate = useNavigate();
  const teacherId = useAppSelector(
    (state) => ((state.teacher.teacher ?? {}) as { id?: string }).id ?? null,
  );
  const schoolId = useSchoolId('teacher');
  const [status, setStatus] = useState('');
  const [typed, setTyped] = useState('');
  const [search, setSearch] = useState('');
  const [formOpen, setFormOpen] = useState(false);
  const [busy, setBusy] = useState<string | null>(null);
  const [dialog, setDialog] = useState<{ kind: 'grades' | 'submissions'; a: AssignmentRow } | null>(
    null,
  );
  const actions = useAssignmentActions({ school: schoolId, teacher: teacherId });
  const choices = useAssignmentChoices(teacherId, schoolId);
  const notify = useNotify();

  useEffect(() => {
    const timer = setTimeout(() => setSearch(typed.trim()), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [typed]);

  const list = useLoadFromDB<AssignmentRow>({
    store: VIEW,
    ftsStore: 'assignments',
    searchFields: ['title', 'description'],
    pageSize: 50,
    search,
    filters: {
      teacherId: teacherId ?? '',
      ...(schoolId ? { schoolId } : {}),
      ...(status ? { status } : {}),
    },
    enabled: !!teacherId,
    live: true,
  });

  // The page asks for its stores once when it opens online, and again on demand.
  const { sync, syncing } = useStoreSync(SYNCED_STORES, actions.isOnline, 'TeacherAssignments');
  const syncStores = async () => {
    notify('info', 'Syncing assignments…');
    if (!(await sync())) notify('error', 'Sync failed — showing cached data');
  };

  const at = now();
  const counts = useMemo(
    () => ({
      published: list.items.filter((a) => sameStatus(a.status, 'PUBLISHED')).length,
      draft: list.items.filter((a) => sameStatus(a.status, 'DRAFT')).length,
      overdue: list.items.filter((a) => isOverdue(a, at)).length,
    }),
    [list.items, at],
  );

  const run = async (id: string, action: () => Promise<unknown>) => {
    setBusy(id);
    try {
      await action();
      await list.reload();
    } finally {
      setBusy(null);
    }
  };

  const remove = async (a: AssignmentRow) => {
    const ok = await confirmAction(
      `${a.title} will be archived and removed from the student view. This cannot be undone.`,
      { confirmLabel: 'Delete' },
    );
    if (ok) await run(String(a.id), () => actions.remove(a));
  };

  return (
    <KitPage
      title="Assignments"
      actions={
        <>
          <KitButton
            kind="ghost"
            busy={syncing}
            busyLabel="Syncing…"
            disabled={!actions.isOnline}
            onClick={() => void syncStores()}
          >
            <RefreshCw size={14} aria-hidden /> ↻ Sync
          </KitButton>
          <KitButton onClick={() => setFormOpen(true)}>
            <Plus size={14} aria-hidden /> New Assignment
          </KitButton>
        </>
      }
    >
      <div className={styles.counters}>
        <Counter label="Total" value={list.total} />
        <Counter label="Published" value={counts.published} />
        <Counter label="Draft" value={counts.draft} />
        <Counter label="Overdue" value={counts.overdue} />
      </div>
      <div className={styles.toolbar}>
        <AssignmentSearch className={styles.search} value={typed} onChange={setTyped} />
        <KitSelect
          aria-label="Status"
          value={status}
          options={STATUS_CHOICES}
          onChange={(e) => setStatus(e.target.value)}
        />
      </div>
      {!list.firstReadDone ? (
        <p className={styles.empty}>Loading assignments…</p>
      ) : list.items.length === 0 ? (
        <div className={styles.empty}>
          <p>No assignments found.</p>
          <KitButton onClick={() => setFormOpen(true)}>Create your first assignment</KitButton>
        </div>
      ) : (
        <ul className={styles.cards}>
          {list.items.map((a) => (
            <AssignmentCard
              key={String(a.id)}
              assignment={a}
              now={at}
              busy={busy === String(a.id)}
              onOpen={() => navigate(`/teacher/assignments/${String(a.id)}`)}
              onPublish={() => run(String(a.id), () => actions.publish(a))}
              onClose={() => run(String(a.id), () => actions.close(a))}
              onDelete={() => void remove(a)}
              onSubmissions={() => setDialog({ kind: 'submissions', a })}
              onGrade={() => setDialog({ kind: 'grades', a })}
            />
          ))}
        </ul>
      )}
      {list.hasMore ? (
        <KitButton kind="ghost" onClick={() => void list.loadMore()}>
          Load more
        </KitButton>
      ) : null}
      {dialog?.kind === 'grades' ? (
        <GradesDialog
          assignment={dialog.a}
          onClose={() => {
            setDialog(null);
            void list.reload();
          }}
        />
      ) : null}
      {dialog?.kind === 'submissions' ? (
        <SubmissionsDialog
          assignmentId={String(dialog.a.id)}
          title={String(dialog.a.title ?? '')}
          onClose={() => setDialog(null)}
        />
      ) : null}
      {formOpen ? (
        <AssignmentForm
          choices={choices}
          onClose={() => setFormOpen(false)}
          onSave={async (values) => {
            if (await actions.create(values)) {
              setFormOpen(false);
              await list.reload();
            }
          }}
        />
      ) : null}
    </KitPage>
  );
}

function Counter({ label, value }: { label: string; value: number }) {
  return (
    <div className={styles.counter}>
      <span className={styles.counterValue}>{value}</span>
      <span className={styles.counterLabel}>{label}</span>
    </div>
  );
}
