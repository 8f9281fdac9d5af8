// The staff pages, by the page keys of the route table.
import { AdminEditNonTeachingStaff } from './pages/AdminEditNonTeachingStaff';
import { AdminEditTeacher } from './pages/AdminEditTeacher';
import { AdminNewNonTeachingStaff } from './pages/AdminNewNonTeachingStaff';
import { AdminNewTeacher } from './pages/AdminNewTeacher';
import { AdminStaffDutiesPage } from './pages/AdminStaffDutiesPage';
import { AdminWorkloadDashboard } from './workload/AdminWorkloadDashboard';
import { StaffDuties } from './pages/MyDutiesPage';
import { NonTeachingStaffDashboard, NonTeachingStaffSettings } from './pages/NonTeachingStaffArea';
import { NonTeachingStaffDirectory, Teachers } from './pages/StaffDirectoryPage';
import { AdminNonTeachingStaffDetail, AdminTeacherDetail } from './pages/StaffDetailPage';

export const STAFF_PAGES = {
  'teacher-list': Teachers,
  'staff-list': NonTeachingStaffDirectory,
  'teacher-new': AdminNewTeacher,
  teacher: AdminTeacherDetail,
  'staff-member': AdminNonTeachingStaffDetail,
  'staff-new': AdminNewNonTeachingStaff,
  'teacher-edit': AdminEditTeacher,
  'staff-edit': AdminEditNonTeachingStaff,
  'staff-dashboard': NonTeachingStaffDashboard,
  'staff-settings': NonTeachingStaffSettings,
  'staff-duties': AdminStaffDutiesPage,
  'my-duties': StaffDuties,
  'teacher-workloads': AdminWorkloadDashboard,
};
