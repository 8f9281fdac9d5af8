// Enrolling an exam-only candidate as a full student: a class, subjects and an address.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { DB } from '@/db';
import { UPDATE_STUDENT } from '@/sync/operations/students';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitField, KitInput, KitModal, KitRow, KitSelect, useSchoolId } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useActiveClasses } from '../hooks/useActiveClasses';
import { pickStudentRecord, type StudentRecord } from '../studentForm';
import type { StudentRecordView } from '../studentPageRecord';
import styles from './ConvertCandidateForm.module.css';

export interface ConvertValues {
  classId: string;
  sectionId: string;
  subjects: string[];
  street: string;
  city: string;
  state: string;
}

/** The first problem with the values, or null when they may be sent. */
export function convertProblem(v: ConvertValues): string | null {
  if (!v.classId || !v.sectionId) return 'Select a class and section.';
  if (v.subjects.length === 0) return 'Select at least one subject.';
  if (v.street.trim().length < 5 || v.city.trim().length < 3 || v.state.trim().length < 3)
    return 'Enter the address: a street of at least 5 characters, a city and a state of at least 3.';
  return null;
}

export function convertInput(id: string, v: ConvertValues) {
  const clean = (t: string) => t.trim().toLowerCase();
  return {
    id,
    class: v.sectionId,
    subjects: v.subjects,
    address: { street: clean(v.street), city: clean(v.city), state: clean(v.state) },
    isExternalCandidate: false,
    externalExamType: null,
  };
}

export function ConvertCandidateForm({
  student,
  onClose,
  onDone,
}: {
  student: StudentRecordView;
  onClose(): void;
  onDone(): void;
}) {
  const client = useApolloClient();
  const schoolId = useSchoolId('admin');
  const { classes } = useActiveClasses(schoolId);
  const subjectList = useLoadFromDB({ store: 'subjects', pageSize: 500 });
  const subjects = useMemo(
    () =>
      [...subjectList.items].sort((a, b) =>
        String(a.name ?? '').localeCompare(String(b.name ?? '')),
      ),
    [subjectList.items],
  );
  const { save } = useOfflineSave({ store: 'students' });
  const [values, setValues] = useState<ConvertValues>({
    classId: '',
    sectionId: '',
    subjects: [],
    street: '',
    city: '',
    state: '',
  });
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const id = String(student.id);
  const chosenClass = classes.find((c) => c.id === values.classId);
  const set = <K extends keyof ConvertValues>(key: K, value: ConvertValues[K]) =>
    setValues((v) => ({ ...v, [key]: value }));

  const submit = async () => {
    const found = convertProblem(values);
    setProblem(found);
    if (found) return;
    setSaving(true);
    const input = convertInput(id, values);
    const stored = ((await DB.get('students', id).catch(() => null)) ?? {}) as StudentRecord;
    const result = await save({
      mutate: () => mutateOrThrow(client, UPDATE_STUDENT, { input }).then((data) => ({ data })),
      pickRecord: (data) => pickStudentRecord(data.updateStudent as StudentRecord),
      localRecord: { ...stored, ...input },
      successMessage: 'Student converted — now fully enrolled',
    });
    setSaving(false);
    if (result !== false) onDone();
  };

  return (
    <KitModal
      title="Convert to Enrolled Student"
      onClose={onClose}
      onSave={() => void submit()}
      saving={saving}
      saveLabel="Convert student"
      savingLabel="Converting…"
    >
      <p className={styles.hint}>
        {`Assign ${titleCase(student.firstName ?? '')} ${titleCase(student.lastName ?? '')} a class and subjects to enroll them as a full student.`}
      </p>
      <KitRow>
        <KitField label="Class">
          <KitSelect
            value={values.classId}
            placeholder="Select a class…"
            options={classes.map((c) => [c.id, c.name] as const)}
            onChange={(e) => setValues((v) => ({ ...v, classId: e.target.value, sectionId: '' }))}
          />
        </KitField>
        <KitField label="Section">
          <KitSelect
            value={values.sectionId}
            placeholder="Select a section…"
            disabled={!chosenClass}
            options={(chosenClass?.sections ?? []).map(
              (s) => [s.id, `Section ${s.section.toUpperCase()}`] as const,
            )}
            onChange={(e) => set('sectionId', e.target.value)}
          />
        </KitField>
      </KitRow>
      <fieldset className={styles.subjects}>
        <legend>{`Subjects (${values.subjects.length} chosen)`}</legend>
        {subjects.length === 0 ? (
          <p className={styles.hint}>No subjects have been set up yet.</p>
        ) : (
          subjects.map((s) => {
            const sid = String(s.id);
            return (
              <label key={sid} className={styles.tick}>
                <input
                  type="checkbox"
                  checked={values.subjects.includes(sid)}
                  onChange={() =>
                    set(
                      'subjects',
                      values.subjects.includes(sid)
                        ? values.subjects.filter((x) => x !== sid)
                        : [...values.subjects, sid],
                    )
                  }
                />
                {titleCase(s.name ?? '')}
              </label>
            );
          })
        )}
      </fieldset>
      <KitField label="Street">
        <KitInput value={values.street} onChange={(e) => set('street', e.target.value)} />
      </KitField>
      <KitRow>
        <KitField label="City">
          <KitInput value={values.city} onChange={(e) => set('city', e.target.value)} />
        </KitField>
        <KitField label="State">
          <KitInput value={values.state} onChange={(e) => set('state', e.target.value)} />
        </KitField>
      </KitRow>
      {problem ? (
        <p className={styles.problem} role="alert">
          {problem}
        </p>
      ) : null}
    </KitModal>
  );
}
