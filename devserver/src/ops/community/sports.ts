import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { topics } from '../../pubsub.js';
import { sectionLabel } from '../timetables/classTimetables.js';
import { housesOf } from './engagement.js';
import { requireAuth, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { createMeetSocialPost, optionalLink, removeMeetSocialPost } from './social.js';
import { dutyPermissionsToday } from '../staff/staffDuties.js';
import { holdsPermission } from '../staff/staffPermission.js';
import {
  athleteView,
  eventView,
  rowsOf,
  standingsOf,
  statusAfterResults,
  type Row,
} from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';

// Interhouse sports meets. Everything lives on the server only (the clients never pull it): one
// record per meet holds its houses, athletes, events (with heats, entries and results) and house
// awards; the school's officials are one list per school. Setting a meet up is the
// administrator's; running it (events, athletes, entries, heats, results) is also open to
// officials and to staff holding MANAGE_SPORTS, on their record or through a duty of the day.

type Input = Record<string, unknown>;

export const MEETS = 'sports_meets';
const OFFICIALS = 'sports_officials';
const MANAGE_SPORTS = ['MANAGE_SPORTS'];
const STAFF_ROLES = ['admin', 'teacher', 'non-teaching-staff'] as const;

const MEET_STATUSES = ['UPCOMING', 'LIVE', 'COMPLETED', 'CANCELLED'];
const EVENT_STATUSES = ['UPCOMING', 'IN_PROGRESS', 'COMPLETED', 'CANCELLED'];
const HEAT_STATUSES = ['UPCOMING', 'IN_PROGRESS', 'COMPLETED'];
const CATEGORIES = ['TRACK', 'FIELD', 'NOVELTY', 'INDOOR', 'GRAND'];
const EVENT_GENDERS = ['MALE', 'FEMALE', 'MIXED', 'OPEN'];
const GENDERS = ['MALE', 'FEMALE'];
const UNITS = ['TIME', 'DISTANCE', 'POINTS'];
const VOTERS = ['SIGNED_IN', 'ANYONE'];
const DEFAULT_POINTS = [10, 8, 6, 5, 4, 3, 2, 1];

function limited(v: unknown, max: number, what: string): string {
  const t = trimmedText(v);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return t;
}

function required(v: unknown, max: number, what: string): string {
  const t = limited(v, max, what);
  if (!t) throw badInput(`Enter ${what.toLowerCase()}.`);
  return t;
}

function oneOf(v: unknown, allowed: string[], what: string, fallback?: string): string {
  const t = trimmedText(v).toUpperCase() || fallback || '';
  if (!allowed.includes(t)) throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return t;
}

function instant(v: unknown, what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  const ms = typeof v === 'string' ? Date.parse(v) : NaN;
  if (!Number.isFinite(ms)) throw badInput(`${what} is not a date.`);
  return new Date(ms).toISOString();
}

function wholeIn(v: unknown, min: number, max: number, what: string): number {
  if (typeof v !== 'number' || !Number.isInteger(v) || v < min || v > max)
    throw badInput(`${what} must be a whole number from ${min} to ${max}.`);
  return v;
}

// ---- rights -----------------------------------------------------------------------------------

function officialIds(app: App, school: string): string[] {
  const rec = app.records.get(OFFICIALS, `${school}-sports-officials`);
  return rec && !rec.deleted && Array.isArray(rec.data.staff) ? rec.data.staff.map(String) : [];
}

function accessOf(ctx: RequestCtx, claims: TokenClaims) {
  const canSetup = claims.role === 'admin';
  const canOperate =
    canSetup ||
    officialIds(ctx.app, claims.school).includes(claims.sub) ||
    holdsPermission(ctx, claims, MANAGE_SPORTS);
  return { __typename: 'SportsAccess', canSetup, canOperate };
}

const reader = (ctx: RequestCtx) => requireRole(ctx, ...STAFF_ROLES);

function operator(ctx: RequestCtx): TokenClaims {
  const claims = reader(ctx);
  if (!accessOf(ctx, claims).canOperate)
    throw forbidden('Only the admin or a sports official can do this.');
  return claims;
}

const setter = (ctx: RequestCtx) => requireRole(ctx, 'admin');

// ---- reading ----------------------------------------------------------------------------------

function schoolHouses(app: App, school: string): Row[] {
  const rec = app.records.get('schools', school);
  if (!rec || rec.deleted) return [];
  return housesOf(rec).map((h) => ({
    __typename: 'SchoolHouse',
    id: h.id,
    name: trimmedText(h.name),
    color: trimmedText(h.color) || '#64748b',
    motto: trimmedText(h.motto) || null,
  }));
}

function meetHouses(app: App, meet: StoredRecord): Row[] {
  const chosen = Array.isArray(meet.data.houses) ? meet.data.houses.map(String) : [];
  return schoolHouses(app, meet.school ?? '').filter((h) => chosen.includes(String(h.id)));
}

function meetView(app: App, rec: StoredRecord, full: boolean) {
  const houses = meetHouses(app, rec);
  const byId = new Map(houses.map((h) => [String(h.id), h]));
  const meet = rec.data as Row;
  const events = rowsOf(meet.events)
    .sort((a, b) => Number(a.order) - Number(b.order))
    .map((e) => eventView(meet, e, byId));
  const list = {
    __typename: 'SportsMeet',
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

function ownMeet(ctx: RequestCtx, school: string, id: unknown): StoredRecord {
  const rec = typeof id === 'string' && id ? ctx.app.records.get(MEETS, id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound('Sports meet not found.');
  return rec;
}

/** The meet holding a part (event, athlete, heat, entry or award) with the given id. */
function meetHolding(ctx: RequestCtx, school: string, id: unknown, find: (m: Row) => boolean) {
  const key = trimmedText(id);
  const rec = key
    ? ctx.app.records.list(MEETS, { school }).find((m) => !m.deleted && find(m.data as Row))
    : undefined;
  if (!rec) throw notFound('Not found in any sports meet.');
  return rec;
}

const eventsOf = (rec: StoredRecord) => rowsOf(rec.data.events);
const holdsEvent = (id: unknown) => (m: Row) =>
  rowsOf(m.events).some((e) => e.id === trimmedText(id));

// ---- writing ----------------------------------------------------------------------------------

function changed(
  ctx: RequestCtx,
  rec: StoredRecord,
  patch: RecordData,
  kind: string,
  eventId?: string,
) {
  const saved = ctx.app.writer.update(rec, patch);
  ctx.app.pubsub.publish(topics.sportsMeetUpdated(rec.id), {
    __typename: 'SportsMeetUpdate',
    meetId: rec.id,
    kind,
    eventId: eventId ?? null,
    at: serverNow(ctx.app).toISOString(),
  });
  return saved;
}

function withEvent(rec: StoredRecord, eventId: string, change: (e: Row) => Row): Json {
  return eventsOf(rec).map((e) => (e.id === eventId ? change(e) : e)) as Json;
}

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
    id: changed(ctx, rec, meetFields(ctx.app, claims.school, input, rec.data as Row), 'MEET').id,
  };
}

function eventFields(input: Input, before: Row | null): Row {
  const has = (k: string) => input[k] !== undefined;
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  const max = pick('maxParticipantsPerHouse');
  return {
    name: required(pick('name'), 120, 'The event name'),
    category: oneOf(pick('category'), CATEGORIES, 'The kind', 'TRACK'),
    gender: oneOf(pick('gender'), EVENT_GENDERS, 'Who the event is for', 'MALE'),
    division: limited(pick('division'), 60, 'The division') || null,
    resultUnit: oneOf(pick('resultUnit'), UNITS, 'The unit', 'TIME'),
    status: oneOf(pick('status'), EVENT_STATUSES, 'The status', 'UPCOMING'),
    scheduledTime: instant(pick('scheduledTime'), 'The time'),
    maxParticipantsPerHouse:
      max === null || max === undefined || max === 0
        ? 3
        : wholeIn(max, 1, 50, 'Athletes per house'),
    description: limited(pick('description'), 1000, 'The notes') || null,
  };
}

function createEvent(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const events = eventsOf(rec);
  const event: Row = {
    id: newId(),
    ...eventFields((args.input ?? {}) as Input, null),
    order: events.reduce((n, e) => Math.max(n, Number(e.order) || 0), 0) + 1,
    heats: [],
    entries: [],
    results: [],
  };
  changed(ctx, rec, { events: [...events, event] as Json }, 'EVENT', String(event.id));
  return { id: event.id };
}

function updateEvent(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = meetHolding(ctx, claims.school, args.id, holdsEvent(args.id));
  const id = trimmedText(args.id);
  const events = withEvent(rec, id, (e) => ({
    ...e,
    ...eventFields((args.input ?? {}) as Input, e),
  }));
  changed(ctx, rec, { events }, 'EVENT', id);
  return { id };
}

function deleteEvent(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const rec = meetHolding(ctx, claims.school, args.id, holdsEvent(args.id));
  const id = trimmedText(args.id);
  changed(ctx, rec, { events: eventsOf(rec).filter((e) => e.id !== id) as Json }, 'EVENT', id);
  return { id };
}

function searchStudents(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const search = trimmedText(args.search).toLowerCase();
  if (search.length < 2) return [];
  const houses = schoolHouses(ctx.app, claims.school);
  const added = new Set(
    rowsOf(rec.data.athletes)
      .map((a) => trimmedText(a.studentId))
      .filter(Boolean),
  );
  return ctx.app.records
    .list('students', { school: claims.school })
    .filter((s) => !s.deleted && ['', 'ACTIVE'].includes(trimmedText(s.data.status).toUpperCase()))
    .filter((s) =>
      [
        s.data.firstName,
        s.data.lastName,
        s.data.studentId,
        `${trimmedText(s.data.firstName)} ${trimmedText(s.data.lastName)}`,
      ]
        .map((v) => trimmedText(v).toLowerCase())
        .some((v) => v.includes(search)),
    )
    .slice(0, 20)
    .map((s) => {
      const gender = trimmedText(s.data.gender ?? s.data.sex).toUpperCase();
      const house = trimmedText(s.data.house).toLowerCase();
      return {
        __typename: 'SportsStudentOption',
        id: s.id,
        studentId: trimmedText(s.data.studentId),
        firstName: trimmedText(s.data.firstName),
        lastName: trimmedText(s.data.lastName),
        gender: GENDERS.includes(gender) ? gender : null,
        classLabel: sectionLabel(ctx.app, trimmedText(s.data.class)) || null,
        alreadyAdded: added.has(s.id),
        house: (house && houses.find((h) => trimmedText(h.name).toLowerCase() === house)) || null,
      };
    });
}

function addAthlete(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const input = (args.input ?? {}) as Input;
  const athletes = rowsOf(rec.data.athletes);
  const meetHouseIds = meetHouses(ctx.app, rec).map((h) => String(h.id));
  const houseId = trimmedText(input.houseId) || null;
  if (houseId && !meetHouseIds.includes(houseId)) throw badInput('That house is not in this meet.');
  let athlete: Row;
  const studentKey = trimmedText(input.studentId);
  if (studentKey) {
    const student = ctx.app.records.get('students', studentKey);
    if (!student || student.deleted || student.school !== claims.school)
      throw notFound('Student not found.');
    if (athletes.some((a) => a.studentId === student.id))
      throw badInput('This student is already an athlete in this meet.');
    if (!houseId) throw badInput('Choose the house this student competes for.');
    const gender = trimmedText(
      input.gender ?? student.data.gender ?? student.data.sex,
    ).toUpperCase();
    if (!GENDERS.includes(gender)) throw badInput("Choose this student's gender.");
    athlete = {
      studentId: student.id,
      firstName: trimmedText(student.data.firstName),
      lastName: trimmedText(student.data.lastName),
      gender,
      guestSchool: null,
    };
  } else {
    const guestSchool = limited(input.guestSchool, 120, 'The invited school') || null;
    if (!houseId && !guestSchool) throw badInput('Say which school a guest comes from.');
    athlete = {
      studentId: null,
      firstName: required(input.firstName, 60, 'The first name'),
      lastName: required(input.lastName, 60, 'The last name'),
      gender: oneOf(input.gender, GENDERS, 'The gender'),
      guestSchool: houseId ? null : guestSchool,
    };
  }
  const bib = Number(rec.data.nextBib) || athletes.length + 1;
  const saved = { id: newId(), ...athlete, house: houseId, bibNumber: bib };
  changed(ctx, rec, { athletes: [...athletes, saved] as Json, nextBib: bib + 1 }, 'ATHLETE');
  return { id: saved.id, name: `${athlete.firstName} ${athlete.lastName}` };
}

function removeAthlete(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, (m) =>
    rowsOf(m.athletes).some((a) => a.id === id),
  );
  const events = eventsOf(rec).map((e) => {
    const gone = new Set(
      rowsOf(e.entries)
        .filter((x) => x.athleteId === id)
        .map((x) => x.id),
    );
    return {
      ...e,
      entries: rowsOf(e.entries).filter((x) => !gone.has(x.id)),
      results: rowsOf(e.results).filter((r) => !gone.has(r.entryId)),
    };
  });
  const athletes = rowsOf(rec.data.athletes).filter((a) => a.id !== id);
  changed(ctx, rec, { athletes: athletes as Json, events: events as Json }, 'ATHLETE');
  return { id };
}

function addEntry(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const eventId = trimmedText(args.eventId);
  const rec = meetHolding(ctx, claims.school, eventId, holdsEvent(eventId));
  const event = eventsOf(rec).find((e) => e.id === eventId)!;
  const athletes = rowsOf(rec.data.athletes);
  const athlete = athletes.find((a) => a.id === trimmedText(args.athleteId));
  if (!athlete) throw notFound('Athlete not found in this meet.');
  const entries = rowsOf(event.entries);
  if (entries.some((e) => e.athleteId === athlete.id))
    throw badInput('This athlete is already entered in the event.');
  if ((event.gender === 'MALE' || event.gender === 'FEMALE') && athlete.gender !== event.gender)
    throw badInput('This event is not for this athlete.');
  if (athlete.house) {
    const houseOf = new Map(athletes.map((a) => [a.id, a.house]));
    const already = entries.filter((e) => houseOf.get(e.athleteId) === athlete.house).length;
    if (already >= Number(event.maxParticipantsPerHouse))
      throw badInput('This house already has as many athletes as the event allows.');
  }
  const entry = { id: newId(), athleteId: athlete.id, heatId: null, lane: null };
  const events = withEvent(rec, eventId, (e) => ({ ...e, entries: [...entries, entry] }));
  changed(ctx, rec, { events }, 'ENTRY', eventId);
  return { id: entry.id };
}

const holdsEntry = (id: string) => (m: Row) =>
  rowsOf(m.events).some((e) => rowsOf(e.entries).some((x) => x.id === id));

function removeEntry(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsEntry(id));
  const event = eventsOf(rec).find((e) => rowsOf(e.entries).some((x) => x.id === id))!;
  const events = withEvent(rec, String(event.id), (e) => ({
    ...e,
    entries: rowsOf(e.entries).filter((x) => x.id !== id),
    results: rowsOf(e.results).filter((r) => r.entryId !== id),
  }));
  changed(ctx, rec, { events }, 'ENTRY', String(event.id));
  return { id };
}

const holdsHeat = (id: string) => (m: Row) =>
  rowsOf(m.events).some((e) => rowsOf(e.heats).some((h) => h.id === id));

function createHeat(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const eventId = trimmedText(args.eventId);
  const rec = meetHolding(ctx, claims.school, eventId, holdsEvent(eventId));
  const input = (args.input ?? {}) as Input;
  const heat = {
    id: newId(),
    name: required(input.name, 60, 'The heat name'),
    status: oneOf(input.status, HEAT_STATUSES, 'The heat status', 'UPCOMING'),
    order: 0,
  };
  const events = withEvent(rec, eventId, (e) => {
    const heats = rowsOf(e.heats);
    heat.order = heats.reduce((n, h) => Math.max(n, Number(h.order) || 0), 0) + 1;
    return { ...e, heats: [...heats, heat] };
  });
  changed(ctx, rec, { events }, 'HEAT', eventId);
  return { id: heat.id };
}

function updateHeat(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsHeat(id));
  const input = (args.input ?? {}) as Input;
  const event = eventsOf(rec).find((e) => rowsOf(e.heats).some((h) => h.id === id))!;
  const events = withEvent(rec, String(event.id), (e) => ({
    ...e,
    heats: rowsOf(e.heats).map((h) =>
      h.id !== id
        ? h
        : {
            ...h,
            name: input.name === undefined ? h.name : required(input.name, 60, 'The heat name'),
            status:
              input.status === undefined
                ? h.status
                : oneOf(input.status, HEAT_STATUSES, 'The heat status'),
          },
    ),
  }));
  changed(ctx, rec, { events }, 'HEAT', String(event.id));
  return { id };
}

function deleteHeat(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsHeat(id));
  const event = eventsOf(rec).find((e) => rowsOf(e.heats).some((h) => h.id === id))!;
  const events = withEvent(rec, String(event.id), (e) => ({
    ...e,
    heats: rowsOf(e.heats).filter((h) => h.id !== id),
    entries: rowsOf(e.entries).map((x) =>
      x.heatId === id ? { ...x, heatId: null, lane: null } : x,
    ),
  }));
  changed(ctx, rec, { events }, 'HEAT', String(event.id));
  return { id };
}

function setLanes(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const eventId = trimmedText(args.eventId);
  const rec = meetHolding(ctx, claims.school, eventId, holdsEvent(eventId));
  const event = eventsOf(rec).find((e) => e.id === eventId)!;
  const heats = new Set(rowsOf(event.heats).map((h) => h.id));
  const given = new Map(rowsOf(args.entries).map((x) => [trimmedText(x.entryId), x]));
  const taken = new Set<string>();
  const entries = rowsOf(event.entries).map((x) => {
    const change = given.get(String(x.id));
    if (!change) return x;
    const heatId = trimmedText(change.heatId) || null;
    if (heatId && !heats.has(heatId)) throw badInput('That heat is not in this event.');
    const lane =
      change.lane === null || change.lane === undefined
        ? null
        : wholeIn(change.lane, 1, 99, 'A lane');
    return { ...x, heatId, lane };
  });
  for (const x of entries) {
    if (x.lane === null || x.lane === undefined) continue;
    const key = `${x.heatId ?? ''}:${x.lane}`;
    if (taken.has(key)) throw badInput('Two athletes are in the same lane of the same heat.');
    taken.add(key);
  }
  if ([...given.keys()].some((k) => !entries.some((x) => x.id === k)))
    throw badInput('That entry is not in this event.');
  changed(
    ctx,
    rec,
    { events: withEvent(rec, eventId, (e) => ({ ...e, entries })) },
    'LANES',
    eventId,
  );
  return { id: eventId };
}

function saveResults(args: Input, ctx: RequestCtx) {
  const claims = operator(ctx);
  const eventId = trimmedText(args.eventId);
  const rec = meetHolding(ctx, claims.school, eventId, holdsEvent(eventId));
  const event = eventsOf(rec).find((e) => e.id === eventId)!;
  const entries = rowsOf(event.entries);
  const before = new Map(rowsOf(event.results).map((r) => [r.entryId, r]));
  const seen = new Set<string>();
  const results = rowsOf(args.results).map((r) => {
    const entryId = trimmedText(r.entryId);
    if (!entries.some((x) => x.id === entryId)) throw badInput('That entry is not in this event.');
    if (seen.has(entryId)) throw badInput('An athlete can have only one result in an event.');
    seen.add(entryId);
    const value = r.value === null || r.value === undefined ? null : r.value;
    if (value !== null && (typeof value !== 'number' || !Number.isFinite(value) || value < 0))
      throw badInput('A result value must be a number of 0 or more.');
    return {
      id: before.get(entryId)?.id ?? newId(),
      entryId,
      position: wholeIn(r.position, 1, 999, 'A position'),
      value,
    };
  });
  const status = statusAfterResults(String(event.status), entries.length, results.length);
  const events = withEvent(rec, eventId, (e) => ({ ...e, results, status }));
  changed(ctx, rec, { events }, 'RESULTS', eventId);
  return { id: eventId, status };
}

const holdsAward = (id: string) => (m: Row) => rowsOf(m.voteCategories).some((c) => c.id === id);

function awardFields(input: Input, before: Row | null): Row {
  const pick = (k: string) => (input[k] !== undefined ? input[k] : before?.[k]);
  return {
    name: required(pick('name'), 80, 'The award name'),
    description: limited(pick('description'), 300, 'The description') || null,
    whoCanVote: oneOf(pick('whoCanVote'), VOTERS, 'Who can vote', 'SIGNED_IN'),
    isOpen: pick('isOpen') !== false,
  };
}

function createAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const rec = ownMeet(ctx, claims.school, args.meetId);
  const award = { id: newId(), ...awardFields((args.input ?? {}) as Input, null), votes: {} };
  changed(
    ctx,
    rec,
    { voteCategories: [...rowsOf(rec.data.voteCategories), award] as Json },
    'AWARD',
  );
  return { id: award.id };
}

function updateAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsAward(id));
  const list = rowsOf(rec.data.voteCategories).map((c) =>
    c.id === id ? { ...c, ...awardFields((args.input ?? {}) as Input, c) } : c,
  );
  changed(ctx, rec, { voteCategories: list as Json }, 'AWARD');
  return { id };
}

function deleteAward(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const id = trimmedText(args.id);
  const rec = meetHolding(ctx, claims.school, id, holdsAward(id));
  const list = rowsOf(rec.data.voteCategories).filter((c) => c.id !== id);
  changed(ctx, rec, { voteCategories: list as Json }, 'AWARD');
  return { id };
}

// ---- officials --------------------------------------------------------------------------------

function officialRow(app: App, school: string, staff: StoredRecord, officials: string[]) {
  const duty = dutyPermissionsToday(app, { school, sub: staff.id } as TokenClaims);
  return {
    __typename: 'SportsOfficial',
    id: staff.id,
    firstName: trimmedText(staff.data.firstName),
    lastName: trimmedText(staff.data.lastName),
    staffType: staff.store === 'teachers' ? 'Teacher' : 'NonTeachingStaff',
    isOfficial: officials.includes(staff.id),
    onDuty: duty.includes('MANAGE_SPORTS'),
  };
}

function staffOf(app: App, school: string): StoredRecord[] {
  return ['teachers', 'non_teaching_staff'].flatMap((store) =>
    app.records.list(store, { school }).filter((r) => !r.deleted),
  );
}

function setOfficial(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const staff = staffOf(ctx.app, claims.school).find((s) => s.id === trimmedText(args.staffId));
  if (!staff) throw notFound('No staff member with that id.');
  const before = officialIds(ctx.app, claims.school).filter((id) => id !== staff.id);
  const list = args.enabled === true ? [...before, staff.id] : before;
  const key = `${claims.school}-sports-officials`;
  const rec = ctx.app.records.get(OFFICIALS, key);
  if (rec) ctx.app.writer.update(rec, { staff: list });
  else ctx.app.writer.create(OFFICIALS, claims.school, { staff: list }, key);
  return officialRow(ctx.app, claims.school, staff, list);
}

// ---- the root fields --------------------------------------------------------------------------

const meetsOf = (ctx: RequestCtx, school: string) =>
  ctx.app.records
    .list(MEETS, { school })
    .filter((r) => !r.deleted)
    .sort((a, b) => String(b.data.startDate).localeCompare(String(a.data.startDate)));

export const sportsFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
  subscription: RootFields<RequestCtx>;
} = {
  query: {
    mySportsAccess: { type: 'SportsAccess', resolve: (_a, ctx) => accessOf(ctx, reader(ctx)) },
    sportsMeets: {
      type: 'SportsMeet',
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
      type: 'SchoolHouse',
      resolve: (_a, ctx) => schoolHouses(ctx.app, reader(ctx).school),
    },
    sportsStudentOptions: { type: 'SportsStudentOption', resolve: searchStudents },
    sportsOfficials: {
      type: 'SportsOfficial',
      resolve: (_a, ctx) => {
        const claims = setter(ctx);
        const officials = officialIds(ctx.app, claims.school);
        return staffOf(ctx.app, claims.school).map((s) =>
          officialRow(ctx.app, claims.school, s, officials),
        );
      },
    },
  },
  mutation: {
    createSportsMeet: {
      type: 'SportsMeet',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        return { id: createSportsMeet(ctx.app, claims.school, (args.input ?? {}) as Input).id };
      },
    },
    updateSportsMeet: { type: 'SportsMeet', resolve: updateMeet },
    publishSportsMeet: {
      type: 'SportsMeet',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        const rec = ownMeet(ctx, claims.school, args.id);
        const saved = changed(ctx, rec, { isPublished: args.published === true }, 'MEET');
        return { id: saved.id, isPublished: saved.data.isPublished };
      },
    },
    deleteSportsMeet: {
      type: 'SportsMeet',
      resolve: (args, ctx) => {
        const claims = setter(ctx);
        const rec = ownMeet(ctx, claims.school, args.id);
        removeMeetSocialPost(ctx.app, claims.school, rec.data.linkedPostId);
        ctx.app.writer.remove(rec);
        return { id: rec.id };
      },
    },
    createSportsEvent: { type: 'SportsEvent', resolve: createEvent },
    updateSportsEvent: { type: 'SportsEvent', resolve: updateEvent },
    deleteSportsEvent: { type: 'SportsEvent', resolve: deleteEvent },
    addSportsAthlete: { type: 'SportsAthlete', resolve: addAthlete },
    removeSportsAthlete: { type: 'SportsAthlete', resolve: removeAthlete },
    addSportsEntry: { type: 'SportsEntry', resolve: addEntry },
    removeSportsEntry: { type: 'SportsEntry', resolve: removeEntry },
    createSportsHeat: { type: 'SportsHeat', resolve: createHeat },
    updateSportsHeat: { type: 'SportsHeat', resolve: updateHeat },
    deleteSportsHeat: { type: 'SportsHeat', resolve: deleteHeat },
    setSportsEventLanes: { type: 'SportsEvent', resolve: setLanes },
    saveSportsEventResults: { type: 'SportsEvent', resolve: saveResults },
    createSportsVoteCategory: { type: 'SportsVoteCategory', resolve: createAward },
    updateSportsVoteCategory: { type: 'SportsVoteCategory', resolve: updateAward },
    deleteSportsVoteCategory: { type: 'SportsVoteCategory', resolve: deleteAward },
    setSportsOfficial: { type: 'SportsOfficial', resolve: setOfficial },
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
