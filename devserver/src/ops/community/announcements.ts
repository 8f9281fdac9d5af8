import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { readerCtx, refusalOf, type WriteRule } from '../../rules/writeRule.js';
import { createRecord, deleteRecord, updateRecord } from '../platform/recordWrites.js';
import { writtenFields } from '../../rules/fieldChanges.js';
import { serverRef } from '../../rules/references.js';
import { trimmedText } from '../platform/input.js';

// School announcements. One that asks parents to confirm it becomes an item of the parents'
// read signals (kind ANNOUNCEMENT) by being stored with `requiresAcknowledgement`; the
// acknowledgement options and the event it announces live on this copy only, so an edit that
// does not send them keeps them.

type Input = Record<string, unknown>;

const STORE = 'announcements';
const PRIORITIES = ['LOW', 'MEDIUM', 'HIGH', 'URGENT'];
const MAX_TITLE = 200;
const MAX_MESSAGE = 10000;
const MAX_REMINDERS = 4;
const REMINDER_MAX_DAY = 30;

/** What every announcement the server makes carries when its writer gave none. */
export const ANNOUNCEMENT_DEFAULTS = { priority: 'MEDIUM', isActive: true } as const;

function day(v: unknown, what: string): string | null {
  const value = trimmedText(v);
  if (!value) return null;
  if (Number.isNaN(Date.parse(value))) throw badInput(`${what} is not a date.`);
  return value.slice(0, 10);
}

function reminderDays(v: unknown): number[] {
  if (!Array.isArray(v)) throw badInput('The reminder days are a list of days.');
  const days = [...new Set(v)];
  if (
    days.some((d) => !Number.isInteger(d) || (d as number) < 1 || (d as number) > REMINDER_MAX_DAY)
  )
    throw badInput(`A reminder is a whole number of days from 1 to ${REMINDER_MAX_DAY}.`);
  if (days.length > MAX_REMINDERS) throw badInput(`At most ${MAX_REMINDERS} reminders.`);
  return days as number[];
}

function messageFields(input: Input, before: RecordData | null): RecordData {
  const has = (k: string) => input[k] !== undefined;
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  const title = trimmedText(pick('title'));
  if (title.length > MAX_TITLE) throw badInput(`A title can be at most ${MAX_TITLE} characters.`);
  const message = trimmedText(pick('message'));
  if (!message) throw badInput('Enter the announcement message.');
  if (message.length > MAX_MESSAGE)
    throw badInput(`A message can be at most ${MAX_MESSAGE} characters.`);
  const priority = trimmedText(pick('priority')) || ANNOUNCEMENT_DEFAULTS.priority;
  if (!PRIORITIES.includes(priority))
    throw badInput(`The priority must be one of ${PRIORITIES.join(', ')}.`);
  const active = pick('isActive');
  return {
    title,
    message,
    priority,
    expiresAt: day(pick('expiresAt'), 'The end date'),
    isActive: active !== false && active !== 0,
  };
}

/** Only the options sent; one left out keeps its stored value. */
function acknowledgementFields(input: Input): RecordData {
  const out: RecordData = {};
  if (input.requiresAcknowledgement !== undefined)
    out.requiresAcknowledgement = input.requiresAcknowledgement === true;
  if (input.acknowledgeBy !== undefined)
    out.acknowledgeBy = day(input.acknowledgeBy, 'The confirm-by date');
  if (input.reminderDays !== undefined && input.reminderDays !== null)
    out.reminderDays = reminderDays(input.reminderDays);
  return out;
}

function eventLink(ctx: RequestCtx, school: string, input: Input): RecordData {
  if (input.event === undefined) return {};
  const id = idOf(input.event);
  return { event: id ? ownRecord(ctx, school, 'events', id, 'Event').id : null };
}

const MESSAGE_FIELDS = ['title', 'message', 'priority', 'expiresAt', 'isActive'];

/**
 * An announcement as its form makes it: its message, its confirmation options and the event of
 * the school it announces. A write that sends none of the message's fields leaves them be.
 */
export const announcementWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const changed = writtenFields(attempt);
  const ctx = readerCtx(attempt.app);
  return refusalOf(() => {
    if (MESSAGE_FIELDS.some((k) => k in changed)) messageFields(changed, attempt.before);
    acknowledgementFields(changed);
    if (serverRef(changed.event)) eventLink(ctx, attempt.claims.school, changed);
  });
};

function createAnnouncement(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const fields = {
    requiresAcknowledgement: false,
    acknowledgeBy: null,
    reminderDays: [],
    event: null,
    ...messageFields(input, null),
    ...acknowledgementFields(input),
    ...eventLink(ctx, claims.school, input),
    createdBy: { id: claims.school, model: 'School' },
  };
  return createRecord(ctx, claims, STORE, announcementWriteRule, fields).data;
}

function updateAnnouncement(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = ownRecord(ctx, claims.school, STORE, input.id, 'Announcement');
  const changes = {
    ...messageFields(input, rec.data),
    ...acknowledgementFields(input),
    ...eventLink(ctx, claims.school, input),
  };
  return updateRecord(ctx, claims, announcementWriteRule, rec, changes).data;
}

function deleteAnnouncement(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  return deleteRecord(ctx, claims, STORE, announcementWriteRule, args.id, 'Announcement');
}

export const announcementFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createAnnouncement: { type: 'Announcement', resolve: createAnnouncement },
    updateAnnouncement: { type: 'Announcement', resolve: updateAnnouncement },
    deleteAnnouncement: { type: 'DeleteResult', resolve: deleteAnnouncement },
  },
};
