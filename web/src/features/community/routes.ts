// The school calendar, notices and clubs pages, by the page keys of the route table.
import { AnnouncementsPage } from './pages/AnnouncementsPage';
import { ClubMembershipPage } from './pages/ClubMembershipPage';
import { ClubsPage } from './pages/ClubsPage';
import { EventCalendarPage } from './pages/EventCalendarPage';
import { EventsPage } from './pages/EventsPage';
import { PoliciesPage } from './pages/PoliciesPage';
import { PolicyCategoriesPage } from './pages/PolicyCategoriesPage';

export const COMMUNITY_PAGES = {
  events: EventsPage,
  'event-calendar': EventCalendarPage,
  announcements: AnnouncementsPage,
  policies: PoliciesPage,
  'policy-categories': PolicyCategoriesPage,
  clubs: ClubsPage,
  'club-membership': ClubMembershipPage,
};
