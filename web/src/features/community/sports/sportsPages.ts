// The sports pages, by the page keys of the route table.
import { Outlet } from 'react-router-dom';
import { MeetAthletesPage } from './MeetAthletesPage';
import { MeetAwardsPage } from './MeetAwardsPage';
import { MeetDisplayPage } from './MeetDisplayPage';
import { MeetEventsPage } from './MeetEventsPage';
import { MeetHeatsPage } from './MeetHeatsPage';
import { MeetHousesPage } from './MeetHousesPage';
import { MeetOfficialsPage } from './MeetOfficialsPage';
import { MeetOverviewPage } from './MeetOverviewPage';
import { MeetResultsPage } from './MeetResultsPage';
import { MeetScoreboardPage } from './MeetScoreboardPage';
import { SportsMeetLayout } from './SportsMeetLayout';
import { SportsMeetsPage } from './SportsMeetsPage';

export const SPORTS_PAGES = {
  'sports-section': Outlet,
  'sports-meets': SportsMeetsPage,
  'sports-meet': SportsMeetLayout,
  'sports-meet-overview': MeetOverviewPage,
  'sports-meet-houses': MeetHousesPage,
  'sports-meet-events': MeetEventsPage,
  'sports-meet-athletes': MeetAthletesPage,
  'sports-meet-heats': MeetHeatsPage,
  'sports-meet-results': MeetResultsPage,
  'sports-meet-awards': MeetAwardsPage,
  'sports-meet-officials': MeetOfficialsPage,
  'sports-meet-scoreboard': MeetScoreboardPage,
  'sports-meet-display': MeetDisplayPage,
};
