// The staff pages, by the page keys of the route table.
import { AdminNewTeacher } from './pages/AdminNewTeacher';
import { NonTeachingStaffDirectory, Teachers } from './pages/StaffDirectoryPage';

export const STAFF_PAGES = {
  'teacher-list': Teachers,
  'staff-list': NonTeachingStaffDirectory,
  'teacher-new': AdminNewTeacher,
};
