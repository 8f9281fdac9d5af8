// "Add a new teacher": created on the server when online, or kept here and sent later.
import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '@/db';
import { CREATE_TEACHER } from '../api/staffDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { KitButton, KitPage, KitSelect, useSchoolId } from '@/ui/kit';
import { ClassSelector } from '@/ui/classes/ClassSelector';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import {
  AddressAndContactFields,
  EmploymentFields,
  FormSection,
  IdentityFields,
} from '../components/PersonFields';
import { TEACHER_DEPARTMENTS } from '@tvh/common/naming/teacherDepartments';
import styles from '../components/StaffLayout.module.css';
import {
  EMPTY_PERSON,
  localId,
  newTeacherCheck,
  personInput,
  type PersonForm,
  type SubjectRow,
} from '../staffInput';

interface Subject {
  id?: unknown;
  name?: unknown;
}

export function AdminNewTeacher() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const { save } = useOfflineSave({ store: 'teachers' });
  const [create] = useServerMutation(CREATE_TEACHER);
  const { classNames, categories } = useClassNames();
  const [form, setForm] = useState<PersonForm>(EMPTY_PERSON);
  const [rows, setRows] = useState<SubjectRow[]>([]);
  const [subjects, setSubjects] = useState<Subject[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let live = true;
    DB.getAll('subjects')
      .then((all) => live && setSubjects((all as Subject[]).filter((s) => !!s.id)))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const set = (key: keyof PersonForm, value: string) => setForm((f) => ({ ...f, [key]: value }));

  const submit = async () => {
    const checked = newTeacherCheck(form, rows, online);
    if ('error' in checked) {
      setError(checked.error);
      return;
    }
    setError(null);
    const input: Record<string, unknown> = { school: schoolId ?? undefined, ...personInput(form) };
    if (checked.subjects.length) input.subjects = checked.subjects;
    const name = `${input.firstName as string} ${input.lastName as string}`;
    const id = localId('tch');
    setSaving(true);
    try {
      const saved = await save({
        mutate: () => create({ variables: { input } }),
        pickRecord: (data) => {
          const created = data.createTeacher as Record<string, unknown> | null | undefined;
          return created ? { role: 'teacher', school: schoolId, ...created } : null;
        },
        localRecord: { ...input, id, role: 'teacher', staffType: 'Teacher' },
        successMessage: `${name} was added. Their initial password is their last name, lowercase — ask them to change it on first login.`,
        offlineMessage: `${name} was saved locally — will sync (and the account will become usable) once you're back online.`,
      });
      const savedId = saved && saved !== true ? saved.id : null;
      if (savedId) navigate(`/admin/staff/teachers/${String(savedId)}`);
      else setError('Could not create the teacher.');
    } finally {
      setSaving(false);
    }
  };

  const subjectOptions = subjects.map((s) => [String(s.id), titleCase(s.name, true)] as const);

  return (
    <KitPage title="Add a new teacher">
      <div className={styles.form}>
        {!online ? (
          <p className={styles.warning}>
            You&apos;re offline — the teacher will be saved locally and synced when you&apos;re back
            online. Initial subject assignments require a connection.
          </p>
        ) : null}
        {error ? (
          <p className={styles.banner} role="alert">
            {error}
          </p>
        ) : null}
        <IdentityFields form={form} set={set} />
        <EmploymentFields form={form} set={set} departments={TEACHER_DEPARTMENTS} />
        <AddressAndContactFields form={form} set={set} />
        <FormSection title=" Initial subject assignments">
          {rows.map((row, i) => (
            <div key={row.rowId} className={styles.row}>
              <div className={styles.grow}>
                <KitSelect
                  aria-label={`Subject ${i + 1}`}
                  options={subjectOptions}
                  placeholder="Select a subject…"
                  value={row.subject}
                  onChange={(e) =>
                    setRows((all) =>
                      all.map((r) =>
                        r.rowId === row.rowId ? { ...r, subject: e.target.value } : r,
                      ),
                    )
                  }
                />
              </div>
              <div className={styles.grow}>
                <ClassSelector
                  classes={classNames}
                  categories={categories}
                  selected={row.classes}
                  onChange={(classes) =>
                    setRows((all) =>
                      all.map((r) => (r.rowId === row.rowId ? { ...r, classes } : r)),
                    )
                  }
                />
              </div>
              <KitButton
                kind="ghost"
                aria-label={`Remove subject ${i + 1}`}
                onClick={() => setRows((all) => all.filter((r) => r.rowId !== row.rowId))}
              >
                ✕
              </KitButton>
            </div>
          ))}
          <div>
            <KitButton
              kind="ghost"
              onClick={() =>
                setRows((all) => [...all, { rowId: localId('row'), subject: '', classes: [] }])
              }
            >
              Add a subject
            </KitButton>
          </div>
        </FormSection>
        <div className={styles.actions}>
          <KitButton kind="ghost" disabled={saving} onClick={() => navigate(-1)}>
            Cancel
          </KitButton>
          <KitButton busy={saving} onClick={() => void submit()} busyLabel="Creating…">
            Create teacher
          </KitButton>
        </div>
      </div>
    </KitPage>
  );
}
