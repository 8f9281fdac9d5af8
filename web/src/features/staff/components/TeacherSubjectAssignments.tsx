import { useEffect, useState } from 'react';
import { DB } from '@/db';
import {
  CREATE_SUBJECT_ASSIGNMENT,
  DELETE_SUBJECT_ASSIGNMENT,
  UPDATE_SUBJECT_ASSIGNMENT,
} from '@/sync/operations/staffDocuments';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitButton, KitSelect, useSchoolId } from '@/ui/kit';
import { ClassSelector } from '@/ui/classes/ClassSelector';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { localId } from '../staffInput';
import { FormSection } from './PersonFields';
import styles from './StaffLayout.module.css';

type Rec = Record<string, unknown>;

const subjectIdOf = (a: Rec) => String(a.subjectId ?? (a.subject as Rec | null)?.id ?? '');
const levelsOf = (a: Rec) =>
  Array.isArray(a.classes) ? (a.classes as unknown[]).filter(Number.isInteger).map(Number) : [];

/** The teacher's subjects and the classes they teach each in. */
export function TeacherSubjectAssignments({ teacherId }: { teacherId: string }) {
  const schoolId = useSchoolId('admin');
  const { classNames, categories } = useClassNames();
  const assignments = useLoadFromDB<Rec>({
    store: 'subject_assignments_with_details',
    filters: { teacherId },
    pageSize: 200,
  });
  const { save, removeRecord, isOnline } = useOfflineSave({
    store: 'subject_assignments',
    reload: assignments.reload,
  });
  const [create] = useServerMutation(CREATE_SUBJECT_ASSIGNMENT);
  const [update] = useServerMutation(UPDATE_SUBJECT_ASSIGNMENT);
  const [remove] = useServerMutation(DELETE_SUBJECT_ASSIGNMENT);
  const [subjects, setSubjects] = useState<Rec[]>([]);
  const [chosen, setChosen] = useState('');
  const [levels, setLevels] = useState<number[]>([]);
  // The assignment whose classes are being changed, with the levels chosen so far.
  const [editing, setEditing] = useState<{ id: string; levels: number[] } | null>(null);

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
      classes: levels,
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
    if (ok) {
      setChosen('');
      setLevels([]);
    }
  };

  const saveClasses = async (a: Rec, classes: number[]) => {
    const id = String(a.id);
    // Offline the whole assignment is written again, so the queued change carries its subject.
    const local = {
      id,
      subject: subjectIdOf(a),
      teacher: teacherId,
      school: (a.schoolId as string | undefined) ?? schoolId,
      classes,
    };
    const ok = await save({
      mutate: () => update({ variables: { input: { id, classes } } }),
      pickRecord: (data) => {
        const u = data.updateSubjectAssignment as Rec | null | undefined;
        return u ? { ...local, id: u.id, classes: u.classes ?? classes } : null;
      },
      localRecord: local,
      successMessage: 'Classes updated',
    });
    if (ok) setEditing(null);
  };

  const classesText = (a: Rec) => {
    const classes = levelsOf(a);
    return classes.length
      ? classes.map((c) => classNameOf(c, classNames) || String(c)).join(', ')
      : 'none set';
  };

  return (
    <FormSection title={`Subjects & classes${isOnline ? '' : ' Offline: changes sync later'}`}>
      {assignments.items.length ? (
        <ul className={styles.list}>
          {assignments.items.map((a) => {
            const id = String(a.id);
            const name = titleCase((a.subject as Rec | null)?.name ?? 'Unknown subject', true);
            if (editing?.id === id) {
              return (
                <li key={id} className={`${styles.listItem} ${styles.listItemOpen}`}>
                  <strong>{name}</strong>
                  <ClassSelector
                    classes={classNames}
                    categories={categories}
                    selected={editing.levels}
                    onChange={(next) => setEditing({ id, levels: next })}
                  />
                  <div className={styles.actions}>
                    <KitButton kind="ghost" onClick={() => setEditing(null)}>
                      Cancel
                    </KitButton>
                    <KitButton onClick={() => void saveClasses(a, editing.levels)}>
                      Save classes
                    </KitButton>
                  </div>
                </li>
              );
            }
            return (
              <li key={id} className={styles.listItem}>
                <span>
                  <strong>{name}</strong>
                  <span className={styles.muted}> Classes: {classesText(a)}</span>
                </span>
                <span className={styles.actions}>
                  <KitButton
                    kind="ghost"
                    aria-label={`Edit classes of ${name}`}
                    onClick={() => setEditing({ id, levels: levelsOf(a) })}
                  >
                    Edit classes
                  </KitButton>
                  <KitButton
                    kind="ghost"
                    aria-label={`Remove ${name}`}
                    onClick={() =>
                      void removeRecord({
                        id,
                        mutate: () => remove({ variables: { id } }),
                        successMessage: 'Subject removed',
                      })
                    }
                  >
                    Remove
                  </KitButton>
                </span>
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
          <div className={styles.grow}>
            <ClassSelector
              classes={classNames}
              categories={categories}
              selected={levels}
              onChange={setLevels}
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
