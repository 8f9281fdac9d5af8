import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { Json } from '../../records.js';
import { type Row, rowsOf, statusAfterResults } from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';
import { instant, limited, oneOf, required, wholeIn } from './sportsValues.js';
import { operator, setter } from './sportsAccess.js';
import {
  eventsOf,
  holdsEvent,
  meetHolding,
  ownMeet,
  withEvent,
  writeMeet,
} from './sportsMeetRecord.js';

// A sports meet's events and their results.

type Input = Record<string, unknown>;

const EVENT_STATUSES = ['UPCOMING', 'IN_PROGRESS', 'COMPLETED', 'CANCELLED'];

const CATEGORIES = ['TRACK', 'FIELD', 'NOVELTY', 'INDOOR', 'GRAND'];

const EVENT_GENDERS = ['MALE', 'FEMALE', 'MIXED', 'OPEN'];

const UNITS = ['TIME', 'DISTANCE', 'POINTS'];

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
  writeMeet(ctx, rec, { events: [...events, event] as Json }, 'EVENT', String(event.id));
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
  writeMeet(ctx, rec, { events }, 'EVENT', id);
  return { id };
}

function deleteEvent(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const rec = meetHolding(ctx, claims.school, args.id, holdsEvent(args.id));
  const id = trimmedText(args.id);
  writeMeet(ctx, rec, { events: eventsOf(rec).filter((e) => e.id !== id) as Json }, 'EVENT', id);
  return { id };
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
  writeMeet(ctx, rec, { events }, 'RESULTS', eventId);
  return { id: eventId, status };
}

export const sportsEventFields: {
  mutation: RootFields<RequestCtx>;
} = {
  mutation: {
    createSportsEvent: { type: 'SportsEvent', resolve: createEvent },
    updateSportsEvent: { type: 'SportsEvent', resolve: updateEvent },
    deleteSportsEvent: { type: 'SportsEvent', resolve: deleteEvent },
    saveSportsEventResults: { type: 'SportsEvent', resolve: saveResults },
  },
};
