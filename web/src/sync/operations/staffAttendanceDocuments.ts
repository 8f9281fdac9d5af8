import { parseWhenUsed } from './parseWhenUsed';
import type {
  MarkStaffAttendance2Answer,
  MarkStaffAttendance2Variables,
  MyTimetableRecoveryAccessAnswer,
  MyTimetableRecoveryAccessVariables,
} from '@/sync/answers.generated';

// A staff member's own working day (sign-in, sign-out, leave and excuses, history) and the
// administrator's staff register.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const STAFF_ATTENDANCE_FIELDS = `
  fragment StaffAttendanceFields on StaffAttendance {
    id date status staffType late earlyDeparture signInTime signOutTime markedBy reason notes
    staff { id firstName lastName }
  }
`;

export const MARK_STAFF_ATTENDANCE = parseWhenUsed<
  MarkStaffAttendance2Answer,
  MarkStaffAttendance2Variables
>(`
  mutation MarkStaffAttendance($input: MarkAttendanceInput!) {
    markStaffAttendance(input: $input) { ...StaffAttendanceFields }
  }
  ${STAFF_ATTENDANCE_FIELDS}
`);

export const MY_TIMETABLE_RECOVERY_ACCESS = parseWhenUsed<
  MyTimetableRecoveryAccessAnswer,
  MyTimetableRecoveryAccessVariables
>(`
  query MyTimetableRecoveryAccess {
    myTimetableRecoveryAccess { enabled canPlan canEditRules }
  }
`);
