import { useMutation } from '@apollo/client';
import { useEffect, useState } from 'react';
import { DB } from '../../../db';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
} from '../../../sync/operations/staffDocuments';
import { useLoadFromDB } from '../../../ui/data/useLoadFromDB';
import { useOfflineSave } from '../../../ui/data/useOfflineSave';
import { KitButton, KitSelect, useSchoolId } from '../../../ui/kit';
import { classNameOf } from '../../../ui/naming/classNameOf';
import { titleCase } from '../../../ui/naming/textCase';
import { useClassNames } from '../../../ui/naming/useClassNames';
import { localId } from '../staffInput';
import { FormSection } from './PersonFields';
import styles from './StaffLayout.module.css';

type Rec = Record<string, unknown>;

const subjectIdOf = (a: Rec) => String(a.subjectId ?? (a.subject as Rec | null)?.id ?? '');

/** The teacher's subjects and the classes they teach each in. */
export function TeacherSubjectAssignments({ teacherId }: { teacherId: string }) {
  const schoolId = useSchoolId('admin');
  const { classNames } = useClassNames();
  const assignments = useLoadFromDB<Rec>({
    store: 'subject_assignments_with_details',
    filters: { teacherId },
    pageSize: 200,
  });
  const { save, removeRecord, isOnline } = useOfflineSave({
    store: 'subject_assignments',
    reload: assignments.reload,
  });
  const [create] = useMutation(CREATE_SUBJECT_ASSIGNMENT);
  const [remove] = useMutation(DELETE_SUBJECT_ASSIGNMENT);
  const [subjects, setSubjects] = useState<Rec[]>([]);
  const [chosen, setChosen] = useState('');

  useEffect(() => {
    let live = true;
    DB.getAll('subjects')
      .then((all) => live && setSubjects((all as Rec[]).filter((s) => !!s.id)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const held = new Set(assignments.items.map(subjectIdOf));
  const open = subjects.filter((s) => !held.has(String(s.id)));

  const add = async () => {
    if (!chosen) return;
    const input = {
      subject: chosen,
      teacher: teacherId,
      school: schoolId,
      classes: [] as number[],
    };
    const ok = await save({
      mutate: () => create({ variables: { input } }),
      pickRecord: (data) => {
        const a = data.createSubjectAssignment as Rec | null | undefined;
        return a ? { ...input, id: a.id, classes: a.classes ?? [] } : null;
      },
      localRecord: { ...input, id: localId('sa') },
      successMessage: 'Subject added',
    });
    if (ok) setChosen('');
  };

  return (
    <FormSection title={`Subjects & classes${isOnline ? '' : ' Offline: changes sync later'}`}>
      {assignments.items.length ? (
        <ul className={styles.list}>
          {assignments.items.map((a) => {
            const classes = Array.isArray(a.classes) ? (a.classes as unknown[]) : [];
            return (
              <li key={String(a.id)} className={styles.listItem}>
                <span>
                  <strong>
                    {titleCase((a.subject as Rec | null)?.name ?? 'Unknown subject', true)}
                  </strong>
                  <span className={styles.muted}>
                    {' '}
                    Classes:{' '}
                    {classes.length
                      ? classes.map((c) => classNameOf(c, classNames) || String(c)).join(', ')
                      : 'none set'}
                  </span>
                </span>
                <KitButton
                  kind="ghost"
                  onClick={() =>
                    void removeRecord({
                      id: String(a.id),
                      mutate: () => remove({ variables: { id: String(a.id) } }),
                      successMessage: 'Subject removed',
                    })
                  }
                >
                  Remove
                </KitButton>
              </li>
            );
          })}
        </ul>
      ) : (
        <p className={styles.muted}>No subjects assigned yet</p>
      )}
      {subjects.length === 0 ? (
        <p className={styles.muted}>No subjects exist for this school yet.</p>
      ) : open.length === 0 ? (
        <p className={styles.muted}>
          Every subject at this school is already assigned to this teacher.
        </p>
      ) : (
        <div className={styles.row}>
          <div className={styles.grow}>
            <KitSelect
              aria-label="Subject to add"
              options={open.map((s) => [String(s.id), titleCase(s.name, true)] as const)}
              placeholder="Select a subject…"
              value={chosen}
              onChange={(e) => setChosen(e.target.value)}
            />
          </div>
          <KitButton disabled={!chosen} onClick={() => void add()}>
            Add subject
          </KitButton>
        </div>
      )}
    </FormSection>
  );
}
