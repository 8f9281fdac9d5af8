import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AdminMarkAttendanceAnswer,
  AdminMarkAttendanceVariables,
  GetAdminPeriodAttendancesAnswer,
  GetAdminPeriodAttendancesVariables,
} from '@/sync/answers.generated';

// The administrator's view of timetabled lessons: the day's lesson check-in board, its marking,
// and the teaching load of the school and of one teacher. All of them go to the network only;
// the board's rows are never stored locally.

const ADMIN_ATTENDANCE_FIELDS = `
  fragment AdminAttendanceFields on PeriodAttendance {
    id day period date event timeStart timeEnd status checkInAt checkInBy note
    teacher { id firstName lastName }
    classSection { id section }
    subject { id name }
    facility { id name }
  }
`;

export const GET_ADMIN_PERIOD_ATTENDANCES = parseWhenUsed<
  GetAdminPeriodAttendancesAnswer,
  GetAdminPeriodAttendancesVariables
>(`
  query GetAdminPeriodAttendances($input: PeriodAttendanceQueryInput!) {
    periodAttendances(input: $input) {
      total page limit hasMore
      items { ...AdminAttendanceFields }
    }
  }
  ${ADMIN_ATTENDANCE_FIELDS}
`);

export const ADMIN_MARK_ATTENDANCE = parseWhenUsed<
  AdminMarkAttendanceAnswer,
  AdminMarkAttendanceVariables
>(`
  mutation AdminMarkAttendance($input: MarkPeriodAttendanceInput!) {
    markPeriodAttendance(input: $input) { ...AdminAttendanceFields }
  }
  ${ADMIN_ATTENDANCE_FIELDS}
`);
