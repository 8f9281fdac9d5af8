// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { mayWatchPaper } from './examMonitorAccess.js';
export { examPublishingFields } from './examPublishing.js';
export { examSessionFields, paperRoom } from './examSessions.js';
export { examFieldsOps } from './exams.js';
export { resultPinControlRoutes, resultPinFields } from './resultPins.js';
