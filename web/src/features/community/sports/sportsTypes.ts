import type { SportsAthlete, SportsEvent, SportsHouse, SportsStanding } from './sportsModel';

export interface SportsVoteCategory {
  id: string;
  name: string;
  description: string | null;
  isOpen: boolean;
  whoCanVote: string;
  totalVotes: number;
  tallies: { count: number; house: SportsHouse }[];
}

export interface SportsMeetListItem {
  id: string;
  schoolId: string;
  name: string;
  description: string | null;
  status: string;
  isPublished: boolean;
  isPublic: boolean;
  startDate: string;
  endDate: string | null;
  venue: string | null;
  coverImage: string | null;
  eventCount: number;
  completedEventCount: number;
  standings: SportsStanding[];
}

export interface SportsMeet extends SportsMeetListItem {
  programme: string | null;
  pointsTable: number[];
  countsTowardHouseCup: boolean;
  linkedPostId: string | null;
  invitedSchools: { name: string; abbreviation: string | null }[];
  houses: SportsHouse[];
  events: SportsEvent[];
  athletes: SportsAthlete[];
  voteCategories: SportsVoteCategory[];
}
