import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  GetTeacherAttendanceSettingsAnswer,
  GetTeacherAttendanceSettingsVariables,
  RotateClassroomQrCodesAnswer,
  RotateClassroomQrCodesVariables,
  UpdateTeacherAttendanceSettingsAnswer,
  UpdateTeacherAttendanceSettingsVariables,
} from '@/sync/answers.generated';

// Lesson check-in: the school's check-in policy, class reps, printed classroom codes and the
// classroom screens. All of them are read from the network only; nothing here is stored locally.

const POLICY = `teacherAttendancePolicy {
    methods
    require
    graceMinutes
    checkInOpensMinutesBefore
    requireRepConfirmation
  }`;

export const GET_TEACHER_ATTENDANCE_SETTINGS = parseWhenUsed<
  GetTeacherAttendanceSettingsAnswer,
  GetTeacherAttendanceSettingsVariables
>(`
  query GetTeacherAttendanceSettings($id: ID!) {
    school(id: $id) {
      id
      timezone
      location { latitude longitude }
      staffAttendanceSettings { radiusMeters }
      ${POLICY}
    }
  }
`);

export const UPDATE_TEACHER_ATTENDANCE_SETTINGS = parseWhenUsed<
  UpdateTeacherAttendanceSettingsAnswer,
  UpdateTeacherAttendanceSettingsVariables
>(`
  mutation UpdateTeacherAttendanceSettings($input: AttendanceSettingsUpdate!) {
    attendanceSettingsUpdate(input: $input) { id timezone ${POLICY} }
  }
`);

export const ROTATE_CLASSROOM_QR_CODES = parseWhenUsed<
  RotateClassroomQrCodesAnswer,
  RotateClassroomQrCodesVariables
>(`
  mutation RotateClassroomQrCodes {
    rotateClassroomQrCodes
  }
`);
