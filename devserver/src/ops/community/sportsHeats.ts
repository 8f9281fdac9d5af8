import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import { type Row, rowsOf } from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';
import { oneOf, required, wholeIn } from './sportsValues.js';
import { operator } from './sportsAccess.js';
import { eventsOf, holdsEvent, meetHolding, withEvent, writeMeet } from './sportsMeetRecord.js';

// An event's heats and the lanes its entries run in.

type Input = Record<string, unknown>;

const HEAT_STATUSES = ['UPCOMING', 'IN_PROGRESS', 'COMPLETED'];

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
  writeMeet(ctx, rec, { events }, 'HEAT', eventId);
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
  writeMeet(ctx, rec, { events }, 'HEAT', String(event.id));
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
  writeMeet(ctx, rec, { events }, 'HEAT', String(event.id));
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
  writeMeet(
    ctx,
    rec,
    { events: withEvent(rec, eventId, (e) => ({ ...e, entries })) },
    'LANES',
    eventId,
  );
  return { id: eventId };
}

export const sportsHeatFields: {
  mutation: RootFields<RequestCtx>;
} = {
  mutation: {
    createSportsHeat: { type: 'SportsHeat', resolve: createHeat },
    updateSportsHeat: { type: 'SportsHeat', resolve: updateHeat },
    deleteSportsHeat: { type: 'SportsHeat', resolve: deleteHeat },
    setSportsEventLanes: { type: 'SportsEvent', resolve: setLanes },
  },
};
