import { parseWhenUsed } from './parseWhenUsed';

// Sign-in, sign-up and staff approval documents. The login selections are the server's own
// record shapes; what they return becomes the user's own record on this computer.

export const ADMIN_LOGIN = parseWhenUsed(`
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

export const TEACHER_LOGIN = parseWhenUsed(`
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

export const STAFF_LOGIN = parseWhenUsed(`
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

export const SIGNUP = parseWhenUsed(`
  mutation signup($email: String!, $password: String!) {
    signup(email: $email, password: $password) {
      token
      expiresIn
      admin { email id }
      password
    }
  }
`);

export const VERIFY_SIGNUP_EMAIL = parseWhenUsed(`
  mutation verifySignupEmail($id: ID!, $code: String!) {
    verifySignupEmail(id: $id, code: $code) { id emailVerification { verified verifiedAt } }
  }
`);

export const RESEND_SIGNUP_CODE = parseWhenUsed(`
  mutation resendSignupCode($id: ID!) {
    resendSignupCode(id: $id) { success message }
  }
`);

export const SCHOOL_BY_JOIN_CODE = parseWhenUsed(`
  query SchoolByJoinCode($joinCode: String!) {
    schoolByJoinCode(joinCode: $joinCode) { id name branding { logo } }
  }
`);

export const STAFF_SELF_SIGNUP = parseWhenUsed(`
  mutation StaffSelfSignup($input: StaffSelfSignupInput!) {
    staffSelfSignup(input: $input) { success message }
  }
`);

export const MY_SCHOOL_JOIN_CODE = parseWhenUsed(`
  query MySchoolJoinCode {
    mySchoolJoinCode
  }
`);

export const NEW_SCHOOL_JOIN_CODE = parseWhenUsed(`
  mutation NewSchoolJoinCode {
    newSchoolJoinCode
  }
`);

export const GET_TEACHING_STAFF_PENDING = parseWhenUsed(`
  query GetTeachingStaffPending($input: TeacherQueryInput) {
    getTeachingStaff(input: $input) {
      items { id firstName lastName email phone department status createdAt }
      total
    }
  }
`);

export const GET_NON_TEACHING_STAFF_PENDING = parseWhenUsed(`
  query GetNonTeachingStaffPending($input: NonTeachingStaffQueryInput) {
    getNonTeachingStaff(input: $input) {
      items { id firstName lastName email phone role roleCategory status createdAt }
      total
    }
  }
`);

export const APPROVE_STAFF = parseWhenUsed(`
  mutation ApproveStaff($id: ID!) {
    approveStaff(id: $id) { id status }
  }
`);

export const DISAPPROVE_STAFF = parseWhenUsed(`
  mutation DisapproveStaff($id: ID!, $reason: String) {
    disapproveStaff(id: $id, reason: $reason) { id status }
  }
`);

/** The signed-in staff member's effective permission names. */
export const MY_STAFF_PERMISSIONS = parseWhenUsed(`
  query MyStaffPermissions {
    myStaffPermissions
  }
`);
