// The student list container of the directory and the class pages: cards or the sortable
// table, with the loading and empty states.
import { Spinner } from '../components/Spinner';
import type { ListView } from '../listPage/Header';
import { PERFORMANCE_COLOR as DEFAULT_COLOURS } from './performanceBand';
import { StudentAvatar, type AvatarComponent } from './StudentAvatar';
import { StudentCard } from './StudentCard';
import { StudentList } from './StudentList';
import type { StudentRow } from './studentFacts';
import { useStudentSort } from './studentSort';
import styles from './ClassStudents.module.css';

export interface ClassStudentsProps {
  students: readonly StudentRow[];
  view: ListView;
  loading?: boolean;
  showClass?: boolean;
  classNames?: readonly string[];
  onView?: (student: StudentRow) => void;
  emptyText?: string;
  Avatar?: AvatarComponent;
  PERFORMANCE_COLOR?: Readonly<Record<string, string>>;
}

export function ClassStudents({
  students,
  view,
  loading = false,
  showClass = false,
  classNames,
  onView,
  emptyText = 'No student records found',
  Avatar = StudentAvatar,
  PERFORMANCE_COLOR = DEFAULT_COLOURS,
}: ClassStudentsProps) {
  const sorting = useStudentSort();
  if (loading && students.length === 0) return <Spinner message="Loading students…" />;
  if (students.length === 0) return <p className={styles.empty}>{emptyText}</p>;
  if (view === 'list') {
    return (
      <StudentList
        students={students}
        {...sorting}
        Avatar={Avatar}
        PERFORMANCE_COLOR={PERFORMANCE_COLOR}
        showClass={showClass}
        classNames={classNames}
        onView={onView}
      />
    );
  }
  return (
    <div className={styles.grid}>
      {students.map((student) => (
        <StudentCard
          key={String(student.id)}
          student={student}
          showClass={showClass}
          classNames={classNames}
          Avatar={Avatar}
          PERFORMANCE_COLOR={PERFORMANCE_COLOR}
          onView={onView}
        />
      ))}
    </div>
  );
}
