// The student directory (current students) and the alumni list: search, filter, cards or
// table, each student opening their page.
import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { figureOnceRead, KitButton, useSchoolId } from '@/ui/kit';
import { Header, ListSearch, type ListView } from '@/ui/listPage';
import { useClassNames } from '@/ui/naming/useClassNames';
import { ClassStudents, PERFORMANCE_COLOR, studentStatsMerge } from '@/ui/students';
import { StudentFilterDialog } from '../components/StudentFilterDialog';
import { useActiveClasses } from '../hooks/useActiveClasses';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { useFetchWhenEmpty } from '../hooks/useFetchWhenEmpty';
import {
  countLabel,
  filterStudents,
  isFiltering,
  NO_FILTER,
  type StudentFilterChoice,
} from '../studentFilter';
import styles from './StudentsPage.module.css';

const SEARCH_FIELDS = ['first_name', 'last_name', 'student_id'];
const PLUS = 'M11 5h2v6h6v2h-6v6h-2v-6H5v-2h6z';

export function StudentsPage({ alumni = false }: { alumni?: boolean }) {
  const navigate = useNavigate();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin');
  const { classNames } = useClassNames();
  const [view, setView] = useState<ListView>('grid');
  const [typed, setTyped] = useState('');
  const search = useDebouncedValue(typed, 300);
  const [filterOpen, setFilterOpen] = useState(false);
  const [choice, setChoice] = useState<StudentFilterChoice>(NO_FILTER);

  const statusFilter = useMemo(
    () => ({ status: alumni ? 'GRADUATED' : { isNot: 'GRADUATED' } }),
    [alumni],
  );
  const students = useLoadFromDB({
    store: 'students_with_class',
    filters: statusFilter,
    pageSize: 500,
    search,
    searchFields: SEARCH_FIELDS,
  });
  const stats = useLoadFromDB({ store: 'student_academic_stats', pageSize: 500 });
  const { reload: reloadStats } = stats;
  useFetchWhenEmpty('students', { school: schoolId }, students, {
    enabled: !!schoolId && !search,
    onFetched: () => void reloadStats(),
  });
  const { classes } = useActiveClasses(schoolId);
  const sectionsOfClass = useCallback(
    (classId: string) => classes.find((c) => c.id === classId)?.sections.map((s) => s.id) ?? [],
    [classes],
  );

  const rows = useMemo(
    () => filterStudents(studentStatsMerge(students.items, stats.items), choice, sectionsOfClass),
    [students.items, stats.items, choice, sectionsOfClass],
  );
  const filtering = isFiltering(choice);

  // The header lays these out beside its buttons.
  const toolbar = (
    <>
      <ListSearch
        value={typed}
        onChange={setTyped}
        placeholder={alumni ? 'Search alumni…' : 'Search students…'}
        label={alumni ? 'Search alumni' : 'Search students'}
      />
      <span className={styles.count}>
        {figureOnceRead(students.firstReadDone, countLabel(rows.length, alumni))}
      </span>
      {!alumni ? (
        <KitButton kind={filtering ? 'primary' : 'ghost'} onClick={() => setFilterOpen(true)}>
          Filter students
        </KitButton>
      ) : null}
    </>
  );

  return (
    <section className={styles.page}>
      <Header
        title={alumni ? 'Alumni' : 'Students'}
        isOnline={isOnline}
        view={view}
        setView={setView}
        toolbar={toolbar}
        {...(!alumni
          ? {
              onClick: () => navigate('/admin/students/new'),
              buttonText: 'Add Student',
              buttonTitle: 'Register a new student',
              path: PLUS,
              disabled: false,
            }
          : {})}
      />
      {students.error ? <p className={styles.error}>{students.error}</p> : null}
      <ClassStudents
        students={rows}
        view={view}
        loading={students.loading}
        showClass
        classNames={classNames}
        PERFORMANCE_COLOR={PERFORMANCE_COLOR}
        onView={(s) => navigate(`/admin/students/${String(s.id)}`)}
      />
      {filterOpen ? (
        <StudentFilterDialog
          classes={classes}
          applied={choice}
          onClose={() => setFilterOpen(false)}
          onApply={(next) => {
            setChoice(next);
            setFilterOpen(false);
          }}
        />
      ) : null}
    </section>
  );
}

export function AlumniPage() {
  return <StudentsPage alumni />;
}
