// School life of the chosen period: events, announcements, awards and votes; clubs, award types
// and policies as they stand now.
import {
  best,
  capitalizeWords,
  chart,
  countedPeopleByRef,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  inLabelOrder,
  jsonListLength,
  MISSING,
  notDeleted,
  rankedBy,
  selectOne,
  selectRows,
  sentenceLabel,
  STUDENT_ROUTE,
  tallyBy,
  termFilter,
  termOrDateFilter,
  tile,
  toNumber,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface EventRow {
  id: string;
  title: unknown;
  type: unknown;
  category: unknown;
  startDate: unknown;
}

interface AwardeeRow {
  personId: string;
  model: unknown;
  firstName: unknown;
  lastName: unknown;
  found: unknown;
  awards: unknown;
}

interface AwardRow {
  id: string;
  title: unknown;
  given: unknown;
}

interface VoteRow {
  id: string;
  title: unknown;
  ballots: unknown;
}

interface ClubRow {
  id: string;
  name: unknown;
  category: unknown;
  members: unknown;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const text = (v: unknown) => (present(v) ? String(v) : '');
const shown = (v: unknown) => (present(v) ? String(v) : MISSING);
const kindOf = (e: EventRow) => sentenceLabel(present(e.type) ? e.type : e.category);
const studentOnly = (a: AwardeeRow) =>
  String(a.model) === 'STUDENT' ? { to: STUDENT_ROUTE(a.personId) } : {};

export async function loadCommunity(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const eventPeriod = termOrDateFilter(context, 'ev.term_id', 'ev.start_date');
  const posted = dateFilter(context, 'an.created_at');
  const awardTerm = termFilter(context, 'aa.term_id');
  const voteTerm = termFilter(context, 'vs.term_id');
  const awardAssignments = `FROM award_assignments aa
    WHERE aa.school_id = ? AND ${notDeleted('aa')}${awardTerm.sql}`;

  const [events, announcements, awardees, awards, votes, clubs, policies] = await Promise.all([
    selectRows<EventRow>(
      context,
      `SELECT ev.id AS id, ev.title AS title, ev.type AS type, ev.category AS category,
         ev.start_date AS startDate
       FROM events ev WHERE ev.school_id = ? AND ${notDeleted('ev')}${eventPeriod.sql}
       ORDER BY ev.start_date DESC, ev.id`,
      [school, ...eventPeriod.params],
    ),
    selectOne<{ total: unknown; active: unknown; urgent: unknown }>(
      context,
      `SELECT COUNT(*) AS total, SUM(CASE WHEN an.is_active = 1 THEN 1 ELSE 0 END) AS active,
         SUM(CASE WHEN UPPER(COALESCE(an.priority, '')) IN ('HIGH', 'URGENT') THEN 1 ELSE 0 END)
           AS urgent
       FROM announcements an WHERE an.school_id = ? AND ${notDeleted('an')}${posted.sql}`,
      [school, ...posted.params],
    ),
    // An awardee is a student when a student has the id, else whoever on the staff has it.
    selectRows<AwardeeRow>(context, countedPeopleByRef('aa.awardee', awardAssignments, 'awards'), [
      school,
      ...awardTerm.params,
    ]),
    selectRows<AwardRow>(
      context,
      `SELECT aw.id AS id, aw.title AS title,
         (SELECT COUNT(*) FROM award_assignments aa WHERE aa.award_id = aw.id
           AND ${notDeleted('aa')}${awardTerm.sql}) AS given
       FROM awards aw WHERE aw.school_id = ? AND ${notDeleted('aw')}
       ORDER BY given DESC, aw.title, aw.id`,
      [...awardTerm.params, school],
    ),
    selectRows<VoteRow>(
      context,
      `SELECT vs.id AS id, vs.title AS title, ${jsonListLength('vs.vote_records')} AS ballots
       FROM vote_sessions vs WHERE vs.school_id = ? AND ${notDeleted('vs')}${voteTerm.sql}
       ORDER BY vs.id`,
      [school, ...voteTerm.params],
    ),
    selectRows<ClubRow>(
      context,
      `SELECT cl.id AS id, cl.name AS name, cl.category AS category,
         ${jsonListLength('cl.member_ids')} AS members
       FROM clubs cl WHERE cl.school_id = ? AND ${notDeleted('cl')}
       ORDER BY members DESC, cl.name, cl.id`,
      [school],
    ),
    selectOne<{ total: unknown; published: unknown }>(
      context,
      `SELECT COUNT(*) AS total, SUM(CASE WHEN p.is_published = 1 THEN 1 ELSE 0 END) AS published
       FROM policies p WHERE p.school_id = ? AND ${notDeleted('p')}`,
      [school],
    ),
  ]);

  // Someone whose record is not on this computer still received the award.
  const awardsGiven = awardees.reduce((n, a) => n + toNumber(a.awards), 0);
  const named = awardees
    .filter((a) => toNumber(a.found) === 1)
    .map((a) => ({ ...a, name: capitalizeWords(`${text(a.firstName)} ${text(a.lastName)}`) }));
  const givenAwards = awards.filter((a) => toNumber(a.given) > 0);
  const ballots = votes.reduce((n, v) => n + toNumber(v.ballots), 0);
  const busiestVote = rankedBy(votes, (v) => toNumber(v.ballots))[0];
  const members = clubs.reduce((n, c) => n + toNumber(c.members), 0);
  const largestClub = clubs[0];

  return finalizeSection({
    key: 'community',
    title: 'Events, awards and clubs',
    route: '/admin/events',
    routeLabel: 'Open events',
    tiles: [
      tile('Events', formatCount(events.length), { detail: 'events' }),
      tile('Announcements', formatCount(announcements.total), {
        hint: `${formatCount(announcements.active)} active`,
        to: '/admin/announcements',
      }),
      tile('Urgent announcements', formatCount(announcements.urgent)),
      tile('Awards given', formatCount(awardsGiven), { detail: 'awardees' }),
      tile('People awarded', formatCount(awardees.length), { detail: 'awardees' }),
      tile('Award types', formatCount(awards.length), { to: '/admin/awards' }),
      tile('Votes held', formatCount(votes.length), {
        hint: `${formatCount(ballots)} ballots`,
        to: '/admin/awards/voting',
      }),
      tile('Clubs', formatCount(clubs.length), {
        hint: `${formatCount(members)} members`,
        detail: 'clubs',
      }),
      tile('Policies', formatCount(policies.total), {
        hint: `${formatCount(policies.published)} published`,
        to: '/admin/policies',
      }),
    ],
    bests: [
      named.length > 0 &&
        best('Most awarded', named[0].name, `${formatCount(named[0].awards)} awards`, {
          ...studentOnly(named[0]),
        }),
      givenAwards.length > 0 &&
        best(
          'Most given award',
          text(givenAwards[0].title),
          `${formatCount(givenAwards[0].given)} times`,
        ),
      !!largestClub &&
        toNumber(largestClub.members) > 0 &&
        best('Largest club', text(largestClub.name), `${formatCount(largestClub.members)} members`),
      !!busiestVote &&
        toNumber(busiestVote.ballots) > 0 &&
        best(
          'Busiest vote',
          text(busiestVote.title),
          `${formatCount(busiestVote.ballots)} ballots`,
        ),
    ],
    charts: [
      chart('doughnut', 'Events by type', tallyBy(events, kindOf)),
      chart(
        'bar',
        'Events by month',
        inLabelOrder(
          tallyBy(events, (e) =>
            present(e.startDate) ? String(e.startDate).slice(0, 7) : 'No date',
          ),
        ),
        'Events',
      ),
      chart(
        'bar',
        'Awards given',
        givenAwards.map((a) => ({ label: text(a.title), count: a.given })),
        'Times given',
      ),
      chart(
        'bar',
        'Club members',
        clubs.map((c) => ({ label: text(c.name), count: c.members })),
        'Members',
      ),
    ],
    details: {
      events: detailTable(
        'Events',
        [
          { key: 'date', label: 'Date' },
          { key: 'event', label: 'Event' },
          { key: 'type', label: 'Type' },
        ],
        events.slice(0, 1000).map((e) => ({
          date: present(e.startDate) ? String(e.startDate).slice(0, 10) : MISSING,
          event: shown(e.title),
          type: kindOf(e),
          to: '/admin/events',
        })),
      ),
      awardees: detailTable(
        'People awarded',
        [
          { key: 'name', label: 'Name' },
          { key: 'kind', label: 'Kind' },
          { key: 'awards', label: 'Awards', align: 'right' },
        ],
        named.map((a) => ({
          name: a.name,
          kind: sentenceLabel(a.model),
          awards: formatCount(a.awards),
          ...studentOnly(a),
        })),
      ),
      clubs: detailTable(
        'Clubs',
        [
          { key: 'club', label: 'Club' },
          { key: 'category', label: 'Category' },
          { key: 'members', label: 'Members', align: 'right' },
        ],
        clubs.map((c) => ({
          club: shown(c.name),
          category: sentenceLabel(c.category),
          members: formatCount(c.members),
          to: '/admin/clubs',
        })),
      ),
    },
  });
}
