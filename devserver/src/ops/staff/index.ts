// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { availabilityFields } from './availability.js';
export { staffFields } from './staff.js';
export { confirmStaffEmail, confirmStaffEmailToken } from './staffAccounts.js';
export { staffDutyFields } from './staffDuties.js';
export { teacherDayFields } from './teacherDay.js';
export { bringTeacherSubjectsInStep, followSubjectAssignments } from './teacherSubjects.js';
export { workloadFields } from './workload.js';
