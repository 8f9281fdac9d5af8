// The frame of the class pages for both the administrator (/admin/classes/:id, the section
// chosen on the Classes page) and the class teacher (/teacher/class/:id, always their own).
import { useMemo } from 'react';
import { Outlet, useLocation, useParams } from 'react-router-dom';
import { ClassContext, useTeacherClass, type ClassContextValue } from '../../../ui/classArea';
import { useSchoolId } from '../../../ui/kit';
import { ClassNav } from './ClassNav';
import { SideComponent } from './SideComponent';
import styles from './ClassOverview.module.css';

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

export function ClassOverview() {
  const { id = '' } = useParams();
  const { pathname } = useLocation();
  const admin = pathname.startsWith('/admin/');
  const schoolId = useSchoolId('admin');
  const context = useMemo<ClassContextValue>(
    () => ({ classSectionId: id, schoolId, studentBasePath: '/admin/students' }),
    [id, schoolId],
  );
  if (!admin) return <ClassFrame base={`/teacher/class/${id}`} />;
  return (
    <ClassContext.Provider value={context}>
      <ClassFrame base={`/admin/classes/${id}`} />
    </ClassContext.Provider>
  );
}
