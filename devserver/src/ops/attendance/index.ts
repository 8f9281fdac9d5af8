// The attendance domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { logGateScan } from '../platform/oversightStandIns.js';
import { controlText, domainModule } from '../platform/serverModule.js';
import { attendanceFields, attendanceWriteRule } from './attendance.js';
import { attendanceRegisterFields, recordGateScan } from './attendanceRegister.js';
import { attendanceReportFields } from './attendanceReports.js';
import { checkClassroomCode, lessonCheckInFields } from './lessonCheckIn.js';
import { periodAttendanceFields } from './periodAttendance.js';
import { staffAccountabilityFields } from './staffAccountability.js';
import { staffAttendanceFields, staffAttendanceWriteRule } from './staffAttendance.js';
import { movementWriteRule, staffMovementFields } from './staffMovement.js';
import { attendanceTypeDefs } from './typeDefs.js';

export const attendanceModule = domainModule('attendance', {
  fields: [
    attendanceFields,
    attendanceRegisterFields,
    attendanceReportFields,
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
  controlRoutes: [
    {
      'POST /gate-scan': (app, body) => ({
        record: recordGateScan(app, {
          ...body,
          student: controlText(body.student, 'the student id'),
        }),
        scan: logGateScan(app, body),
      }),
      'POST /classroom-code/check': (app, body) => checkClassroomCode(app, body),
    },
  ],
  typeDefs: attendanceTypeDefs,
});
