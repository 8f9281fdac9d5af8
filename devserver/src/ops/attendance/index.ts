// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { attendanceFields } from './attendance.js';
export { attendanceRegisterFields, recordGateScan } from './attendanceRegister.js';
export { attendanceReportFields } from './attendanceReports.js';
export { checkClassroomCode, lessonCheckInFields } from './lessonCheckIn.js';
export { periodAttendanceFields } from './periodAttendance.js';
export { staffAccountabilityFields } from './staffAccountability.js';
export { staffAttendanceFields } from './staffAttendance.js';
export { staffMovementFields } from './staffMovement.js';
