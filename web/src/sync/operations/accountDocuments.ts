import { parseWhenUsed } from './parseWhenUsed';
import type {
  ApproveStaffAnswer,
  ApproveStaffVariables,
  DisapproveStaffAnswer,
  DisapproveStaffVariables,
  GetNonTeachingStaffPendingAnswer,
  GetNonTeachingStaffPendingVariables,
  GetTeachingStaffPendingAnswer,
  GetTeachingStaffPendingVariables,
  LoginAnswer,
  LoginVariables,
  MySchoolJoinCodeAnswer,
  MySchoolJoinCodeVariables,
  MyStaffPermissionsAnswer,
  MyStaffPermissionsVariables,
  NewSchoolJoinCodeAnswer,
  NewSchoolJoinCodeVariables,
  ResendSignupCodeAnswer,
  ResendSignupCodeVariables,
  SchoolByJoinCodeAnswer,
  SchoolByJoinCodeVariables,
  SignupAnswer,
  SignupVariables,
  StaffLoginAnswer,
  StaffLoginVariables,
  StaffSelfSignupAnswer,
  StaffSelfSignupVariables,
  TeacherLoginAnswer,
  TeacherLoginVariables,
  VerifySignupEmailAnswer,
  VerifySignupEmailVariables,
} from '@/sync/answers.generated';

// Sign-in, sign-up and staff approval documents. The login selections are the server's own
// record shapes; what they return becomes the user's own record on this computer.

export const ADMIN_LOGIN = parseWhenUsed<LoginAnswer, LoginVariables>(`
  mutation login($email: String!, $password: String!) {
    login(email: $email, password: $password) {
      token
      expiresIn
      admin {
        accountSetup {
          basicSetupCompleted systemConfigurationSet sessionSetupCompleted profileCompleted
          reportPreferencesSet feesStructureSet attendanceSettingsSet
        }
        emailVerification { verified }
        address { street city state country zip }
        awardCategories
        branding { banner logo signature stamp themeColor }
        educationSystem { system classes cassPercentages categories { name classes } }
        session { id }
        email
        id
        name
        phone
        reportPreferences {
          healthReportSettings { enabled dayOfMonth time includeStaffNames }
          crossSchoolBenchmarking { optedIn optedInAt }
        }
      }
    }
  }
`);

export const TEACHER_LOGIN = parseWhenUsed<TeacherLoginAnswer, TeacherLoginVariables>(`
  mutation teacherLogin($email: String!, $password: String!) {
    teacherLogin(email: $email, password: $password) {
      token
      expiresIn
      teacher {
        address { city state street }
        availability {
          basedOn { id }
          availability { day availablePeriods }
          fixedSchedules {
            class { id } day event facility { id name } note period subject { id name } type
          }
        }
        classSectionId
        dob
        email
        id
        image
        firstName
        lastName
        noOfQuestions
        noOfStudents
        noOfSubjects
        questions { id }
        phone
        schoolId
        school { id }
        updatedAt
        role
        title
        sex
        permissions
        effectivePermissions
        subjects { subject { name id } classes }
      }
    }
  }
`);

export const STAFF_LOGIN = parseWhenUsed<StaffLoginAnswer, StaffLoginVariables>(`
  mutation staffLogin($email: String!, $password: String!) {
    staffLogin(email: $email, password: $password) {
      token
      expiresIn
      role
      staff {
        id staffType firstName lastName email phone dob title sex image status isActive
        employmentDate employmentType salary experienceYears qualification certifications
        assignedDuties permissions effectivePermissions lastLogin createdAt updatedAt
        address { street city state }
        addressCoordinates { lat lng }
        emergencyContact { name phone relationship email address }
        bankDetails { accountName accountNumber bankName }
        school { id name }
        nonTeachingRole roleCategory department shift
        supervisor { id firstName lastName staffType }
        subordinates { id firstName lastName staffType }
        assignedEquipment { id name serialNumber assignedDate }
        license { number type expiryDate }
      }
    }
  }
`);

export const SIGNUP = parseWhenUsed<SignupAnswer, SignupVariables>(`
  mutation signup($email: String!, $password: String!) {
    signup(email: $email, password: $password) {
      token
      expiresIn
      admin { email id }
      password
    }
  }
`);

export const VERIFY_SIGNUP_EMAIL = parseWhenUsed<
  VerifySignupEmailAnswer,
  VerifySignupEmailVariables
>(`
  mutation verifySignupEmail($id: ID!, $code: String!) {
    verifySignupEmail(id: $id, code: $code) { id emailVerification { verified verifiedAt } }
  }
`);

export const RESEND_SIGNUP_CODE = parseWhenUsed<ResendSignupCodeAnswer, ResendSignupCodeVariables>(`
  mutation resendSignupCode($id: ID!) {
    resendSignupCode(id: $id) { success message }
  }
`);

export const SCHOOL_BY_JOIN_CODE = parseWhenUsed<
  SchoolByJoinCodeAnswer,
  SchoolByJoinCodeVariables
>(`
  query SchoolByJoinCode($joinCode: String!) {
    schoolByJoinCode(joinCode: $joinCode) { id name branding { logo } }
  }
`);

export const STAFF_SELF_SIGNUP = parseWhenUsed<StaffSelfSignupAnswer, StaffSelfSignupVariables>(`
  mutation StaffSelfSignup($input: StaffSelfSignupInput!) {
    staffSelfSignup(input: $input) { success message }
  }
`);

export const MY_SCHOOL_JOIN_CODE = parseWhenUsed<
  MySchoolJoinCodeAnswer,
  MySchoolJoinCodeVariables
>(`
  query MySchoolJoinCode {
    mySchoolJoinCode
  }
`);

export const NEW_SCHOOL_JOIN_CODE = parseWhenUsed<
  NewSchoolJoinCodeAnswer,
  NewSchoolJoinCodeVariables
>(`
  mutation NewSchoolJoinCode {
    newSchoolJoinCode
  }
`);

export const GET_TEACHING_STAFF_PENDING = parseWhenUsed<
  GetTeachingStaffPendingAnswer,
  GetTeachingStaffPendingVariables
>(`
  query GetTeachingStaffPending($input: TeacherQueryInput) {
    getTeachingStaff(input: $input) {
      items { id firstName lastName email phone department status createdAt }
      total
    }
  }
`);

export const GET_NON_TEACHING_STAFF_PENDING = parseWhenUsed<
  GetNonTeachingStaffPendingAnswer,
  GetNonTeachingStaffPendingVariables
>(`
  query GetNonTeachingStaffPending($input: NonTeachingStaffQueryInput) {
    getNonTeachingStaff(input: $input) {
      items { id firstName lastName email phone role roleCategory status createdAt }
      total
    }
  }
`);

export const APPROVE_STAFF = parseWhenUsed<ApproveStaffAnswer, ApproveStaffVariables>(`
  mutation ApproveStaff($id: ID!) {
    approveStaff(id: $id) { id status }
  }
`);

export const DISAPPROVE_STAFF = parseWhenUsed<DisapproveStaffAnswer, DisapproveStaffVariables>(`
  mutation DisapproveStaff($id: ID!, $reason: String) {
    disapproveStaff(id: $id, reason: $reason) { id status }
  }
`);

/** The signed-in staff member's effective permission names. */
export const MY_STAFF_PERMISSIONS = parseWhenUsed<
  MyStaffPermissionsAnswer,
  MyStaffPermissionsVariables
>(`
  query MyStaffPermissions {
    myStaffPermissions
  }
`);
