import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
  UPDATE_SUBJECT_ASSIGNMENT,
} from '@/sync/operations/staffDocuments';
import { ClassSelector } from '@/ui/classes/ClassSelector';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitButton } from '@/ui/kit/KitButton';
import { KitSelect } from '@/ui/kit/KitControls';
import { KitField } from '@/ui/kit/KitField';
import { useSchoolId } from '@/ui/kit/useSchoolId';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { staffDisplayName, type PersonLike } from '@tvh/common/naming/personName';
import { useClassNames } from '@/ui/naming/useClassNames';
import { localRecordId } from './subjectModel';
import styles from './SubjectPage.module.css';

interface AssignmentRow {
  id: string;
  teacherId?: string | null;
  teacher?: PersonLike | null;
  classes?: unknown;
  [field: string]: unknown;
}

const levelsOf = (v: unknown): number[] =>
  Array.isArray(v) ? v.filter((n): n is number => Number.isInteger(n)) : [];

const teacherIdOf = (a: AssignmentRow): string | null => {
  if (typeof a.teacherId === 'string' && a.teacherId) return a.teacherId;
  const t = a.teacher as { id?: unknown } | null | undefined;
  return typeof t?.id === 'string' ? t.id : null;
};

export function SubjectAssignments({ subjectId }: { subjectId: string }) {
  const client = useApolloClient();
  const schoolId = useSchoolId('admin');
  const { classNames, categories } = useClassNames();
  const assignments = useLoadFromDB<AssignmentRow>({
    store: 'subject_assignments_with_details',
    filters: { subjectId },
    pageSize: 50,
  });
  const teachers = useLoadFromDB<PersonLike & { id: string }>({
    store: 'teachers',
    pageSize: 300,
  });
  const { save, removeRecord } = useOfflineSave({
    store: 'subject_assignments',
    reload: assignments.reload,
  });
  const [editing, setEditing] = useState<{ id: string; classes: number[] } | null>(null);
  const [adding, setAdding] = useState(false);
  const [teacher, setTeacher] = useState('');
  const [classes, setClasses] = useState<number[]>([]);
  const [busy, setBusy] = useState(false);

  const assigned = useMemo(
    () => new Set(assignments.items.map(teacherIdOf).filter(Boolean)),
    [assignments.items],
  );
  const offered = teachers.items.filter((t) => !assigned.has(t.id));

  const saveClasses = async () => {
    if (!editing) return;
    setBusy(true);
    const record = { id: editing.id, classes: editing.classes };
    const result = await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_SUBJECT_ASSIGNMENT, { input: record }).then((data) => ({
          data,
        })),
      pickRecord: (data) => {
        const answer = data.updateSubjectAssignment as { id?: string; classes?: unknown } | null;
        return answer ? { id: answer.id, classes: answer.classes } : null;
      },
      localRecord: record,
      successMessage: 'Classes updated',
    });
    setBusy(false);
    if (result) setEditing(null);
  };

  const remove = (id: string) =>
    removeRecord({
      id,
      mutate: () =>
        mutateOrThrow(client, DELETE_SUBJECT_ASSIGNMENT, { id }).then((data) => ({ data })),
      successMessage: 'Assignment removed',
    });

  const closeForm = () => {
    setAdding(false);
    setTeacher('');
    setClasses([]);
  };

  const add = async () => {
    if (!teacher) return;
    setBusy(true);
    const input = { subject: subjectId, teacher, school: schoolId, classes };
    const result = await save({
      mutate: () =>
        mutateOrThrow(client, CREATE_SUBJECT_ASSIGNMENT, { input }).then((data) => ({ data })),
      pickRecord: (data) => {
        const answer = data.createSubjectAssignment as { id?: string; classes?: unknown } | null;
        return answer
          ? {
              id: answer.id,
              classes: answer.classes,
              teacher,
              subject: subjectId,
              school: schoolId,
            }
          : null;
      },
      localRecord: { id: localRecordId('sa'), ...input },
      successMessage: 'Assignment added',
    });
    setBusy(false);
    if (result) closeForm();
  };

  return (
    <section className={styles.panel} aria-label="Teacher assignments">
      <header className={styles.panelHead}>
        <h2 className={styles.panelTitle}>Teacher assignments</h2>
        {!adding ? (
          <KitButton kind="ghost" onClick={() => setAdding(true)}>
            Assign a teacher
          </KitButton>
        ) : null}
      </header>

      {adding ? (
        <div className={styles.assignForm} aria-label="Assign a teacher" role="group">
          <div className={styles.panelHead}>
            <h3 className={styles.formTitle}>Assign a teacher</h3>
            <button type="button" className={styles.close} aria-label="Close" onClick={closeForm}>
              ×
            </button>
          </div>
          <KitField label="Teacher">
            <KitSelect
              value={teacher}
              onChange={(e) => setTeacher(e.target.value)}
              placeholder="Select a teacher…"
              options={offered.map((t) => [t.id, staffDisplayName(t)] as const)}
            />
          </KitField>
          <ClassSelector
            classes={classNames}
            categories={categories}
            selected={classes}
            onChange={setClasses}
          />
          <div className={styles.buttons}>
            <KitButton onClick={() => void add()} busy={busy} disabled={!teacher}>
              Add
            </KitButton>
          </div>
        </div>
      ) : null}

      {assignments.items.length === 0 ? (
        <p className={styles.muted}>
          {assignments.loading ? 'Loading…' : 'No teachers assigned to this subject yet'}
        </p>
      ) : (
        <ul className={styles.assignments}>
          {assignments.items.map((a) => {
            const levels = levelsOf(a.classes);
            const open = editing?.id === a.id;
            return (
              <li key={a.id} className={styles.assignment}>
                <div className={styles.assignmentHead}>
                  <div>
                    <div className={styles.teacher}>
                      {a.teacher && (a.teacher.firstName || a.teacher.lastName)
                        ? staffDisplayName(a.teacher)
                        : 'Unknown teacher'}
                    </div>
                    <div className={styles.muted}>
                      Classes:{' '}
                      {levels.length
                        ? levels.map((l) => classNameOf(l, classNames)).join(', ')
                        : 'none set'}
                    </div>
                  </div>
                  {!open ? (
                    <div className={styles.buttons}>
                      <KitButton
                        kind="ghost"
                        onClick={() => setEditing({ id: a.id, classes: levels })}
                      >
                        Edit classes
                      </KitButton>
                      <KitButton kind="danger" onClick={() => void remove(a.id)}>
                        Remove
                      </KitButton>
                    </div>
                  ) : null}
                </div>
                {open ? (
                  <div className={styles.editClasses}>
                    <ClassSelector
                      classes={classNames}
                      categories={categories}
                      selected={editing.classes}
                      onChange={(next) => setEditing({ id: a.id, classes: next })}
                    />
                    <div className={styles.buttons}>
                      <KitButton kind="ghost" onClick={() => setEditing(null)} disabled={busy}>
                        Cancel
                      </KitButton>
                      <KitButton onClick={() => void saveClasses()} busy={busy}>
                        Save
                      </KitButton>
                    </div>
                  </div>
                ) : null}
              </li>
            );
          })}
        </ul>
      )}
      {assignments.hasMore ? (
        <KitButton kind="ghost" onClick={() => void assignments.loadMore()}>
          Load more assignments
        </KitButton>
      ) : null}
    </section>
  );
}
