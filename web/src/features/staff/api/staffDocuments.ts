import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateNonTeachingStaffAnswer,
  CreateNonTeachingStaffVariables,
  CreateTeacherAnswer,
  CreateTeacherVariables,
  GetNonTeachingStaffDetailAnswer,
  GetNonTeachingStaffDetailVariables,
  GetTeacherDetailAnswer,
  GetTeacherDetailVariables,
  RemoveStaffMemberAnswer,
  RemoveStaffMemberVariables,
  SendStaffVerificationEmailAnswer,
  SendStaffVerificationEmailVariables,
  StaffEmailStatusAnswer,
  StaffEmailStatusVariables,
  UpdateNonTeachingStaffProfileAnswer,
  UpdateNonTeachingStaffProfileVariables,
  UpdateTeacherProfileAnswer,
  UpdateTeacherProfileVariables,
} from '@/sync/answers.generated';

// The administrator's staff records: creating and changing teachers and non-teaching staff,
// their subject assignments, the detail reads, e-mail confirmation and removal.

const STAFF_REF = 'id firstName lastName staffType';

export const CREATE_TEACHER = parseWhenUsed<CreateTeacherAnswer, CreateTeacherVariables>(`
  mutation CreateTeacher($input: CreateTeacherInput!) {
    createTeacher(input: $input) { id firstName lastName email department status }
  }
`);

export const UPDATE_TEACHER_PROFILE = parseWhenUsed<
  UpdateTeacherProfileAnswer,
  UpdateTeacherProfileVariables
>(`
  mutation UpdateTeacherProfile($input: UpdateTeacherInput!) {
    updateTeacher(input: $input) {
      id firstName lastName email phone dob title sex department specialization
      employmentType employmentDate qualification salary experienceYears status isActive
      permissions
    }
  }
`);

// The teacher's own fields of the local store, and what only the detail read carries.
export const GET_TEACHER_DETAIL = parseWhenUsed<GetTeacherDetailAnswer, GetTeacherDetailVariables>(`
  query GetTeacherDetail($id: ID!) {
    teacher(id: $id) {
      id firstName lastName email phone dob title sex image role staffType status isActive
      department specialization employmentType employmentDate qualification salary
      experienceYears permissions classTeacher classSectionId departmentHead teachingLoad
      studentRatings lessonPlansSubmitted attendanceRate certifications assignedDuties
      lastLogin createdAt updatedAt _deleted deletedAt
      address { street city state country zip }
      emergencyContact { address name phone relationship email }
      teachingLoadBreakdown { totalHours byDay { MONDAY TUESDAY WEDNESDAY THURSDAY FRIDAY } }
      subjects { id classes subject { id name } }
      teachingAids { id title type fileUrl url isPublic dateUploaded }
      questions { id status totalQuestions }
      attendanceRecords { id date status late earlyDeparture signInTime }
      class { id section department class { id name classNum } }
      school { id name }
      qualifications { id degree institution year }
      teachingLicense { number expiryDate }
      documents { id name type url fileType issueDate expiryDate uploadedAt }
      bankDetails { accountName accountNumber bankName }
      validId { id image name }
      addressCoordinates { lat lng }
      performanceReviews { id review createdAt }
      pushSubscriptions { endpoint }
    }
  }
`);

const NON_TEACHING_PERSON_FIELDS = `
  id firstName lastName email phone dob title sex image status isActive
  employmentType employmentDate qualification salary experienceYears permissions
  role roleCategory department shift
  supervisor { ${STAFF_REF} }
  subordinates { ${STAFF_REF} }
  assignedEquipment { id name serialNumber assignedDate }
  license { number type expiryDate }
`;

export const GET_NON_TEACHING_STAFF_DETAIL = parseWhenUsed<
  GetNonTeachingStaffDetailAnswer,
  GetNonTeachingStaffDetailVariables
>(`
  query GetNonTeachingStaffDetail($id: ID!) {
    nonTeachingStaff(id: $id) {
      ${NON_TEACHING_PERSON_FIELDS}
      staffType lastLogin createdAt updatedAt _deleted deletedAt
      address { street city state country zip }
      emergencyContact { address name phone relationship email }
      school { id name }
      certifications assignedDuties
      documents { id name type url fileType issueDate expiryDate uploadedAt }
      bankDetails { accountName accountNumber bankName }
      validId { id image name }
      addressCoordinates { lat lng }
      attendanceRecords { id date status late earlyDeparture signInTime }
      performanceReviews { id review createdAt }
      pushSubscriptions { endpoint }
    }
  }
`);

export const CREATE_NON_TEACHING_STAFF = parseWhenUsed<
  CreateNonTeachingStaffAnswer,
  CreateNonTeachingStaffVariables
>(`
  mutation CreateNonTeachingStaff($input: CreateNonTeachingStaffInput!) {
    createNonTeachingStaff(input: $input) { id firstName lastName email role status }
  }
`);

export const UPDATE_NON_TEACHING_STAFF_PROFILE = parseWhenUsed<
  UpdateNonTeachingStaffProfileAnswer,
  UpdateNonTeachingStaffProfileVariables
>(`
  mutation UpdateNonTeachingStaffProfile($input: UpdateNonTeachingStaffInput!) {
    updateNonTeachingStaff(input: $input) { ${NON_TEACHING_PERSON_FIELDS} }
  }
`);

const EMAIL_STATUS_FIELDS = 'staffId email verified verifiedAt lastSentAt';

export const STAFF_EMAIL_STATUS = parseWhenUsed<StaffEmailStatusAnswer, StaffEmailStatusVariables>(`
  query StaffEmailStatus($staffId: ID!) {
    staffEmailStatus(staffId: $staffId) { ${EMAIL_STATUS_FIELDS} }
  }
`);

export const SEND_STAFF_VERIFICATION_EMAIL = parseWhenUsed<
  SendStaffVerificationEmailAnswer,
  SendStaffVerificationEmailVariables
>(`
  mutation SendStaffVerificationEmail($staffId: ID!) {
    sendStaffVerificationEmail(staffId: $staffId) { ${EMAIL_STATUS_FIELDS} }
  }
`);

export const REMOVE_STAFF_MEMBER = parseWhenUsed<
  RemoveStaffMemberAnswer,
  RemoveStaffMemberVariables
>(`
  mutation RemoveStaffMember($id: ID!) {
    removeStaffMember(id: $id) { success message }
  }
`);
