// One teacher's availability on the teacher pages: the editor on the edit page, the summary
// on the detail page.
import { useLoadFromDB } from '../data/useLoadFromDB';
import { lessonsOutside } from '@tvh/common/timeWindows/lessonsOutside';
import { teacherAvailability } from '@tvh/common/timeWindows/availabilityRecords';
import { AvailabilitySummary } from './AvailabilitySummary';
import { NO_PERIODS_TEACHER, TEACHER_WORDS } from './availabilityWords';
import { LessonsOutsideList } from './LessonsOutsideList';
import { SetUpPeriodsNote } from './SetUpPeriodsNote';
import { TeacherAvailabilityEditor } from './TeacherAvailabilityEditor';
import { useAvailabilityBasics } from './useAvailabilityBasics';
import styles from './Availability.module.css';

function useTeacherRecord(teacherId: string) {
  const list = useLoadFromDB({
    store: 'teacher_availability',
    filters: { teacherId },
    pageSize: 5,
    enabled: !!teacherId,
  });
  const ready = list.firstReadDone;
  return { record: list.items[0] ?? null, ready, reload: list.reload };
}

export function TeacherAvailabilityPanel({ teacherId, name }: { teacherId: string; name: string }) {
  const basics = useAvailabilityBasics();
  const { record, ready, reload } = useTeacherRecord(teacherId);
  if (basics.loading || !ready) return <p className={styles.note}>Loading availability…</p>;
  if (basics.constraints.length === 0) return <SetUpPeriodsNote text={NO_PERIODS_TEACHER} />;
  return (
    <TeacherAvailabilityEditor
      teachers={[{ teacherId, name, record }]}
      constraints={basics.constraints}
      names={basics.names}
      onSaved={() => void reload()}
    />
  );
}

export function TeacherAvailabilitySummary({ teacherId }: { teacherId: string }) {
  const basics = useAvailabilityBasics();
  const { record, ready } = useTeacherRecord(teacherId);
  if (!ready) return <p className={styles.note}>Loading availability…</p>;
  const availability = teacherAvailability(record);
  if (!availability.restricted)
    return (
      <p className={styles.note}>Not limited: this teacher can be given lessons in any period.</p>
    );
  return (
    <div className={styles.editor}>
      <AvailabilitySummary
        windows={availability.windows}
        title={TEACHER_WORDS.summaryTitle}
        emptyNote={TEACHER_WORDS.emptyNote}
      />
      <LessonsOutsideList
        groups={[{ teacherName: '', lessons: lessonsOutside(record, availability, basics.names) }]}
        saved
      />
    </div>
  );
}
