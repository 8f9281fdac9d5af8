// The sign-in, sign-up and approval pages as the route table mounts them: each role's page
// with its own mutations and store setter.
import { setNonTeachingStaff, setTeacher } from '../../ui/store/personSlices';
import { setSchool } from '../../ui/store/schoolSlice';
import {
  ADMIN_LOGIN,
  SIGNUP,
  STAFF_LOGIN,
  TEACHER_LOGIN,
} from '../../sync/operations/accountDocuments';
import { adminSignup } from '../adminSignup';
import { RoleLoginPage } from './RoleLoginPage';
import { TeacherSignup } from './TeacherSignup';

export function AdminLoginPage() {
  return (
    <RoleLoginPage
      LOGIN_MUTATION={ADMIN_LOGIN}
      setUser={setSchool}
      SIGN_UP_MUTATION={SIGNUP}
      signupLogic={adminSignup}
      role="admin"
    />
  );
}

export function TeacherLoginPage() {
  return (
    <RoleLoginPage
      LOGIN_MUTATION={TEACHER_LOGIN}
      setUser={setTeacher}
      signupPath="/signup/teacher"
      role="teacher"
    />
  );
}

export function StaffLoginPage() {
  return (
    <RoleLoginPage
      LOGIN_MUTATION={STAFF_LOGIN}
      setUser={setNonTeachingStaff}
      signupPath="/signup/non-teaching"
      role="non-teaching-staff"
    />
  );
}

export function TeacherSignupPage() {
  return <TeacherSignup staffType="TEACHER" title="Teacher Signup" />;
}

export function NonTeachingSignupPage() {
  return <TeacherSignup staffType="NON_TEACHING_STAFF" title="Non-Teaching Staff Signup" />;
}
