// The awards, voting and engagement pages, by the page keys of the route table.
import { AwardsManager } from './pages/AwardsManager';
import { BadgesPage } from './pages/BadgesPage';
import { ChallengesPage } from './pages/ChallengesPage';
import { EngagementOverview } from './pages/EngagementOverview';
import { FactsPage } from './pages/FactsPage';
import { HousesPage } from './pages/HousesPage';
import { PrizesPage } from './pages/PrizesPage';
import { VotingManager } from './pages/VotingManager';
import { XpEventsPage } from './pages/XpEventsPage';

export const AWARD_PAGES = {
  awards: AwardsManager,
  'award-voting': VotingManager,
  engagement: EngagementOverview,
  'engagement-overview': EngagementOverview,
  'engagement-challenges': ChallengesPage,
  'engagement-houses': HousesPage,
  'engagement-events': XpEventsPage,
  'engagement-badges': BadgesPage,
  'engagement-prizes': PrizesPage,
  'engagement-facts': FactsPage,
};
