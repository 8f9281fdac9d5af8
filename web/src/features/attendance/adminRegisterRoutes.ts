// The administrator's registers of students and of lessons, by the route table's page keys.
import { AdminStudentAttendance } from './adminRegister/AdminStudentAttendance';
import { AdminAttendanceBoard } from './board/AdminAttendanceBoard';

export const ADMIN_REGISTER_PAGES = {
  'student-attendance': AdminStudentAttendance,
  'class-attendance-board': AdminAttendanceBoard,
};
