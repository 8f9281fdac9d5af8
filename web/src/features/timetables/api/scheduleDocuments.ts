import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CheckInToPeriodAnswer,
  CheckInToPeriodVariables,
  GetPeriodAttendancesAnswer,
  GetPeriodAttendancesVariables,
  GetTeacherAttendanceRateAnswer,
  GetTeacherAttendanceRateVariables,
  GetTeacherWorkloadAnswer,
  GetTeacherWorkloadVariables,
  MaterializeDayAttendanceAnswer,
  MaterializeDayAttendanceVariables,
  OnPeriodAttendanceUpdatedAnswer,
  OnPeriodAttendanceUpdatedVariables,
} from '@/sync/answers.generated';

// A teacher's week of timetabled lessons, its load and lesson attendance, the day's lesson
// check-in records, whether today is a school day, and the school's coming events and papers.
// All of them are read from the network only.

// The slot and record fields are written into each selection rather than spread as fragments:
// the server names nested objects by their field, so a fragment's type condition would not
// match them and the client's cache would drop its fields.

export const PERIOD_ATTENDANCE_FIELDS = `
    id
    day
    period
    date
    event
    timeStart
    timeEnd
    status
    checkInAt
    note
    teacher { id firstName lastName }
    classSection { id section }
    subject { id name }
    facility { id name }
`;

export const GET_TEACHER_WORKLOAD = parseWhenUsed<
  GetTeacherWorkloadAnswer,
  GetTeacherWorkloadVariables
>(`
  query GetTeacherWorkload($teacherId: ID, $term: ID) {
    teacherWorkload(teacherId: $teacherId, term: $term) {
      totalPeriods
      totalHours
      byDay { day hours }
      byClass { periods classSection { id section } }
      bySubject { periods subject { id name } }
    }
  }
`);

export const GET_TEACHER_ATTENDANCE_RATE = parseWhenUsed<
  GetTeacherAttendanceRateAnswer,
  GetTeacherAttendanceRateVariables
>(`
  query GetTeacherAttendanceRate($teacherId: ID, $term: ID) {
    teacherAttendanceRate(teacherId: $teacherId, term: $term) {
      present
      absent
      excused
      cancelled
      scheduled
      rate
    }
  }
`);

export const GET_PERIOD_ATTENDANCES = parseWhenUsed<
  GetPeriodAttendancesAnswer,
  GetPeriodAttendancesVariables
>(`
  query GetPeriodAttendances($input: PeriodAttendanceQueryInput!) {
    periodAttendances(input: $input) {
      total
      page
      limit
      hasMore
      items { ${PERIOD_ATTENDANCE_FIELDS} }
    }
  }
`);

export const MATERIALIZE_DAY_ATTENDANCE = parseWhenUsed<
  MaterializeDayAttendanceAnswer,
  MaterializeDayAttendanceVariables
>(`
  mutation MaterializeDayAttendance($date: DateTime!, $school: ID) {
    materializeDayAttendance(date: $date, school: $school) {
      date
      created
      existing
      skippedWeekend
      outsideTerm
    }
  }
`);

export const ON_PERIOD_ATTENDANCE_UPDATED = parseWhenUsed<
  OnPeriodAttendanceUpdatedAnswer,
  OnPeriodAttendanceUpdatedVariables
>(`
  subscription OnPeriodAttendanceUpdated($teacherId: ID!) {
    periodAttendanceUpdated(teacherId: $teacherId) { ${PERIOD_ATTENDANCE_FIELDS} }
  }
`);

export const CHECK_IN_TO_PERIOD = parseWhenUsed<CheckInToPeriodAnswer, CheckInToPeriodVariables>(`
  mutation CheckInToPeriod($input: CheckInToPeriodInput!) {
    checkInToPeriod(input: $input) { id status late checkInAt }
  }
`);
