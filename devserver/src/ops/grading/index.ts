// The grading domain as the server composes it. Its operation files import one another
// directly, never through this file, so that no import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { cassGradeFields, gradeRecordWriteRule } from './cassGrades.js';
import { classWriteRule, gradeLevelFields } from './gradeLevels.js';
import { gradingTypeDefs } from './typeDefs.js';

export const gradingModule = domainModule('grading', {
  fields: [cassGradeFields, gradeLevelFields],
  storeWrites: { classes: classWriteRule, grade_records: gradeRecordWriteRule },
  typeDefs: gradingTypeDefs,
});
