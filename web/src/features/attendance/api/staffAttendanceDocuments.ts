import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { STAFF_ATTENDANCE_FIELDS } from '@/sync/operations/staffAttendanceDocuments';
import type {
  GetStaffAttendanceStatsAnswer,
  GetStaffAttendanceStatsVariables,
  MarkStaffAttendanceAnswer,
  MarkStaffAttendanceVariables,
  MyAttendanceHistoryAnswer,
  MyAttendanceHistoryVariables,
  NtsSchoolSessionsAnswer,
  NtsSchoolSessionsVariables,
  StaffSignInAnswer,
  StaffSignInVariables,
  StaffSignOutAnswer,
  StaffSignOutVariables,
  UpdateStaffAttendanceAnswer,
  UpdateStaffAttendanceVariables,
} from '@/sync/answers.generated';

// A staff member's own working day (sign-in, sign-out, leave and excuses, history) and the
// administrator's staff register.

const SIGN_FIELDS = `id date status late earlyDeparture signInTime signOutTime hoursWorked
  formattedSignIn formattedSignOut markedBy reason notes staffType staff { id }`;

export const STAFF_SIGN_IN = parseWhenUsed<StaffSignInAnswer, StaffSignInVariables>(`
  mutation StaffSignIn($input: SignInInput!) {
    staffSignIn(input: $input) { ${SIGN_FIELDS} }
  }
`);

export const STAFF_SIGN_OUT = parseWhenUsed<StaffSignOutAnswer, StaffSignOutVariables>(`
  mutation StaffSignOut($input: SignOutInput!) {
    staffSignOut(input: $input) { ${SIGN_FIELDS} }
  }
`);

/** The staff member's own marking; the register spreads the full fragment instead. */
export const MARK_OWN_ATTENDANCE = parseWhenUsed<
  MarkStaffAttendanceAnswer,
  MarkStaffAttendanceVariables
>(`
  mutation MarkStaffAttendance($input: MarkAttendanceInput!) {
    markStaffAttendance(input: $input) { ${SIGN_FIELDS} }
  }
`);

export const UPDATE_STAFF_ATTENDANCE = parseWhenUsed<
  UpdateStaffAttendanceAnswer,
  UpdateStaffAttendanceVariables
>(`
  mutation UpdateStaffAttendance($input: UpdateStaffAttendanceInput!) {
    updateStaffAttendance(input: $input) { ...StaffAttendanceFields }
  }
  ${STAFF_ATTENDANCE_FIELDS}
`);

export const MY_ATTENDANCE_HISTORY = parseWhenUsed<
  MyAttendanceHistoryAnswer,
  MyAttendanceHistoryVariables
>(`
  query MyAttendanceHistory($input: StaffAttendanceQueryInput!) {
    myAttendanceHistory(input: $input) {
      total
      items { ${SIGN_FIELDS} }
    }
  }
`);

export const GET_STAFF_ATTENDANCE_STATS = parseWhenUsed<
  GetStaffAttendanceStatsAnswer,
  GetStaffAttendanceStatsVariables
>(`
  query GetStaffAttendanceStats($schoolId: ID!, $startDate: String, $endDate: String) {
    adminStaffAttendanceStats(schoolId: $schoolId, startDate: $startDate, endDate: $endDate) {
      totalStaff present absent excused onLeave notMarked presentPercentage lateCount
      earlyDepartureCount
    }
  }
`);

export const NTS_SCHOOL_SESSIONS = parseWhenUsed<
  NtsSchoolSessionsAnswer,
  NtsSchoolSessionsVariables
>(`
  query NtsSchoolSessions($school: ID!) {
    sessions(input: { school: $school, limit: 100 }) {
      items { id year currentTerm terms { id name } }
    }
  }
`);
