import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CancelStaffDutyAnswer,
  CancelStaffDutyVariables,
  CreateDutyAssignmentAnswer,
  CreateDutyAssignmentVariables,
  CreateStaffDutyAnswer,
  CreateStaffDutyVariables,
  GetDutiesToReviewAnswer,
  GetDutiesToReviewVariables,
  GetDutyAssignmentsAnswer,
  GetDutyAssignmentsVariables,
  GetDutyPostCodeAnswer,
  GetDutyPostCodeVariables,
  GetStaffDutiesAnswer,
  GetStaffDutiesVariables,
  ReviewStaffDutyAnswer,
  ReviewStaffDutyVariables,
  SubmitStaffDutyReportAnswer,
  SubmitStaffDutyReportVariables,
  UpdateDutyAssignmentAnswer,
  UpdateDutyAssignmentVariables,
} from '@/sync/answers.generated';

// Duties given to staff once or every week: the administrator's lists, rota, post codes and
// sign-off, and the staff member's own duties and reports.

const PERSON = 'id firstName lastName';

const STAFF_DUTY_FIELDS = `
  fragment StaffDutyFields on StaffDuty {
    id title description dutyType location date startTime endTime status report submittedAt
    late
    assignment { id }
    proof { location postCode photo supervisorSignOff }
    startEvidence { at methods distanceM }
    endEvidence { at methods distanceM }
    evidencePhotos { url receivedAt }
    review { verdict at note }
    supervisor { ${PERSON} }
    staff { ${PERSON} staffType }
    assignedBy { ${PERSON} }
  }
`;

const DUTY_ASSIGNMENT_FIELDS = `
  fragment DutyAssignmentFields on DutyAssignment {
    id title description dutyType location weekdays startDate endDate startTime endTime
    isActive permissions
    proof { location postCode photo supervisorSignOff }
    staff { ${PERSON} }
    supervisor { ${PERSON} }
  }
`;

export const GET_STAFF_DUTIES = parseWhenUsed<GetStaffDutiesAnswer, GetStaffDutiesVariables>(`
  query GetStaffDuties($input: StaffDutyQueryInput) {
    staffDuties(input: $input) { total items { ...StaffDutyFields } }
  }
  ${STAFF_DUTY_FIELDS}
`);

export const CREATE_STAFF_DUTY = parseWhenUsed<CreateStaffDutyAnswer, CreateStaffDutyVariables>(`
  mutation CreateStaffDuty($input: CreateStaffDutyInput!) {
    createStaffDuty(input: $input) { ...StaffDutyFields }
  }
  ${STAFF_DUTY_FIELDS}
`);

export const CANCEL_STAFF_DUTY = parseWhenUsed<CancelStaffDutyAnswer, CancelStaffDutyVariables>(`
  mutation CancelStaffDuty($id: ID!) {
    cancelStaffDuty(id: $id) { ...StaffDutyFields }
  }
  ${STAFF_DUTY_FIELDS}
`);

export const SUBMIT_STAFF_DUTY_REPORT = parseWhenUsed<
  SubmitStaffDutyReportAnswer,
  SubmitStaffDutyReportVariables
>(`
  mutation SubmitStaffDutyReport($input: SubmitStaffDutyReportInput!) {
    submitStaffDutyReport(input: $input) { ...StaffDutyFields }
  }
  ${STAFF_DUTY_FIELDS}
`);

export const GET_DUTY_ASSIGNMENTS = parseWhenUsed<
  GetDutyAssignmentsAnswer,
  GetDutyAssignmentsVariables
>(`
  query GetDutyAssignments {
    dutyAssignments { ...DutyAssignmentFields }
  }
  ${DUTY_ASSIGNMENT_FIELDS}
`);

export const CREATE_DUTY_ASSIGNMENT = parseWhenUsed<
  CreateDutyAssignmentAnswer,
  CreateDutyAssignmentVariables
>(`
  mutation CreateDutyAssignment($input: DutyAssignmentInput!) {
    createDutyAssignment(input: $input) { ...DutyAssignmentFields }
  }
  ${DUTY_ASSIGNMENT_FIELDS}
`);

export const UPDATE_DUTY_ASSIGNMENT = parseWhenUsed<
  UpdateDutyAssignmentAnswer,
  UpdateDutyAssignmentVariables
>(`
  mutation UpdateDutyAssignment($input: UpdateDutyAssignmentInput!) {
    updateDutyAssignment(input: $input) { ...DutyAssignmentFields }
  }
  ${DUTY_ASSIGNMENT_FIELDS}
`);

export const GET_DUTY_POST_CODE = parseWhenUsed<GetDutyPostCodeAnswer, GetDutyPostCodeVariables>(`
  query GetDutyPostCode($owner: ID!) {
    dutyPostCode(owner: $owner) { ownerId title location token }
  }
`);

export const GET_DUTIES_TO_REVIEW = parseWhenUsed<
  GetDutiesToReviewAnswer,
  GetDutiesToReviewVariables
>(`
  query GetDutiesToReview {
    dutiesToReview { ...StaffDutyFields }
  }
  ${STAFF_DUTY_FIELDS}
`);

export const REVIEW_STAFF_DUTY = parseWhenUsed<ReviewStaffDutyAnswer, ReviewStaffDutyVariables>(`
  mutation ReviewStaffDuty($id: ID!, $verdict: DutyReviewVerdict!, $note: String) {
    reviewStaffDuty(id: $id, verdict: $verdict, note: $note) { ...StaffDutyFields }
  }
  ${STAFF_DUTY_FIELDS}
`);
