// The class's reps: up to three students who confirm whether each teacher came to the lesson.
import { useQuery } from '@apollo/client';
import { useEffect, useRef, useState } from 'react';
import type { ClassStudent } from '@/ui/classArea';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { KitButton, useNotify } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { GET_CLASS_REPS, SET_CLASS_REPS } from '../api/checkInDocuments';
import { failureMessage } from '../classLabel';
import { CheckInSection } from './CheckInSection';
import styles from './CheckIn.module.css';

export const MAX_REPS = 3;

interface Rep {
  id: string;
}

export function ClassRepsSection({
  sectionId,
  students,
  studentsLoading,
}: {
  sectionId: string;
  students: readonly ClassStudent[];
  studentsLoading: boolean;
}) {
  const notify = useNotify();
  const reps = useQuery(GET_CLASS_REPS, {
    variables: { classSection: sectionId },
    fetchPolicy: 'no-cache',
  });
  const [save, saving] = useServerMutation<{ setClassReps?: { classReps?: Rep[] | null } | null }>(
    SET_CLASS_REPS,
  );
  const [chosen, setChosen] = useState<string[]>([]);
  const filled = useRef(false);

  useEffect(() => {
    if (filled.current || !reps.data) return;
    filled.current = true;
    setChosen((reps.data.classReps ?? []).map((r) => r.id));
  }, [reps.data]);

  const toggle = (id: string) =>
    setChosen((now) =>
      now.includes(id) ? now.filter((x) => x !== id) : now.length >= MAX_REPS ? now : [...now, id],
    );

  const submit = async () => {
    try {
      const answer = await save({ variables: { classSection: sectionId, students: chosen } });
      setChosen((answer.data?.setClassReps?.classReps ?? []).map((r) => r.id));
      notify('success', 'Class reps saved.');
    } catch (err) {
      notify('error', failureMessage(err, "Couldn't save class reps."));
    }
  };

  const body = () => {
    if (reps.error) return <p className={styles.error}>{reps.error.message}</p>;
    if (!reps.data || (studentsLoading && students.length === 0))
      return <p className={styles.muted}>Loading…</p>;
    if (students.length === 0)
      return <p className={styles.muted}>No students in this class yet.</p>;
    const full = chosen.length >= MAX_REPS;
    return (
      <>
        <ul className={styles.checkList}>
          {students.map((s) => {
            const id = String(s.id);
            const ticked = chosen.includes(id);
            return (
              <li key={id}>
                <label className={styles.check}>
                  <input
                    type="checkbox"
                    checked={ticked}
                    disabled={!ticked && full}
                    onChange={() => toggle(id)}
                  />
                  <span>{displayName(s)}</span>
                </label>
              </li>
            );
          })}
        </ul>
        <div className={styles.actions}>
          <KitButton busy={saving.loading} onClick={() => void submit()} busyLabel="Saving…">
            Save class reps
          </KitButton>
          <span className={styles.muted}>
            {chosen.length} of {MAX_REPS} chosen
          </span>
        </div>
      </>
    );
  };

  return (
    <CheckInSection
      title="Class reps"
      hint="Up to 3 students who confirm in the student app whether each teacher came to the lesson. Their answer goes to the school, not the teacher. Choose students you trust, and change them now and then."
    >
      {body()}
    </CheckInSection>
  );
}
