import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { topics } from '../../pubsub.js';
import { requireAuth } from '../platform/guard.js';
import { createMeetSocialPost, optionalLink, removeMeetSocialPost } from './social.js';
import { type Row, rowsOf } from './sportsScoring.js';
import { instant, limited, oneOf, required, wholeIn } from './sportsValues.js';
import { reader, setter, STAFF_ROLES } from './sportsAccess.js';
import { MEETS, ownMeet, schoolHouses, writeMeet } from './sportsMeetRecord.js';
import { meetView } from './sportsMeetView.js';

// The sports meets themselves: their list and pages, their setting up, publishing and removal,
// and the live updates of a meet's page.

type Input = Record<string, unknown>;

const MEET_STATUSES = ['UPCOMING', 'LIVE', 'COMPLETED', 'CANCELLED'];

const DEFAULT_POINTS = [10, 8, 6, 5, 4, 3, 2, 1];

function meetFields(app: App, school: string, input: Input, before: Row | null): RecordData {
  const has = (k: string) => input[k] !== undefined;
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  const startDate = instant(pick('startDate'), 'The start');
  if (!startDate) throw badInput('Choose the day the meet starts.');
  const endDate = instant(pick('endDate'), 'The end');
  if (endDate && endDate < startDate) throw badInput('The meet cannot end before it starts.');
  const out: RecordData = {
    name: required(pick('name'), 120, 'The meet name'),
    description: limited(pick('description'), 2000, 'The description') || null,
    status: oneOf(pick('status'), MEET_STATUSES, 'The status', 'UPCOMING'),
    startDate,
    endDate,
    venue: limited(pick('venue'), 200, 'The venue') || null,
    coverImage: optionalLink(pick('coverImage'), 'The cover photo'),
    programme: typeof pick('programme') === 'string' ? (pick('programme') as string) : null,
    isPublic: pick('isPublic') === true,
    countsTowardHouseCup: pick('countsTowardHouseCup') === true,
  };
  const table = pick('pointsTable') ?? DEFAULT_POINTS;
  if (!Array.isArray(table) || table.length < 1 || table.length > 12)
    throw badInput('The points table has 1 to 12 places.');
  out.pointsTable = table.map((p) => wholeIn(p, 0, 1000, 'Points for a place'));
  if (has('houses')) {
    const known = schoolHouses(app, school).map((h) => String(h.id));
    const ids = Array.isArray(input.houses) ? [...new Set(input.houses.map(String))] : [];
    const unknown = ids.find((h) => !known.includes(h));
    if (unknown) throw badInput('That house is not one of the school’s houses.');
    const athletes = rowsOf(before?.athletes);
    const busy = (Array.isArray(before?.houses) ? before.houses.map(String) : []).find(
      (h) => !ids.includes(h) && athletes.some((a) => a.house === h),
    );
    if (busy) throw badInput('A house with athletes in this meet cannot be taken out.');
    out.houses = ids;
  }
  if (has('invitedSchools')) {
    out.invitedSchools = rowsOf(input.invitedSchools).map((s) => ({
      name: required(s.name, 120, 'The school name'),
      abbreviation: limited(s.abbreviation, 20, 'The abbreviation') || null,
    }));
  }
  return out;
}

/** Every new meet is made here, whoever asks for it. */
export function createSportsMeet(app: App, school: string, input: Input): StoredRecord {
  const fields = meetFields(app, school, input, null);
  const meet = app.writer.create(MEETS, school, {
    houses: [],
    invitedSchools: [],
    ...fields,
    isPublished: false,
    linkedPostId: null,
    athletes: [],
    events: [],
    voteCategories: [],
    nextBib: 1,
  });
  // Every meet is announced by a post of its own, which the community follows.
  const post = createMeetSocialPost(app, school, {
    id: meet.id,
    name: fields.name as string,
    startDate: fields.startDate as string,
    endDate: fields.endDate as string | null,
    location: fields.venue as string | null,
    description: fields.description as string | null,
    coverImage: fields.coverImage as string | null,
  });
  return app.writer.update(meet, { linkedPostId: post.id });
}

function updateMeet(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const rec = ownMeet(ctx, claims.school, args.id);
  const input = (args.input ?? {}) as Input;
  return {
    id: writeMeet(ctx, rec, meetFields(ctx.app, claims.school, input, rec.data as Row), 'MEET').id,
  };
}

const meetsOf = (ctx: RequestCtx, school: string) =>
  ctx.app.records
    .list(MEETS, { school })
    .filter((r) => !r.deleted)
    .sort((a, b) => String(b.data.startDate).localeCompare(String(a.data.startDate)));

export const sportsMeetFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  query: {
    sportsMeets: {
      type: 'SportsMeetSummary',
      resolve: (_a, ctx) =>
        meetsOf(ctx, reader(ctx).school).map((r) => meetView(ctx.app, r, false)),
    },
    sportsMeet: {
      type: 'SportsMeet',
      resolve: (args, ctx) => {
        const claims = reader(ctx);
        const rec = typeof args.id === 'string' ? ctx.app.records.get(MEETS, args.id) : null;
        return rec && !rec.deleted && rec.school === claims.school
          ? meetView(ctx.app, rec, true)
          : null;
      },
    },
    sportsSchoolHouses: {
      type: 'SportsHouse',
      resolve: (_a, ctx) => schoolHouses(ctx.app, reader(ctx).school),
    },
  },
  mutation: {
    createSportsMeet: {
      type: 'SportsMeetChange',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        return { id: createSportsMeet(ctx.app, claims.school, (args.input ?? {}) as Input).id };
      },
    },
    updateSportsMeet: { type: 'SportsMeetChange', resolve: updateMeet },
    publishSportsMeet: {
      type: 'SportsMeetChange',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        const rec = ownMeet(ctx, claims.school, args.id);
        const saved = writeMeet(ctx, rec, { isPublished: args.published === true }, 'MEET');
        return { id: saved.id, isPublished: saved.data.isPublished };
      },
    },
    deleteSportsMeet: {
      type: 'SportsMeetChange',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        const rec = ownMeet(ctx, claims.school, args.id);
        removeMeetSocialPost(ctx.app, claims.school, rec.data.linkedPostId);
        ctx.app.writer.remove(rec);
        return { id: rec.id };
      },
    },
  },
  subscription: {
    sportsMeetUpdated: {
      type: 'SportsMeetUpdate',
      resolve: (args, ctx) => {
        const claims = requireAuth(ctx);
        if (!STAFF_ROLES.includes(claims.role as (typeof STAFF_ROLES)[number]))
          throw forbidden('Your role cannot do this.');
        return topics.sportsMeetUpdated(ownMeet(ctx, claims.school, args.meetId).id);
      },
    },
  },
};
