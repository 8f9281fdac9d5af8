// The community domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { topics } from '../../pubsub.js';
import { domainModule } from '../platform/serverModule.js';
import { announcementFields, announcementWriteRule } from './announcements.js';
import { awardAssignmentWriteRule, awardFieldsOps, awardStoreWrite } from './awards.js';
import { clubFieldsOps, clubStoreWrite } from './clubs.js';
import { engagementControlRoutes, engagementFields } from './engagement.js';
import { messagingControlRoutes, messagingFields } from './messaging.js';
import { parentSignalControlRoutes, parentSignalFields } from './parentSignals.js';
import { parentFields } from './parents.js';
import { eventWriteRule, schoolEventFields } from './schoolEvents.js';
import { socialFields } from './social.js';
import { sportsFields } from './sports.js';
import { studentPointsFields } from './studentPoints.js';
import { castVote, voteSessionFields, voteSessionWriteRule, voteTopics } from './voteSessions.js';
import { communityTypeDefs } from './typeDefs.js';

export { ANNOUNCEMENT_DEFAULTS } from './announcements.js';
export { followHouseCupSources } from './houseCupEntries.js';
export { addPointsOfStoredMeets } from './storedMeetPoints.js';

export const communityModule = domainModule('community', {
  fields: [
    { mutation: announcementFields },
    { mutation: awardFieldsOps },
    { mutation: clubFieldsOps },
    engagementFields,
    messagingFields,
    parentFields,
    parentSignalFields,
    { mutation: schoolEventFields },
    socialFields,
    sportsFields,
    studentPointsFields,
    voteSessionFields,
  ],
  storeWrites: {
    awards: awardStoreWrite,
    award_assignments: awardAssignmentWriteRule,
    vote_sessions: voteSessionWriteRule,
    clubs: clubStoreWrite,
    announcements: announcementWriteRule,
    events: eventWriteRule,
  },
  controlRoutes: [
    messagingControlRoutes,
    parentSignalControlRoutes,
    engagementControlRoutes,
    {
      'POST /vote': (app, body) => castVote(app, body),
      'GET /vote-listeners': (app, _body, query) => ({
        listeners: app.pubsub.listeners(voteTopics.tally(query.get('voteSessionId') ?? '')),
      }),
      // Tests wait for a meet's page to listen before another user changes the meet.
      'GET /sports-listeners': (app, _body, query) => ({
        listeners: app.pubsub.listeners(topics.sportsMeetUpdated(query.get('meetId') ?? '')),
      }),
    },
  ],
  typeDefs: communityTypeDefs,
});
