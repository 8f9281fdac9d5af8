// The community domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { topics } from '../../pubsub.js';
import { domainModule } from '../platform/serverModule.js';
import { announcementFields, announcementWriteRule } from './announcements.js';
import { awardAssignmentWriteRule, awardFields, awardStoreWrite } from './awards.js';
import { clubFields, clubStoreWrite } from './clubs.js';
import { engagementControlRoutes } from './engagementControl.js';
import { engagementOverviewFields } from './engagementOverview.js';
import { prizeShopFields } from './prizeShop.js';
import { schoolBadgeFields } from './schoolBadges.js';
import { schoolChallengeFields } from './schoolChallenges.js';
import { schoolFactFields } from './schoolFacts.js';
import { schoolHouseFields } from './schoolHouses.js';
import { xpEventFields } from './xpEvents.js';
import { messagingControlRoutes, messagingFields } from './messaging.js';
import { parentSignalControlRoutes, parentSignalFields } from './parentSignals.js';
import { parentFields } from './parents.js';
import { eventWriteRule, schoolEventFields } from './schoolEvents.js';
import { socialFields } from './social.js';
import { sportsAthleteFields } from './sportsAthletes.js';
import { sportsAwardFields } from './sportsAwards.js';
import { sportsEventFields } from './sportsEvents.js';
import { sportsHeatFields } from './sportsHeats.js';
import { sportsMeetFields } from './sportsMeets.js';
import { sportsOfficialFields } from './sportsOfficials.js';
import { studentPointsFields } from './studentPoints.js';
import { castVote, voteSessionFields, voteSessionWriteRule, voteTopics } from './voteSessions.js';
import { communityTypeDefs } from './typeDefs.js';

export { ANNOUNCEMENT_DEFAULTS } from './announcements.js';
export { followHouseCupSources } from './houseCupEntries.js';
export { addPointsOfStoredMeets } from './storedMeetPoints.js';

export const communityModule = domainModule('community', {
  fields: [
    announcementFields,
    awardFields,
    clubFields,
    schoolChallengeFields,
    schoolHouseFields,
    engagementOverviewFields,
    schoolFactFields,
    xpEventFields,
    schoolBadgeFields,
    prizeShopFields,
    messagingFields,
    parentFields,
    parentSignalFields,
    schoolEventFields,
    socialFields,
    sportsMeetFields,
    sportsEventFields,
    sportsHeatFields,
    sportsAthleteFields,
    sportsAwardFields,
    sportsOfficialFields,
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
