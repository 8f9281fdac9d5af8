// The student register's and the class area's pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { ClassDashboard } from './classArea/ClassDashboard';
import { ClassDisciplinaryRecords } from './classArea/ClassDisciplinaryRecords';
import { ClassOverview } from './classArea/ClassOverview';
import { ClassStudentsTab } from './classArea/ClassStudentsTab';
import { ClassesPage } from './pages/ClassesPage';
import { IdCardsPage } from './idCards/IdCardsPage';
import { StudentsScreen } from './delegated/StudentsScreen';
import { NewStudentPage } from './pages/NewStudentPage';
import { StudentAttendanceTab } from './pages/StudentAttendanceTab';
import { StudentEditPage } from './pages/StudentEditPage';
import { StudentGrades } from './pages/StudentGrades';
import { StudentProgressTracker } from './pages/StudentProgressTracker';
import { TeacherMidtermReports } from './pages/TeacherMidtermReports';
import { TeacherStudentAttendance } from './pages/TeacherStudentAttendance';
import {
  TeacherStudentDetails,
  TeacherStudentDisciplinary,
  StudentDisciplinaryTab,
  TeacherStudentReports,
  TeacherStudentView,
} from './pages/TeacherStudentView';
import { TeacherTerminalReports } from './pages/TeacherTerminalReports';
import { TeacherWeeklyReports } from './pages/TeacherWeeklyReports';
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
  'class-students': ClassStudentsTab,
  'student-progress': StudentProgressTracker,
  'student-performance': StudentProgressTracker,
  'student-grades': StudentGrades,
  'student-attendance-record': StudentAttendanceTab as ComponentType<Record<string, unknown>>,
  'teacher-student-view': TeacherStudentView,
  'teacher-student': TeacherStudentDetails,
  'teacher-student-disciplinary-records': TeacherStudentDisciplinary,
  // The administrator's student tab shows the same read-only panel as the teacher's.
  'student-disciplinary-records': StudentDisciplinaryTab,
  'teacher-student-progress': StudentProgressTracker,
  'teacher-student-attendance': TeacherStudentAttendance,
  'teacher-student-reports': TeacherStudentReports,
  'teacher-student-report-list': TeacherWeeklyReports,
  'teacher-student-weekly-reports': TeacherWeeklyReports,
  'teacher-student-midterm-reports': TeacherMidtermReports as ComponentType<
    Record<string, unknown>
  >,
  'teacher-student-terminal-reports': TeacherTerminalReports,
  'id-cards': IdCardsPage as ComponentType<Record<string, unknown>>,
  'delegated-students': StudentsScreen as ComponentType<Record<string, unknown>>,
};
