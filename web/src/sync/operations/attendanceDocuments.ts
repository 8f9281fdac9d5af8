import { parseWhenUsed } from './parseWhenUsed';

// One student's attendance: the marking of one day and the report over a stretch of days.

const ATTENDANCE_FIELDS = `
  fragment AttendanceFields on Attendance {
    id date status late markedBy source reason timein timeout createdAt updatedAt
    student { id firstName lastName studentId }
    class { id section }
    term { id name }
    school { id }
  }
`;

export const MARK_STUDENT_ATTENDANCE = parseWhenUsed(`
  mutation MarkAttendance($input: CreateAttendanceInput!) {
    markAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);

export const GET_STUDENT_ATTENDANCE_REPORT = parseWhenUsed(`
  query GetStudentAttendanceReport($studentId: ID!, $start: String!, $end: String!) {
    studentAttendanceReport(studentId: $studentId, start: $start, end: $end) {
      attendance { id date status late markedBy source reason timein timeout }
      stat { name value }
      lateStat { name value }
      autoSuspension { currentConsecutive maxAllowed exceeded }
    }
  }
`);

// The class register's roll of one day, sent whole; and one record's status.
export const BULK_MARK_ATTENDANCE = parseWhenUsed(`
  mutation BulkMarkAttendance($input: BulkMarkAttendanceInput!) {
    bulkMarkAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);

export const UPDATE_ATTENDANCE = parseWhenUsed(`
  mutation UpdateAttendance($input: UpdateAttendanceInput!) {
    updateAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);
