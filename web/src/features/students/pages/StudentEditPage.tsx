// Editing a student record. An external candidate keeps the candidate form: the enrolled
// form would ask for a class and subjects the candidate does not have.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { Spinner } from '@/ui/components/Spinner';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton, useNotify, useSchoolId } from '@/ui/kit';
import { Header } from '@/ui/listPage';
import { StudentForm } from '../components/StudentForm';
import { useActiveClasses } from '../hooks/useActiveClasses';
import { useFollowStudentId } from '../hooks/useFollowStudentId';
import { useStudentHere } from '../hooks/useStudentHere';
import { houseNameOf, useSchoolHouses } from '../hooks/useSchoolHouses';
import { useStudentSave } from '../api/useStudentSave';
import {
  buildStudentRecord,
  valuesFromRecord,
  EMPTY_STUDENT,
  type StudentFormValues,
} from '../studentForm';
import styles from './StudentFormPage.module.css';

export function StudentEditPage() {
  const { id } = useParams();
  const navigate = useNavigate();
  const notify = useNotify();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin');
  const stored = useStudentHere(id ?? '', 'students');
  const record = stored.row;
  // A student registered offline gets its server id on the first send; the form follows it
  // and keeps what was typed.
  useFollowStudentId(id, record?.studentId, (newId) => `/admin/students/${newId}/edit`);

  const { classes: allClasses } = useActiveClasses(schoolId, { includeRetired: true });
  const houses = useSchoolHouses(schoolId, isOnline);
  const [values, setValues] = useState<StudentFormValues>(EMPTY_STUDENT);
  const filled = useRef(false);
  const sectionOf = (r: Record<string, unknown>) => {
    const held = r.classId ?? r.class;
    const id = held && typeof held === 'object' ? (held as { id?: unknown }).id : held;
    return typeof id === 'string' ? id : '';
  };
  const currentSection = record ? sectionOf(record) : '';
  const classes = useMemo(
    () =>
      allClasses.filter(
        (c) =>
          isActiveClass({ status: c.status }) || c.sections.some((s) => s.id === currentSection),
      ),
    [allClasses, currentSection],
  );
  useEffect(() => {
    if (!record || filled.current || (currentSection && allClasses.length === 0)) return;
    filled.current = true;
    setValues(
      valuesFromRecord(
        { ...record, class: currentSection || record.class },
        (section) => allClasses.find((c) => c.sections.some((s) => s.id === section))?.id ?? null,
        (house) => houseNameOf(house, houses),
      ),
    );
  }, [record, allClasses, currentSection, houses]);
  // A stored house id turns into its name once the houses arrive.
  useEffect(() => {
    if (houses.length) setValues((v) => ({ ...v, house: houseNameOf(v.house, houses) }));
  }, [houses]);
  const { update, busy } = useStudentSave();

  if (!id) return <p className={styles.notice}>No student was specified.</p>;
  if (!record && stored.settling) return <Spinner message="Loading student…" />;
  if (!record) {
    return (
      <div className={styles.notice}>
        <p>This student could not be found.</p>
        <KitButton kind="ghost" onClick={() => navigate(-1)}>
          Go back
        </KitButton>
      </div>
    );
  }

  const submit = async () => {
    const ok = await update(id, buildStudentRecord(values, schoolId), record);
    if (ok) navigate(`/admin/students/${id}`);
  };

  return (
    <section className={styles.page}>
      <Header title="Edit student" isOnline={isOnline} />
      <StudentForm
        values={values}
        onChange={setValues}
        classes={classes}
        houses={houses.map((h) => h.name)}
        schoolId={schoolId}
        isOnline={isOnline}
        allowCandidateSwitch={false}
        offlineNote="You're offline — changes will be saved locally and synced when you're back online."
        submitLabel="Update student"
        busyLabel="Updating student…"
        busy={busy}
        onSubmit={() => void submit()}
        onInvalid={(message) => notify('error', message)}
      />
    </section>
  );
}
