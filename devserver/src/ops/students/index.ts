// The students domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { genericRead } from '../platform/sync.js';
import { accessCodeWriteRule, delegatedStudentFields } from './delegatedStudents.js';
import { idCardFields } from './idCards.js';
import { studentPageFields } from './studentPage.js';
import { studentFields, studentStoreWrite } from './students.js';
import { studentsTypeDefs } from './typeDefs.js';

export const studentsModule = domainModule('students', {
  fields: [
    // Staff holding the students permission read students and sections as the administrator
    // does.
    delegatedStudentFields({
      students: genericRead('students'),
      classSections: genericRead('classSections'),
    }),
    idCardFields,
    studentPageFields,
    studentFields,
  ],
  replaces: ['students', 'classSections'],
  storeWrites: { students: studentStoreWrite, exam_access_codes: accessCodeWriteRule },
  typeDefs: studentsTypeDefs,
});
