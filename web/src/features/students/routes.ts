// The student register's and the class area's pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { ClassDashboard } from './classArea/ClassDashboard';
import { ClassOverview } from './classArea/ClassOverview';
import { ClassesPage } from './pages/ClassesPage';
import { IdCardsPage } from './idCards/IdCardsPage';
import { StudentsScreen } from './delegated/StudentsScreen';
import { NewStudentPage } from './pages/NewStudentPage';
import { StudentEditPage } from './pages/StudentEditPage';
import { AlumniPage, StudentsPage } from './pages/StudentsPage';

export const STUDENT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  'student-directory': StudentsPage as ComponentType<Record<string, unknown>>,
  alumni: AlumniPage,
  'student-registration': NewStudentPage,
  'student-edit': StudentEditPage,
  classes: ClassesPage,
  'class-area': ClassOverview,
  'class-dashboard': ClassDashboard as ComponentType<Record<string, unknown>>,
  'id-cards': IdCardsPage as ComponentType<Record<string, unknown>>,
  'delegated-students': StudentsScreen as ComponentType<Record<string, unknown>>,
};
