import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { requireAuth, requireOwnSchool, requireRole } from '../platform/guard.js';
import { dayKeyOf, serverNow } from '../platform/serverClock.js';
import { schoolToday } from '../platform/schoolClock.js';
import { trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';

// The school's social posts: occasions its community follows in their own apps, kept on the
// server only, per school. Followers' reactions and other schools' posts come from test control
// (their apps write them); vote sessions are linked to a post by their `socialPost`.
//
// A post's status is read from its dates against the server's day, so it moves on by itself:
// UPCOMING, LIVE (start to end day) and ENDED. Whether it is published is `isPublished`.

type Input = Record<string, unknown>;

export const SOCIAL_POSTS = 'social_posts';
const FEED = 'social_feed';
const VOTE_SESSIONS = 'vote_sessions';
export const POST_TYPES = [
  'SPORTS_DAY',
  'GRADUATION',
  'QUIZ_COMPETITION',
  'MILESTONE',
  'CULTURAL',
  'ACADEMIC_COMPETITION',
  'OTHER',
];
const LIMITS = { title: 200, description: 5000, label: 80, location: 200, caption: 500 };
const MAX_LINK = 2000;
const LINK = /^(https?:\/\/|\/)\S+$/i;
const DAY = /^\d{4}-\d{2}-\d{2}/;

function limited(value: unknown, max: number, what: string): string | null {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return t || null;
}

function required(value: unknown, max: number, what: string, missing: string): string {
  const t = limited(value, max, what);
  if (!t) throw badInput(missing);
  return t;
}

/** An image link as the uploads return it (or a web address); anything else is refused. */
export function optionalLink(value: unknown, what: string): string | null {
  const t = trimmedText(value);
  if (!t) return null;
  if (t.length > MAX_LINK || !LINK.test(t)) throw badInput(`${what} is not an image link.`);
  return t;
}

function day(value: unknown, what: string): string | null {
  const t = trimmedText(value);
  if (!t) return null;
  const key = DAY.test(t) ? dayKeyOf(t.slice(0, 10)) : null;
  if (!key) throw badInput(`${what} is not a date.`);
  return key;
}

function endDay(value: unknown, start: string): string | null {
  const end = day(value, 'The end date');
  if (end && end < start) throw badInput('The end date cannot be before the start date.');
  return end;
}

/** Where the post's days stand against today on its school's clock. */
function statusOf(app: App, post: StoredRecord): string {
  const data = post.data;
  const today = schoolToday(app, post.school ?? '');
  const start = String(data.startDate ?? '');
  const end = String(data.endDate ?? '') || start;
  if (today < start) return 'UPCOMING';
  return today > end ? 'ENDED' : 'LIVE';
}

/** The vote sessions linked to a post, as the post shows their tallies. */
function linkedVoteSessions(app: App, post: StoredRecord): RecordData[] {
  return app.records
    .list(VOTE_SESSIONS, { school: post.school })
    .filter((v) => idOf(v.data.socialPost) === post.id)
    .map((v) => ({
      id: v.id,
      title: v.data.title ?? null,
      status: v.data.status ?? null,
      duration: v.data.duration ?? null,
      nominees: (Array.isArray(v.data.nominees) ? v.data.nominees : []) as RecordData[],
    }));
}

function shown(app: App, post: StoredRecord): RecordData {
  return {
    reactionCount: 0,
    isBoosted: false,
    boostedAt: null,
    boostExpiresAt: null,
    updates: [],
    ...post.data,
    // Named here, not as a reference: a reader may see another school's public post.
    school: {
      id: post.school,
      name: app.records.get('schools', String(post.school))?.data.name ?? null,
    },
    status: statusOf(app, post),
    voteSessions: linkedVoteSessions(app, post),
    sportsMeet: post.data.sportsMeet ? { id: idOf(post.data.sportsMeet) } : null,
  };
}

/** A post the caller may read: any of their own school's, or another school's public one. */
function readablePost(ctx: RequestCtx, id: unknown): StoredRecord | null {
  const claims = requireAuth(ctx);
  const rec = typeof id === 'string' && id ? ctx.app.records.get(SOCIAL_POSTS, id) : null;
  if (!rec || rec.deleted) return null;
  if (rec.school === claims.school) return rec;
  return rec.data.isPublic === true && rec.data.isPublished === true ? rec : null;
}

function ownPost(ctx: RequestCtx, id: unknown): { rec: StoredRecord; school: string } {
  const claims = requireRole(ctx, 'admin');
  const rec = typeof id === 'string' && id ? ctx.app.records.get(SOCIAL_POSTS, id) : null;
  if (!rec || rec.deleted) throw notFound('Post not found.');
  if (rec.school !== claims.school) throw forbidden("You can only change your own school's posts.");
  return { rec, school: claims.school };
}

function postType(value: unknown): string {
  const type = trimmedText(value) || 'SPORTS_DAY';
  if (!POST_TYPES.includes(type))
    throw badInput(`The type must be one of ${POST_TYPES.join(', ')}.`);
  return type;
}

/** The fields both a new post and an edit take. */
function sharedFields(input: Input, startDate: string) {
  return {
    title: required(input.title, LIMITS.title, 'The title', 'Enter a title.'),
    description: required(
      input.description,
      LIMITS.description,
      'The description',
      'Enter a description.',
    ),
    customTypeLabel: limited(input.customTypeLabel, LIMITS.label, 'The custom label'),
    isPublic: input.isPublic === true,
    endDate: endDay(input.endDate, startDate),
    location: limited(input.location, LIMITS.location, 'The location'),
    coverImage: optionalLink(input.coverImage, 'The cover photo'),
  };
}

function createSocialPost(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, idOf(input.school));
  const startDate = day(input.startDate, 'The start date');
  if (!startDate) throw badInput('Choose the start date.');
  const saved = ctx.app.writer.create(SOCIAL_POSTS, claims.school, {
    ...sharedFields(input, startDate),
    type: postType(input.type),
    startDate,
    startTime: limited(input.startTime, 20, 'The start time'),
    endTime: limited(input.endTime, 20, 'The end time'),
    isPublished: false,
    publishedAt: null,
    reactionCount: 0,
    isBoosted: false,
    updates: [],
    sportsMeet: null,
  });
  return shown(ctx.app, saved);
}

function updateSocialPost(args: Input, ctx: RequestCtx) {
  const input = (args.input ?? {}) as Input;
  const { rec } = ownPost(ctx, input.id);
  // The type and the first day are what followers were told; they are set once, when made.
  if (input.type !== undefined && input.type !== null && input.type !== rec.data.type)
    throw badInput("A post's type cannot change once it is made.");
  const startDate = String(rec.data.startDate);
  if (input.startDate !== undefined && input.startDate !== null) {
    if (day(input.startDate, 'The start date') !== startDate)
      throw badInput("A post's start date cannot change once it is made.");
  }
  const saved = ctx.app.writer.update(rec, sharedFields(input, startDate));
  return shown(ctx.app, saved);
}

function publishSocialPost(args: Input, ctx: RequestCtx) {
  const { rec } = ownPost(ctx, args.id);
  if (rec.data.isPublished === true) throw badInput('This post is already published.');
  const saved = ctx.app.writer.update(rec, {
    isPublished: true,
    publishedAt: serverNow(ctx.app).toISOString(),
  });
  return shown(ctx.app, saved);
}

function deleteSocialPost(args: Input, ctx: RequestCtx) {
  const { rec } = ownPost(ctx, args.id);
  if (rec.data.sportsMeet)
    throw badInput('This post belongs to a sports meet and goes when the meet is deleted.');
  ctx.app.writer.remove(rec);
  return { success: true, message: 'Post deleted', id: rec.id };
}

function appendSocialPostUpdate(args: Input, ctx: RequestCtx) {
  const input = (args.input ?? {}) as Input;
  const { rec } = ownPost(ctx, input.postId);
  const media = optionalLink(input.media, 'The photo');
  if (!media) throw badInput('Choose a photo.');
  const update = {
    id: newId(),
    media,
    caption: limited(input.caption, LIMITS.caption, 'The caption'),
    postedAt: serverNow(ctx.app).toISOString(),
    statusAtPost: statusOf(ctx.app, rec),
  };
  const updates = Array.isArray(rec.data.updates) ? rec.data.updates : [];
  const saved = ctx.app.writer.update(rec, { updates: [...updates, update] });
  return shown(ctx.app, saved);
}

function pageOf(args: Input) {
  const whole = (v: unknown, fallback: number) =>
    Number.isInteger(v) && (v as number) > 0 ? (v as number) : fallback;
  return { page: whole(args.page, 1), limit: pageSizeFrom(args.limit, 10) };
}

function paged<T>(all: T[], { page, limit }: { page: number; limit: number }) {
  const items = all.slice((page - 1) * limit, page * limit);
  return { items, total: all.length, page, limit, hasMore: page * limit < all.length };
}

function socialPosts(args: Input, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const input = (args.input ?? {}) as Input;
  const school = idOf(input.school) ?? claims.school;
  requireOwnSchool(claims, school);
  const all = ctx.app.records
    .list(SOCIAL_POSTS, { school })
    .sort(
      (a, b) =>
        String(b.data.startDate ?? '').localeCompare(String(a.data.startDate ?? '')) ||
        String(b.data.createdAt ?? '').localeCompare(String(a.data.createdAt ?? '')),
    )
    .map((rec) => shown(ctx.app, rec));
  return paged(all, pageOf(input));
}

/** Seeded feed entries and the school's own published posts, newest first. */
function socialPostFeed(args: Input, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const school = String(args.school ?? claims.school);
  requireOwnSchool(claims, school);
  const seeded = ctx.app.records
    .list(FEED, { school })
    .map((r): RecordData => ({ ...r.data, id: r.id }));
  const published = ctx.app.records
    .list(SOCIAL_POSTS, { school })
    .filter((r) => r.data.isPublished === true)
    .map(
      (r): RecordData => ({
        id: r.id,
        kind: 'POST',
        post: shown(ctx.app, r),
        createdAt: r.data.publishedAt ?? r.data.createdAt,
      }),
    );
  const all = [...seeded, ...published].sort((a, b) =>
    String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? '')),
  );
  return paged(all, pageOf(args));
}

export interface MeetForPost {
  id: string;
  name: string;
  startDate: string;
  endDate?: string | null;
  location?: string | null;
  description?: string | null;
  coverImage?: string | null;
}

/**
 * The post a new sports meet keeps for its community: a draft of type SPORTS_DAY owned by the
 * meet (the administrator publishes it). The meet stores the returned id as its linked post.
 */
export function createMeetSocialPost(app: App, school: string, meet: MeetForPost): StoredRecord {
  const startDate = dayKeyOf(meet.startDate);
  if (!startDate) throw badInput('The meet has no start date for its post.');
  const endDate = meet.endDate ? dayKeyOf(meet.endDate) : null;
  return app.writer.create(SOCIAL_POSTS, school, {
    title: meet.name,
    description: trimmedText(meet.description) || meet.name,
    type: 'SPORTS_DAY',
    customTypeLabel: null,
    isPublic: false,
    isPublished: false,
    publishedAt: null,
    startDate,
    endDate: endDate && endDate >= startDate ? endDate : null,
    startTime: null,
    endTime: null,
    location: trimmedText(meet.location) || null,
    coverImage: meet.coverImage ?? null,
    reactionCount: 0,
    isBoosted: false,
    updates: [],
    sportsMeet: meet.id,
  });
}

/** A deleted meet takes its own post with it. */
export function removeMeetSocialPost(app: App, school: string, postId: unknown): void {
  const rec = typeof postId === 'string' && postId ? app.records.get(SOCIAL_POSTS, postId) : null;
  if (rec && !rec.deleted && rec.school === school && rec.data.sportsMeet) app.writer.remove(rec);
}

export const socialFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    socialPostFeed: { type: 'SocialFeedPage', resolve: socialPostFeed },
    socialPosts: { type: 'SocialPostPage', resolve: socialPosts },
    socialPost: {
      type: 'SocialPost',
      resolve: (args, ctx) => {
        const rec = readablePost(ctx, args.id);
        return rec ? shown(ctx.app, rec) : null;
      },
    },
  },
  mutation: {
    createSocialPost: { type: 'SocialPost', resolve: createSocialPost },
    updateSocialPost: { type: 'SocialPost', resolve: updateSocialPost },
    publishSocialPost: { type: 'SocialPost', resolve: publishSocialPost },
    deleteSocialPost: { type: 'DeleteResult', resolve: deleteSocialPost },
    appendSocialPostUpdate: { type: 'SocialPost', resolve: appendSocialPostUpdate },
  },
};
