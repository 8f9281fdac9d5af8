// The class's Lesson check-in tab: the class reps for teachers and administrators, and on the
// administrator's class pages the printed classroom code and the classroom screens.
import { useClassContext, useTeacherClass } from '@/ui/classArea';
import { classLabelOf } from '../classLabel';
import { ClassRepsSection } from '../components/ClassRepsSection';
import { ClassroomCodeSection, type ClassroomCodeDeps } from '../components/ClassroomCodeSection';
import { ClassroomScreensSection, type CopyText } from '../components/ClassroomScreensSection';
import styles from '../components/CheckIn.module.css';

export interface CheckInTabDeps extends ClassroomCodeDeps {
  copy?: CopyText;
}

export function TeacherClassCheckIn({ deps = {} }: { deps?: CheckInTabDeps }) {
  const adminLayout = useClassContext() !== null;
  const cls = useTeacherClass();
  const sectionId = cls.classSectionId;

  if (!sectionId) {
    return <p className={styles.notice}>You are not assigned as a class teacher.</p>;
  }
  const label = classLabelOf(cls.classSection);

  return (
    <div className={styles.tab}>
      <header className={styles.head}>
        <h1 className={styles.title}>Lesson check-in · {label}</h1>
        <p className={styles.hint}>
          How teachers prove they came to {label}&apos;s lessons. What your school requires is set
          in Settings → Teacher Attendance.
        </p>
      </header>
      <ClassRepsSection
        sectionId={sectionId}
        students={cls.students}
        studentsLoading={cls.loading}
      />
      {adminLayout ? (
        <>
          <ClassroomCodeSection sectionId={sectionId} label={label} deps={deps} />
          <ClassroomScreensSection
            sectionId={sectionId}
            schoolId={cls.schoolId}
            label={label}
            copy={deps.copy}
          />
        </>
      ) : null}
    </div>
  );
}
