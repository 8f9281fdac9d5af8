// The exams domain as the server composes it, and what the rest of the server reads of it. Its
// operation files import one another directly, never through this file, so that no import runs
// in a circle.
import { domainModule } from '../platform/serverModule.js';
import { examPublishingFields } from './examPublishing.js';
import { examSessionFields, sittingWriteRule } from './examSessions.js';
import { examFields, examPaperStoreWrite, examStoreWrite } from './exams.js';
import { resultPinControlRoutes, resultPinFields } from './resultPins.js';
import { examsTypeDefs } from './typeDefs.js';

export { mayWatchPaper } from './examMonitorAccess.js';
export { paperRoom } from './examSessions.js';

export const examsModule = domainModule('exams', {
  fields: [examFields, examPublishingFields, examSessionFields, resultPinFields],
  storeWrites: {
    exams: examStoreWrite,
    exam_types: examPaperStoreWrite,
    student_exam_sessions: sittingWriteRule,
  },
  controlRoutes: [resultPinControlRoutes],
  typeDefs: examsTypeDefs,
});
