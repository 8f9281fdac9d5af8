import { parseWhenUsed } from './parseWhenUsed';
import type {
  BulkMarkAttendanceAnswer,
  BulkMarkAttendanceVariables,
} from '@/sync/answers.generated';

// One student's attendance: the marking of one day and the report over a stretch of days.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const ATTENDANCE_FIELDS = `
  fragment AttendanceFields on Attendance {
    id date status late markedBy source reason timein timeout createdAt updatedAt
    student { id firstName lastName studentId }
    class { id section }
    term { id name }
    school { id }
  }
`;

// The class register's roll of one day, sent whole; and one record's status.
export const BULK_MARK_ATTENDANCE = parseWhenUsed<
  BulkMarkAttendanceAnswer,
  BulkMarkAttendanceVariables
>(`
  mutation BulkMarkAttendance($input: BulkMarkAttendanceInput!) {
    bulkMarkAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);
