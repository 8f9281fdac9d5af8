import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { athleteView, eventView, type Row, rowsOf, standingsOf } from './sportsScoring.js';
import { meetHouses } from './sportsMeetRecord.js';

// A sports meet as its pages read it: its houses, events, athletes, awards and standings.

export function meetView(app: App, rec: StoredRecord, full: boolean) {
  const houses = meetHouses(app, rec);
  const byId = new Map(houses.map((h) => [String(h.id), h]));
  const meet = rec.data as Row;
  const events = rowsOf(meet.events)
    .sort((a, b) => Number(a.order) - Number(b.order))
    .map((e) => eventView(meet, e, byId));
  const list = {
    __typename: full ? 'SportsMeet' : 'SportsMeetSummary',
    id: rec.id,
    schoolId: rec.school,
    name: meet.name,
    description: meet.description ?? null,
    status: meet.status,
    isPublished: meet.isPublished === true,
    isPublic: meet.isPublic === true,
    startDate: meet.startDate,
    endDate: meet.endDate ?? null,
    venue: meet.venue ?? null,
    coverImage: meet.coverImage ?? null,
    eventCount: events.length,
    completedEventCount: events.filter((e) => e.status === 'COMPLETED').length,
    standings: standingsOf(houses, events),
  };
  if (!full) return list;
  return {
    ...list,
    programme: meet.programme ?? null,
    pointsTable: meet.pointsTable,
    countsTowardHouseCup: meet.countsTowardHouseCup === true,
    linkedPostId: meet.linkedPostId ?? null,
    invitedSchools: rowsOf(meet.invitedSchools),
    houses,
    events,
    athletes: rowsOf(meet.athletes).map((a) => athleteView(a, byId)),
    voteCategories: rowsOf(meet.voteCategories).map((c) => {
      const votes = (c.votes ?? {}) as Record<string, number>;
      const tallies = houses.map((house) => ({
        count: Number(votes[String(house.id)]) || 0,
        house,
      }));
      return {
        __typename: 'SportsVoteCategory',
        id: c.id,
        name: c.name,
        description: c.description ?? null,
        isOpen: c.isOpen !== false,
        whoCanVote: c.whoCanVote,
        totalVotes: tallies.reduce((sum, t) => sum + t.count, 0),
        viewerVote: null,
        tallies,
      };
    }),
  };
}

/** Each of the meet's houses with the points it holds in the meet's standings. */
export function meetHouseTotals(app: App, rec: StoredRecord): Map<string, number> {
  const houses = meetHouses(app, rec);
  const byId = new Map(houses.map((h) => [String(h.id), h]));
  const events = rowsOf(rec.data.events).map((e) => eventView(rec.data as Row, e, byId));
  return new Map(standingsOf(houses, events).map((s) => [String(s.house.id), s.totalPoints]));
}
