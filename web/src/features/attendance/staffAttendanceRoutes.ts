// Staff sign-in and the staff register, by the page keys of the route table.
import { StaffMyAttendance, TeacherAttendance } from './pages/MyAttendancePage';
import { StaffRegisterPage } from './pages/StaffRegisterPage';

export const STAFF_ATTENDANCE_PAGES = {
  'staff-attendance': StaffRegisterPage,
  'teacher-attendance': TeacherAttendance,
  'my-attendance': StaffMyAttendance,
};
