// The attendance domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { attendanceFields, attendanceWriteRule } from './attendance.js';
import { attendanceRegisterFields } from './attendanceRegister.js';
import { attendanceReportFields } from './attendanceReports.js';
import { lessonCheckInFields } from './lessonCheckIn.js';
import { periodAttendanceFields } from './periodAttendance.js';
import { staffAccountabilityFields } from './staffAccountability.js';
import { staffAttendanceFields, staffAttendanceWriteRule } from './staffAttendance.js';
import { movementWriteRule, staffMovementFields } from './staffMovement.js';

export { recordGateScan } from './attendanceRegister.js';
export { checkClassroomCode } from './lessonCheckIn.js';

export const attendanceModule = domainModule('attendance', {
  fields: [
    attendanceFields,
    attendanceRegisterFields,
    { query: attendanceReportFields },
    lessonCheckInFields,
    periodAttendanceFields,
    staffAccountabilityFields,
    staffAttendanceFields,
    staffMovementFields,
  ],
  storeWrites: {
    attendance: attendanceWriteRule,
    staff_attendance: staffAttendanceWriteRule,
    staff_movement_logs: movementWriteRule,
  },
});
