import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { ATTENDANCE_FIELDS } from '@/sync/operations/attendanceDocuments';
import type { UpdateAttendanceAnswer, UpdateAttendanceVariables } from '@/sync/answers.generated';

// One student's attendance: the marking of one day and the report over a stretch of days.

export const UPDATE_ATTENDANCE = parseWhenUsed<UpdateAttendanceAnswer, UpdateAttendanceVariables>(`
  mutation UpdateAttendance($input: UpdateAttendanceInput!) {
    updateAttendance(input: $input) { ...AttendanceFields }
  }
  ${ATTENDANCE_FIELDS}
`);
