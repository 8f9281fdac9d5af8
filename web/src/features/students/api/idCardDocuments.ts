import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GateStaffAnswer,
  GateStaffVariables,
  IssueStaffCardsAnswer,
  IssueStaffCardsVariables,
  IssueStudentCardsAnswer,
  IssueStudentCardsVariables,
  ReissueStaffCardAnswer,
  ReissueStaffCardVariables,
  ReissueStudentCardAnswer,
  ReissueStudentCardVariables,
  SetGateOfficerAnswer,
  SetGateOfficerVariables,
  StaffCardsAnswer,
  StaffCardsVariables,
  StudentCardsAnswer,
  StudentCardsVariables,
} from '@/sync/answers.generated';

// ID cards: the school's card settings, the student and staff card lists, issuing and
// replacing card codes, and the staff allowed to scan cards at the gate.

export const STUDENT_CARDS = parseWhenUsed<StudentCardsAnswer, StudentCardsVariables>(`
  query StudentCards($classSection: ID) {
    studentCards(classSection: $classSection) {
      id studentId firstName lastName image classSection classLabel cardText cardIssuedAt
      house sex bloodType genotype guardianName guardianPhone
    }
  }
`);

const ISSUED = 'id cardText cardIssuedAt';

export const ISSUE_STUDENT_CARDS = parseWhenUsed<
  IssueStudentCardsAnswer,
  IssueStudentCardsVariables
>(`
  mutation IssueStudentCards($classSection: ID, $studentIds: [ID!], $reissue: Boolean) {
    issueStudentCards(classSection: $classSection, studentIds: $studentIds, reissue: $reissue) {
      ${ISSUED}
    }
  }
`);

export const REISSUE_STUDENT_CARD = parseWhenUsed<
  ReissueStudentCardAnswer,
  ReissueStudentCardVariables
>(`
  mutation ReissueStudentCard($studentId: ID!) {
    reissueStudentCard(studentId: $studentId) { ${ISSUED} }
  }
`);

const STAFF_CARD_FIELDS = `
  fragment StaffCardFields on StaffCard {
    id title firstName lastName image staffType roleLabel departmentLabel cardToken cardText
    cardIssuedAt emergencyName emergencyPhone
  }
`;

export const STAFF_CARDS = parseWhenUsed<StaffCardsAnswer, StaffCardsVariables>(`
  query StaffCards($staffType: String) {
    staffCards(staffType: $staffType) { ...StaffCardFields }
  }
  ${STAFF_CARD_FIELDS}
`);

export const ISSUE_STAFF_CARDS = parseWhenUsed<IssueStaffCardsAnswer, IssueStaffCardsVariables>(`
  mutation IssueStaffCards($staffIds: [ID!], $reissue: Boolean) {
    issueStaffCards(staffIds: $staffIds, reissue: $reissue) { ${ISSUED} }
  }
`);

export const REISSUE_STAFF_CARD = parseWhenUsed<ReissueStaffCardAnswer, ReissueStaffCardVariables>(`
  mutation ReissueStaffCard($staffId: ID!) {
    reissueStaffCard(staffId: $staffId) { ${ISSUED} }
  }
`);

export const GATE_STAFF = parseWhenUsed<GateStaffAnswer, GateStaffVariables>(`
  query GateStaff {
    gateStaff { id firstName lastName staffType isGateOfficer onGateDuty }
  }
`);

export const SET_GATE_OFFICER = parseWhenUsed<SetGateOfficerAnswer, SetGateOfficerVariables>(`
  mutation SetGateOfficer($staffId: ID!, $enabled: Boolean!) {
    setGateOfficer(staffId: $staffId, enabled: $enabled) { id isGateOfficer onGateDuty }
  }
`);
