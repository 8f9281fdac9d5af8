// Registration of a student, or of an external candidate sitting an exam only.
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useNotify, useSchoolId } from '@/ui/kit';
import { Header } from '@/ui/listPage';
import { StudentForm } from '../components/StudentForm';
import { useActiveClasses } from '../hooks/useActiveClasses';
import { useSchoolHouses } from '../hooks/useSchoolHouses';
import { useStudentSave } from '../api/useStudentSave';
import { buildStudentRecord, EMPTY_STUDENT } from '../studentForm';
import styles from './StudentFormPage.module.css';

export function NewStudentPage() {
  const navigate = useNavigate();
  const notify = useNotify();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin');
  const [values, setValues] = useState(EMPTY_STUDENT);
  const { classes } = useActiveClasses(schoolId);
  const houses = useSchoolHouses(schoolId, isOnline);
  const houseNames = useMemo(() => houses.map((h) => h.name), [houses]);
  const { register, busy } = useStudentSave();

  const submit = async () => {
    const id = await register(buildStudentRecord(values, schoolId));
    if (id) navigate(`/admin/students/${id}`);
  };

  return (
    <section className={styles.page}>
      <Header title="Register student" isOnline={isOnline} />
      <StudentForm
        values={values}
        onChange={setValues}
        classes={classes}
        houses={houseNames}
        schoolId={schoolId}
        isOnline={isOnline}
        allowCandidateSwitch
        offlineNote="You're offline — the student will be saved locally and synced when you're back online."
        submitLabel="Register student"
        busyLabel="Registering student…"
        busy={busy}
        onSubmit={() => void submit()}
        onInvalid={(message) => notify('error', message)}
      />
    </section>
  );
}
