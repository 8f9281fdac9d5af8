// The frame of the class pages for both the administrator (/admin/classes/:id, the section
// chosen on the Classes page) and the class teacher (/teacher/class/:id, always their own).
import { useMemo, type ReactNode } from 'react';
import { Outlet, useLocation, useNavigate, useParams } from 'react-router-dom';
import {
  ClassContext,
  ownSectionId,
  useTeacherClass,
  type ClassContextValue,
} from '@/ui/classArea';
import { Spinner } from '@/ui/components/Spinner';
import { useFirstDownload } from '@/ui/data/useFirstDownload';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, useSchoolId } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { ClassNav } from './ClassNav';
import { SideComponent } from './SideComponent';
import styles from './ClassOverview.module.css';
// A class that cannot be shown reads as a student that cannot be found does.
import problemStyles from '../pages/StudentPage.module.css';

function ClassFrame({ base }: { base: string }) {
  const { events, birthdays, loading } = useTeacherClass();
  return (
    <div className={styles.frame}>
      <ClassNav base={base} />
      <div className={styles.body}>
        <div className={styles.page}>
          <Outlet />
        </div>
        <SideComponent events={events} birthdays={birthdays} loading={loading} />
      </div>
    </div>
  );
}

function ClassProblem({ text, action }: { text: string; action: ReactNode }) {
  return (
    <div className={problemStyles.state}>
      <p>{text}</p>
      {action}
    </div>
  );
}

/** The administrator's class pages, once the section in the address is known to exist. */
function AdminClass({ id }: { id: string }) {
  const navigate = useNavigate();
  const schoolId = useSchoolId('admin');
  const context = useMemo<ClassContextValue>(
    () => ({ classSectionId: id, schoolId, studentBasePath: '/admin/students' }),
    [id, schoolId],
  );
  const section = useLoadFromDB({ store: 'class_sections', id, enabled: !!id });
  const downloading = useFirstDownload('class_sections');
  if (section.items.length === 0) {
    if (!section.firstReadDone || section.loading) return <Spinner message="Loading class…" />;
    if (downloading) return <Spinner message={downloading} />;
    return (
      <ClassProblem
        text="This class could not be found."
        action={
          <KitButton kind="ghost" onClick={() => navigate('/admin/classes')}>
            All Classes
          </KitButton>
        }
      />
    );
  }
  return (
    <ClassContext.Provider value={context}>
      <ClassFrame base={`/admin/classes/${id}`} />
    </ClassContext.Provider>
  );
}

/** A teacher's class pages show their own section only, and say so for any other. */
function TeacherClass({ id }: { id: string }) {
  const navigate = useNavigate();
  const teacher = useAppSelector((state) => state.teacher.teacher) as Record<
    string,
    unknown
  > | null;
  const own = ownSectionId(teacher);
  // Until the signed-in teacher's record is read there is nothing to compare with.
  if (teacher?.id && own !== id) {
    return own ? (
      <ClassProblem
        text="You can open only the class you teach."
        action={
          <KitButton kind="ghost" onClick={() => navigate(`/teacher/class/${own}/dashboard`)}>
            Open my class
          </KitButton>
        }
      />
    ) : (
      <ClassProblem
        text="You are not the class teacher of a class."
        action={
          <KitButton kind="ghost" onClick={() => navigate('/teacher')}>
            Dashboard
          </KitButton>
        }
      />
    );
  }
  return <ClassFrame base={`/teacher/class/${id}`} />;
}

export function ClassOverview() {
  const { id = '' } = useParams();
  const { pathname } = useLocation();
  return pathname.startsWith('/admin/') ? (
    <AdminClass key={id} id={id} />
  ) : (
    <TeacherClass id={id} />
  );
}
