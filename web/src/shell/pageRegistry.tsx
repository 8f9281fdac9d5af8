// The pages built so far, by the page keys of the route table. A feature adds its pages here;
// a key without a page shows a placeholder naming it.
import type { PageComponent, PageRegistry } from './routes/createRoutes';
import { DelegatedAdminHome, DelegatedScreenFrame } from './delegated/DelegatedAdmin';
import { SyncCentre } from '../ui/sync/SyncCentre';
import { STAFF_PAGES } from '../features/staff/routes';
import { STAFF_ATTENDANCE_PAGES } from '../features/attendance/staffAttendanceRoutes';
import { STUDENT_PAGES } from '../features/students/routes';
import { CHECK_IN_PAGES } from '../features/attendance/checkInRoutes';
import { CLASS_REGISTER_PAGES } from '../features/attendance/classRegisterRoutes';
import { ADMIN_REGISTER_PAGES } from '../features/attendance/adminRegisterRoutes';
import { OVERSIGHT_PAGES } from '../features/attendance/oversightRoutes';
import { SCHOOL_OVERSIGHT_PAGES } from '../features/oversight/routes';
import { TIMETABLE_PAGES } from '../features/timetables/routes';
import { QUESTION_PAGES } from '../features/questions/routes';
import { EXAM_PAGES } from '../features/exams/routes';
import { GRADING_PAGES } from '../features/grading/routes';
import { NotificationsPage } from '../ui/notifications';
import { AREA_PAGES } from './areaPages';
import { SETUP_PAGES } from '../features/setup/routes';
import { sectionLayouts } from './navigation/SectionLayout';
import { StaffTabs, StudentTabs } from './navigation/sectionTabs';
import { ClassAreaError, FallbackComponent } from './pages/FallbackComponent';
import { LandingPage } from './pages/LandingPage';
import { SETTINGS_PAGES } from '../features/settings/routes';
import { REPORT_PAGES } from '../features/reports/routes';
import { LESSON_PAGES } from '../features/lessons/routes';
import { ASSIGNMENT_PAGES } from '../features/assignments/routes';
import { FINANCE_PAGES } from '../features/finance/routes';
import { COMMUNITY_PAGES } from '../features/community/routes';
import { FACILITY_PAGES } from '../features/facilities/routes';
import { AWARD_PAGES } from '../features/community/awardRoutes';
// Interhouse sports meets, under all three role areas
import { SPORTS_PAGES } from '../features/community/sports/sportsPages';
import { NotFoundPage } from './pages/NotFoundPage';
import { WELFARE_PAGES } from '../features/welfare/routes';
import { Login } from '../auth/pages/Login';
import { Signup } from '../auth/pages/Signup';
import { VerifyEmail } from '../auth/pages/VerifyEmail';
import { Welcome } from '../auth/pages/Welcome';
import { StaffPendingApprovals } from '../auth/pages/StaffPendingApprovals';
import {
  AdminLoginPage,
  NonTeachingSignupPage,
  StaffLoginPage,
  TeacherLoginPage,
  TeacherSignupPage,
} from '../auth/pages/signInPages';
import { SOCIAL_PAGES } from '../features/community/socialRoutes';
import { WEBSITE_PAGES } from '../features/website/routes';
import { ANALYTICS_PAGES } from '../features/analytics/routes';
import { HELP_PAGES } from '../features/help/routes';

export const PAGE_REGISTRY: PageRegistry = {
  ...sectionLayouts(),
  ...SETTINGS_PAGES,
  ...SETUP_PAGES,
  ...(STAFF_PAGES as Record<string, PageComponent>),
  ...STUDENT_PAGES,
  ...STAFF_ATTENDANCE_PAGES,
  ...CHECK_IN_PAGES,
  ...CLASS_REGISTER_PAGES,
  ...ADMIN_REGISTER_PAGES,
  ...OVERSIGHT_PAGES,
  ...SCHOOL_OVERSIGHT_PAGES,
  ...TIMETABLE_PAGES,
  ...QUESTION_PAGES,
  ...EXAM_PAGES,
  ...GRADING_PAGES,
  ...REPORT_PAGES,
  ...LESSON_PAGES,
  ...ASSIGNMENT_PAGES,
  ...FINANCE_PAGES,
  ...COMMUNITY_PAGES,
  ...FACILITY_PAGES,
  ...AWARD_PAGES,
  ...WELFARE_PAGES,
  ...SPORTS_PAGES,
  ...AREA_PAGES,
  'sync-centre': SyncCentre as PageComponent,
  notifications: NotificationsPage as PageComponent,
  'staff-tabs': StaffTabs,
  'student-tabs': StudentTabs,
  landing: LandingPage,
  'not-found': NotFoundPage,
  'app-error': FallbackComponent,
  'class-area-error': ClassAreaError,
  'login-frame': Login,
  'admin-sign-in': AdminLoginPage,
  'teacher-sign-in': TeacherLoginPage,
  'staff-sign-in': StaffLoginPage,
  'signup-frame': Signup,
  'teacher-sign-up': TeacherSignupPage,
  'staff-sign-up': NonTeachingSignupPage,
  'verify-email': VerifyEmail,
  welcome: Welcome,
  'staff-approvals': StaffPendingApprovals as PageComponent,
  'delegated-admin-home': DelegatedAdminHome as PageComponent,
  'delegated-screen-frame': DelegatedScreenFrame,
  // Social posts
  ...SOCIAL_PAGES,
  // The school website editor
  ...(WEBSITE_PAGES as Record<string, PageComponent>),
  ...(ANALYTICS_PAGES as Record<string, PageComponent>),
  // The help pages
  ...(HELP_PAGES as Record<string, PageComponent>),
};
