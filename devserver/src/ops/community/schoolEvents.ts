import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import {
  afterWrite,
  enforce,
  refuseInput,
  type WriteRule,
  refusalOf,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changedAmong } from '../../rules/fieldChanges.js';
import { trimmedText } from '../platform/input.js';

// The school calendar: events the administrators keep by hand, and club activities. Entries
// owned by an exam or an exam paper are that record's to change, so they are refused here.

type Input = Record<string, unknown>;

export const EVENTS = 'events';
const CATEGORIES = ['ACADEMIC', 'EXTRACURRICULAR', 'ADMINISTRATIVE', 'ASSESSMENT', 'OTHER'];
const TYPES = ['HOLIDAY', 'EXAM', 'BREAK', 'MEETING', 'ACTIVITY', 'OTHER'];
const IMPORTANCE = ['LOW', 'NORMAL', 'HIGH', 'CRITICAL'];
const AUDIENCES = ['STUDENT', 'TEACHER', 'ADMIN'];
const EXAM_OWNERS = ['Exam', 'ExamType'];
const MAX_TITLE = 200;
const MAX_TEXT = 5000;

function instant(v: unknown, what: string): string | null {
  const value = trimmedText(v);
  if (!value) return null;
  const ms = Date.parse(value);
  if (Number.isNaN(ms)) throw badInput(`The ${what} is not a date.`);
  return new Date(ms).toISOString();
}

function oneOf(v: unknown, allowed: string[], fallback: string, what: string): string {
  const value = trimmedText(v) || fallback;
  if (!allowed.includes(value)) throw badInput(`The ${what} must be one of ${allowed.join(', ')}.`);
  return value;
}

function limited(v: unknown, max: number, what: string): string {
  const value = trimmedText(v);
  if (value.length > max) throw badInput(`The ${what} can be at most ${max} characters.`);
  return value;
}

export function isExamEntry(data: RecordData): boolean {
  const ref = data.ref && typeof data.ref === 'object' ? (data.ref as RecordData) : null;
  return !!ref && EXAM_OWNERS.includes(trimmedText(ref.model));
}

/** The fields a create and an update share; an update keeps what it does not send. */
function eventFields(input: Input, before: RecordData | null): RecordData {
  const has = (k: string) => input[k] !== undefined;
  const title = limited(has('title') ? input.title : before?.title, MAX_TITLE, 'title');
  if (!title) throw badInput('Title is required.');
  const startDate = instant(has('startDate') ? input.startDate : before?.startDate, 'start date');
  if (!startDate) throw badInput('Start and end dates are required.');
  const endDate =
    instant(has('endDate') ? input.endDate : before?.endDate, 'end date') ?? startDate;
  if (endDate.slice(0, 10) < startDate.slice(0, 10))
    throw badInput('The end date is before the start date.');
  const audienceIn = has('audience') ? input.audience : (before?.audience ?? AUDIENCES);
  if (!Array.isArray(audienceIn)) throw badInput('The audience is a list.');
  const audience = [...new Set(audienceIn.map(trimmedText))];
  if (audience.some((a) => !AUDIENCES.includes(a)))
    throw badInput(`An audience is one of ${AUDIENCES.join(', ')}.`);
  if (!audience.length) throw badInput('Choose at least one audience.');
  const pick = (k: string) => (has(k) ? input[k] : before?.[k]);
  return {
    title,
    description: limited(pick('description'), MAX_TEXT, 'description') || title,
    category: oneOf(pick('category'), CATEGORIES, 'ACADEMIC', 'category'),
    type: oneOf(pick('type'), TYPES, 'OTHER', 'type'),
    importance: oneOf(pick('importance'), IMPORTANCE, 'NORMAL', 'importance'),
    startDate,
    endDate,
    startTime: instant(pick('startTime'), 'start time'),
    endTime: instant(pick('endTime'), 'end time'),
    location: limited(pick('location'), MAX_TITLE, 'location') || null,
    color: limited(pick('color'), 40, 'colour') || null,
    image: trimmedText(pick('image')) || null,
    isRecurring: pick('isRecurring') === true,
    recurrenceRule: trimmedText(pick('recurrenceRule')) || null,
    isAllDay: pick('isAllDay') === true,
    audience,
  };
}

const EVENT_FIELDS = [
  'title',
  'description',
  'category',
  'type',
  'importance',
  'startDate',
  'endDate',
  'startTime',
  'endTime',
  'location',
  'color',
  'isAllDay',
  'audience',
];

/** Each field the write changes, checked as the event form's save checks it. */
function changedFieldsCheck(change: Input, after: RecordData): void {
  const has = (k: string) => change[k] !== undefined;
  if (has('title') && !limited(change.title, MAX_TITLE, 'title'))
    throw badInput('Title is required.');
  if (has('description')) limited(change.description, MAX_TEXT, 'description');
  if (has('location')) limited(change.location, MAX_TITLE, 'location');
  if (has('color')) limited(change.color, 40, 'colour');
  if (has('category')) oneOf(change.category, CATEGORIES, 'ACADEMIC', 'category');
  if (has('type')) oneOf(change.type, TYPES, 'OTHER', 'type');
  if (has('importance')) oneOf(change.importance, IMPORTANCE, 'NORMAL', 'importance');
  if (has('startTime')) instant(change.startTime, 'start time');
  if (has('endTime')) instant(change.endTime, 'end time');
  if (has('startDate') || has('endDate')) {
    const start = instant(after.startDate, 'start date');
    const end = instant(after.endDate, 'end date');
    if (start && end && end.slice(0, 10) < start.slice(0, 10))
      throw badInput('The end date is before the start date.');
  }
  if (has('audience')) {
    if (!Array.isArray(change.audience)) throw badInput('The audience is a list.');
    const audience = change.audience.map(trimmedText);
    if (audience.some((a) => !AUDIENCES.includes(a)))
      throw badInput(`An audience is one of ${AUDIENCES.join(', ')}.`);
    if (!audience.length) throw badInput('Choose at least one audience.');
  }
}

/**
 * An event's write rule: an exam's entry is the exam's to change and delete, and the fields a
 * write changes keep the form's limits (a title, dates in order, a known category, type,
 * importance and audience).
 */
export const eventWriteRule: WriteRule = (attempt) => {
  const { action, before } = attempt;
  if (before && isExamEntry(before))
    return refuseInput(
      action === 'delete'
        ? 'This event belongs to an exam. Delete the exam instead.'
        : 'This event belongs to an exam. Change or delete the exam instead.',
    );
  const changed = changedAmong(attempt, EVENT_FIELDS);
  if (!changed.length) return null;
  const given = Object.fromEntries(changed.map((f) => [f, attempt.change?.[f]]));
  return refusalOf(() => changedFieldsCheck(given, afterWrite(attempt)));
};

function linkedTerm(ctx: RequestCtx, school: string, v: unknown): string | null {
  const id = idOf(v);
  return id ? ownRecord(ctx, school, 'terms', id, 'Term').id : null;
}

function linkedClub(ctx: RequestCtx, school: string, v: unknown): string | null {
  const id = idOf(v);
  return id ? ownRecord(ctx, school, 'clubs', id, 'Club').id : null;
}

export function createSchoolEvent(ctx: RequestCtx, school: string, input: Input): StoredRecord {
  const by = { id: school, model: 'School' };
  const club = linkedClub(ctx, school, input.club);
  return ctx.app.writer.create(EVENTS, school, {
    ...eventFields(input, null),
    term: linkedTerm(ctx, school, input.term),
    ...(club ? { club, clubId: club } : {}),
    ref: null,
    createdBy: by,
    updatedBy: by,
  });
}

function createEvent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const saved = createSchoolEvent(ctx, claims.school, input);
  ctx.app.writer.notify(claims.school, [EVENTS]);
  return saved.data;
}

function updateEvent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const rec = ownRecord(ctx, claims.school, EVENTS, input.id, 'Event');
  enforce(
    eventWriteRule,
    writeAttempt(ctx.app, claims, EVENTS, 'update', rec, input as RecordData),
  );
  const saved = ctx.app.writer.update(rec, {
    ...eventFields(input, rec.data),
    ...(input.term !== undefined ? { term: linkedTerm(ctx, claims.school, input.term) } : {}),
    updatedBy: { id: claims.school, model: 'School' },
  });
  ctx.app.writer.notify(claims.school, [EVENTS]);
  return saved.data;
}

function deleteEvent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, EVENTS, args.id, 'Event');
  enforce(eventWriteRule, writeAttempt(ctx.app, claims, EVENTS, 'delete', rec, null));
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, [EVENTS]);
  return { success: true, message: 'Event deleted', id: rec.id };
}

export const schoolEventFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    createEvent: { type: 'Event', resolve: createEvent },
    updateEvent: { type: 'Event', resolve: updateEvent },
    deleteEvent: { type: 'DeleteResult', resolve: deleteEvent },
  },
};
