import type { App, RequestCtx } from '../../appTypes.js';
import { notFound } from '../../graphql/errors.js';
import type { RecordData } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';

// The administrator's side of the student app's engagement programme: challenges, statements
// for Fact or Fiction, double-XP events, badges, prizes and their requests. Kept on the server
// only, per school; what students earn is seeded by test control as their app would record it.
// This module holds the stores, the records every part reads, and the generic list operations.

type Input = Record<string, unknown>;

/** What students did in their app, one record per activity (or run of the same one). */
export const STUDENT_ACTIVITIES = 'student_activities';

export const STORES = {
  challenges: 'school_challenges',
  facts: 'school_facts',
  events: 'xp_events',
  badges: 'school_badges',
  prizes: 'shop_prizes',
  requests: 'prize_requests',
  members: 'engagement_members',
  badgeLinks: 'badge_award_links',
  activities: STUDENT_ACTIVITIES,
};

export const ACTIONS = [
  'BOOK_COMPLETED',
  'READ_ALONG_COMPLETED',
  'CONTENT_VIEWED',
  'WORD_LOOKUP',
  'SELF_QUIZ_SUBMITTED',
  'ASSIGNMENT_SUBMITTED',
  'WORD_OF_THE_DAY',
  'QUIZ_RUSH',
  'FLASHCARDS',
  'WORD_SCRAMBLE',
  'FACT_OR_FICTION',
  'BOSS_BATTLE',
  'DAILY_PUZZLE',
];

export const DAY = /^\d{4}-\d{2}-\d{2}$/;

export const DAY_MS = 86_400_000;

export function admin(ctx: RequestCtx, args: Input) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  return claims.school;
}

export const schoolRecord = (ctx: RequestCtx | { app: App }, school: string) => {
  const rec = ctx.app.records.get('schools', school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
};

export const own = (ctx: RequestCtx, school: string, store: string, id: unknown, what: string) =>
  ownRecord(ctx, school, store, id, what);

export const list = (ctx: RequestCtx | { app: App }, school: string, store: string) =>
  ctx.app.records.list(store, { school }).map((r) => r.data);

export function memberOf(ctx: RequestCtx | { app: App }, school: string, student: string) {
  return (
    ctx.app.records
      .list(STORES.members, { school })
      .find((m) => idOf(m.data.student) === student) ?? null
  );
}

export const activeStudents = (ctx: RequestCtx | { app: App }, school: string) =>
  ctx.app.records
    .list('students', { school })
    .filter((s) => s.data.isActive !== false && (s.data.status ?? 'ACTIVE') === 'ACTIVE');

export function crud(
  store: string,
  what: string,
  fields: (ctx: RequestCtx, school: string, input: Input) => RecordData,
  out: (ctx: RequestCtx, school: string, d: RecordData) => unknown,
) {
  return {
    list: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      return list(ctx, school, store)
        .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
        .map((d) => out(ctx, school, d));
    },
    create: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      const saved = ctx.app.writer.create(
        store,
        school,
        fields(ctx, school, (args.input ?? {}) as Input),
      );
      return out(ctx, school, saved.data);
    },
    update: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      const rec = own(ctx, school, store, args.id, what);
      const saved = ctx.app.writer.update(rec, fields(ctx, school, (args.input ?? {}) as Input));
      return out(ctx, school, saved.data);
    },
    remove: (args: Input, ctx: RequestCtx) => {
      const school = admin(ctx, args);
      ctx.app.writer.remove(own(ctx, school, store, args.id, what));
      return { __typename: 'Removed', id: args.id };
    },
  };
}
