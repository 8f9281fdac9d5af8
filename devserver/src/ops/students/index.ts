// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { delegatedStudentFields, widened } from './delegatedStudents.js';
export { idCardFields } from './idCards.js';
export { studentPageFields } from './studentPage.js';
export { studentFields } from './students.js';
