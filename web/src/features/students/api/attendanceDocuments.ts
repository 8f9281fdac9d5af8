import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { ATTENDANCE_FIELDS } from '@/sync/operations/attendanceDocuments';
import type {
  GetStudentAttendanceReportAnswer,
  GetStudentAttendanceReportVariables,
  MarkAttendanceAnswer,
  MarkAttendanceVariables,
} from '@/sync/answers.generated';

// One student's attendance: the marking of one day and the report over a stretch of days.

export const MARK_STUDENT_ATTENDANCE = parseWhenUsed<
  MarkAttendanceAnswer,
  MarkAttendanceVariables
>(`
  mutation MarkAttendance($input: CreateAttendanceInput!) {
    markAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);

export const GET_STUDENT_ATTENDANCE_REPORT = parseWhenUsed<
  GetStudentAttendanceReportAnswer,
  GetStudentAttendanceReportVariables
>(`
  query GetStudentAttendanceReport($studentId: ID!, $start: String!, $end: String!) {
    studentAttendanceReport(studentId: $studentId, start: $start, end: $end) {
      attendance { id date status late markedBy source reason timein timeout }
      stat { name value }
      lateStat { name value }
      autoSuspension { currentConsecutive maxAllowed exceeded }
    }
  }
`);
