import { parseWhenUsed } from './parseWhenUsed';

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

export const GET_ADMIN_PERIOD_ATTENDANCES = parseWhenUsed(`
  query GetAdminPeriodAttendances($input: PeriodAttendanceQueryInput!) {
    periodAttendances(input: $input) {
      total page limit hasMore
      items { ...AdminAttendanceFields }
    }
  }
  ${ADMIN_ATTENDANCE_FIELDS}
`);

export const ADMIN_MATERIALIZE_DAY = parseWhenUsed(`
  mutation AdminMaterializeDay($date: DateTime!, $school: ID) {
    materializeDayAttendance(date: $date, school: $school) {
      date created existing skippedWeekend outsideTerm
    }
  }
`);

export const ADMIN_MARK_ATTENDANCE = parseWhenUsed(`
  mutation AdminMarkAttendance($input: MarkPeriodAttendanceInput!) {
    markPeriodAttendance(input: $input) { ...AdminAttendanceFields }
  }
  ${ADMIN_ATTENDANCE_FIELDS}
`);

export const GET_SCHOOL_WORKLOAD_SUMMARY = parseWhenUsed(`
  query GetSchoolWorkloadSummary($term: ID) {
    schoolWorkloadSummary(term: $term) {
      term { id name }
      teachers {
        totalPeriods totalHours
        teacher { id firstName lastName }
        byDay { day hours }
      }
    }
  }
`);

export const GET_TEACHER_SCHEDULE_ADMIN = parseWhenUsed(`
  query GetTeacherScheduleAdmin($teacherId: ID!, $term: ID) {
    teacherSchedule(teacherId: $teacherId, term: $term) {
      totalPeriods
      teacher { id firstName lastName }
      days {
        day
        periods {
          period className timeStart timeEnd event
          subject { id name }
          facility { id name }
        }
      }
    }
  }
`);
