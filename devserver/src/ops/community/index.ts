// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { ANNOUNCEMENT_DEFAULTS, announcementFields } from './announcements.js';
export { awardFieldsOps } from './awards.js';
export { clubFieldsOps } from './clubs.js';
export { engagementControlRoutes, engagementFields } from './engagement.js';
export { followHouseCupSources } from './houseCupEntries.js';
export { addPointsOfStoredMeets } from './storedMeetPoints.js';
export { messagingControlRoutes, messagingFields } from './messaging.js';
export { parentSignalControlRoutes, parentSignalFields } from './parentSignals.js';
export { parentFields } from './parents.js';
export { schoolEventFields } from './schoolEvents.js';
export { socialFields } from './social.js';
export { sportsFields } from './sports.js';
export { studentPointsFields } from './studentPoints.js';
export { castVote, voteSessionFields, voteTopics } from './voteSessions.js';
