import type { App, RequestCtx } from '../../appTypes.js';
import { notFound } from '../../graphql/errors.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { topics } from '../../pubsub.js';
import { housesOf } from './schoolHouses.js';
import { serverNow } from '../platform/serverClock.js';
import { type Row, rowsOf } from './sportsScoring.js';
import { trimmedText } from '../platform/input.js';

// Interhouse sports meets. Everything lives on the server only (the clients never pull it): one
// record per meet holds its houses, athletes, events (with heats, entries and results) and house
// awards; the school's officials are one list per school. This module finds a meet and writes
// it, telling the meet's watchers what changed.

export const MEETS = 'sports_meets';

export function schoolHouses(app: App, school: string): Row[] {
  const rec = app.records.get('schools', school);
  if (!rec || rec.deleted) return [];
  return housesOf(rec).map((h) => ({
    __typename: 'SportsHouse',
    id: h.id,
    name: trimmedText(h.name),
    color: trimmedText(h.color) || '#64748b',
    motto: trimmedText(h.motto) || null,
  }));
}

export function meetHouses(app: App, meet: StoredRecord): Row[] {
  const chosen = Array.isArray(meet.data.houses) ? meet.data.houses.map(String) : [];
  return schoolHouses(app, meet.school ?? '').filter((h) => chosen.includes(String(h.id)));
}

export function ownMeet(ctx: RequestCtx, school: string, id: unknown): StoredRecord {
  const rec = typeof id === 'string' && id ? ctx.app.records.get(MEETS, id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound('Sports meet not found.');
  return rec;
}

/** The meet holding a part (event, athlete, heat, entry or award) with the given id. */
export function meetHolding(
  ctx: RequestCtx,
  school: string,
  id: unknown,
  find: (m: Row) => boolean,
) {
  const key = trimmedText(id);
  const rec = key
    ? ctx.app.records.list(MEETS, { school }).find((m) => !m.deleted && find(m.data as Row))
    : undefined;
  if (!rec) throw notFound('Not found in any sports meet.');
  return rec;
}

export const eventsOf = (rec: StoredRecord) => rowsOf(rec.data.events);

export const holdsEvent = (id: unknown) => (m: Row) =>
  rowsOf(m.events).some((e) => e.id === trimmedText(id));

/** The meet with `patch` written, and its page's watchers told what kind of part changed. */
export function writeMeet(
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

export function withEvent(rec: StoredRecord, eventId: string, change: (e: Row) => Row): Json {
  return eventsOf(rec).map((e) => (e.id === eventId ? change(e) : e)) as Json;
}
