// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { classSectionFields, classSectionWriteRule } from './classSections.js';
export {
  cassComponentWriteRule,
  sessionFields,
  sessionWriteRule,
  termWriteRule,
} from './sessions.js';
export { setupFields } from './setup.js';
export {
  SUBJECT_DEFAULTS,
  subjectAssignmentWriteRule,
  subjectOperations,
  subjectWriteRule,
} from './subjects.js';
