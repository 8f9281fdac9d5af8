// The teacher's read-only area of one student: header, tabs and "Back to class".
import { NavLink, Outlet, useLocation, useNavigate, useParams } from 'react-router-dom';
import { ownSectionId } from '@/ui/classArea';
import { Spinner } from '@/ui/components/Spinner';
import { TeacherDisciplinaryPanel } from '@/ui/discipline';
import { KitButton, MissingRecord } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { ViewOnlyBadge } from '@/ui/readOnly/ReadOnlyReports';
import { useAppSelector } from '@/ui/store/hooks';
import { useStudentHere } from '../hooks/useStudentHere';
import { StudentPage } from './StudentPage';
import styles from './TeacherStudentView.module.css';

type Loose = Record<string, unknown> | null;

// The header's name: first and last name title-cased, else "Student".
function titleOf(r: Loose): string {
  const name = [r?.firstName, r?.lastName]
    .filter((p) => typeof p === 'string' && p.trim() !== '')
    .map((p) => titleCase(p))
    .join(' ');
  return name || 'Student';
}

/** The teacher's class students tab, or the teacher's home without a class. */
export function useBackToClass(): () => void {
  const navigate = useNavigate();
  const section = useAppSelector((state) => ownSectionId(state.teacher.teacher as Loose));
  return () => navigate(section ? `/teacher/class/${section}/students` : '/teacher');
}

const TABS: ReadonlyArray<[string, string, boolean]> = [
  ['Details', '', true],
  ['Progress', 'progress', false],
  ['Attendance', 'attendance', false],
  ['Reports', 'reports', false],
];

export function TeacherStudentView() {
  const id = useParams().id ?? '';
  const student = useStudentHere(id, 'students');
  const title = titleOf(student.row);
  const back = useBackToClass();
  const base = `/teacher/students/${id}`;
  // A student this computer doesn't hold has no tabs to show: one message and the way back.
  if (student.unknown)
    return (
      <MissingRecord
        title="Student"
        text="This student could not be found."
        back={
          <KitButton kind="ghost" onClick={back}>
            Back to class
          </KitButton>
        }
      />
    );
  return (
    <div className={styles.view}>
      <header className={styles.head}>
        <div className={styles.titles}>
          <h1 className={styles.title}>{title}</h1>
          <ViewOnlyBadge />
        </div>
        <KitButton kind="ghost" onClick={back}>
          Back to class
        </KitButton>
      </header>
      <nav className={styles.tabs} aria-label="Student">
        {TABS.map(([label, path, end]) => (
          <NavLink
            key={label}
            to={path ? `${base}/${path}` : base}
            end={end}
            className={({ isActive }) => (isActive ? `${styles.tab} ${styles.active}` : styles.tab)}
          >
            {label}
          </NavLink>
        ))}
      </nav>
      <div className={styles.body}>
        {/* The tabs' pages wait for this read: until it settles, a tab reading on its own could
            call the student missing beside the tabs of one this view has not yet looked for. */}
        {student.settling ? <Spinner message="Loading student…" /> : <Outlet />}
      </div>
    </div>
  );
}

const REPORT_TABS: ReadonlyArray<[string, string]> = [
  ['Weekly Reports', 'weekly'],
  ['Mid-term Reports', 'midterm'],
  ['Terminal Reports', 'terminal'],
  ['Disciplinary Records', 'disciplinary'],
];

export function TeacherStudentReports() {
  const id = useParams().id ?? '';
  const base = `/teacher/students/${id}/reports`;
  const atHome = useLocation().pathname.replace(/\/$/, '') === base;
  return (
    <div className={styles.reports}>
      <nav className={styles.subTabs} aria-label="Reports">
        {REPORT_TABS.map(([label, path], i) => (
          <NavLink
            key={path}
            to={`${base}/${path}`}
            className={({ isActive }) =>
              isActive || (i === 0 && atHome) ? `${styles.subTab} ${styles.active}` : styles.subTab
            }
          >
            {label}
          </NavLink>
        ))}
      </nav>
      <Outlet />
    </div>
  );
}

/** The student's details, read-only for the teacher. */
export function TeacherStudentDetails() {
  return <StudentPage readOnly />;
}

/** The student's disciplinary records, read-only. */
export function TeacherStudentDisciplinary() {
  const id = useParams().id ?? '';
  return <TeacherDisciplinaryPanel studentId={id} showStudent={false} />;
}

/** The same records as a tab of the administrator's student screen, in its pane. */
export function StudentDisciplinaryTab() {
  return (
    <section className={styles.tabPage} aria-label="Disciplinary records">
      <TeacherStudentDisciplinary />
    </section>
  );
}
