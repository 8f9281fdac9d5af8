// The setup domain as the server composes it, and what the rest of the server reads of it. Its
// operation files import one another directly, never through this file, so that no import runs
// in a circle.
import { domainModule } from '../platform/serverModule.js';
import { classSectionFields, classSectionStoreWrite } from './classSections.js';
import {
  cassComponentWriteRule,
  sessionFields,
  sessionStoreWrite,
  termStoreWrite,
} from './sessions.js';
import { setupFields } from './setup.js';
import { subjectAssignmentWriteRule, subjectFields, subjectStoreWrite } from './subjects.js';
import { setupTypeDefs } from './typeDefs.js';

export { SUBJECT_DEFAULTS } from './subjects.js';

export const setupModule = domainModule('setup', {
  fields: [setupFields, sessionFields, subjectFields, classSectionFields],
  storeWrites: {
    class_sections: classSectionStoreWrite,
    cass: cassComponentWriteRule,
    subjects: subjectStoreWrite,
    subject_assignments: subjectAssignmentWriteRule,
    sessions: sessionStoreWrite,
    terms: termStoreWrite,
  },
  typeDefs: setupTypeDefs,
});
