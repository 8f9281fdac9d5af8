// The student register's and the class area's pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { ClassDashboard } from './classArea/ClassDashboard';
import { ClassDisciplinaryRecords } from './classArea/ClassDisciplinaryRecords';
import { ClassOverview } from './classArea/ClassOverview';
import { ClassesPage } from './pages/ClassesPage';
import { IdCardsPage } from './idCards/IdCardsPage';
import { StudentsScreen } from './delegated/StudentsScreen';
import { NewStudentPage } from './pages/NewStudentPage';
import { StudentEditPage } from './pages/StudentEditPage';
import { StudentPage } from './pages/StudentPage';
import { StudentFeesTab } from './pages/StudentFeesTab';
import { ParentLinksPage } from './pages/ParentLinksPage';
import { AlumniPage, StudentsPage } from './pages/StudentsPage';

export const STUDENT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'student-directory': StudentsPage as ComponentType<Record<string, unknown>>,
  alumni: AlumniPage,
  'student-registration': NewStudentPage,
  'student-edit': StudentEditPage,
  student: StudentPage as ComponentType<Record<string, unknown>>,
  'student-fees': StudentFeesTab,
  parents: ParentLinksPage,
  'class-disciplinary-records': ClassDisciplinaryRecords,
  classes: ClassesPage,
  'class-area': ClassOverview,
  'class-dashboard': ClassDashboard as ComponentType<Record<string, unknown>>,
  'id-cards': IdCardsPage as ComponentType<Record<string, unknown>>,
  'delegated-students': StudentsScreen as ComponentType<Record<string, unknown>>,
};
