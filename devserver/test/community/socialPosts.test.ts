/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import { GET_SOCIAL_POST_FEED } from '../../../web/src/sync/operations/socialDocuments.js';
import {
  APPEND_SOCIAL_POST_UPDATE,
  CREATE_SOCIAL_POST,
  DELETE_SOCIAL_POST,
  GET_SOCIAL_POST,
  GET_SOCIAL_POSTS,
  PUBLISH_SOCIAL_POST,
  UPDATE_SOCIAL_POST,
} from '../../../web/src/features/community/api/socialDocuments.js';
import { createMeetSocialPost } from '../../src/ops/community/social.js';
import { codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const OTHER_PUBLIC = '5a0000000000000000000001';
const OTHER_PRIVATE = '5a0000000000000000000002';
const OTHER_DRAFT = '5a0000000000000000000003';
/** Who settles a ballot and who began it, as a ballot the administrator opens carries them. */
const BY_VOTES = { decidedBy: 'VOTES', initiatedBy: 'ADMIN' };

const NEW_POST = {
  title: 'Inter-House Sports Day 2026',
  description: 'Races, relays and the grand finale.',
  type: 'SPORTS_DAY',
  customTypeLabel: null,
  isPublic: false,
  startDate: '2026-03-14',
  endDate: null,
  location: 'School field',
  coverImage: null,
};

describe('social posts', () => {
  const s = useServer();

  async function world() {
    const school = await s.client.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    const other = await s.client.seed({
      school: { email: 'admin@river.test', password: 'riverpass', name: 'Riverside' },
      records: {
        social_posts: [
          { id: OTHER_PUBLIC, title: 'Choir night', type: 'CULTURAL', isPublic: true },
          { id: OTHER_PRIVATE, title: 'Staff party', type: 'OTHER', isPublic: false },
          { id: OTHER_DRAFT, title: 'Plans', type: 'OTHER', isPublic: true, isPublished: false },
        ].map((p) => ({ isPublished: true, startDate: '2026-02-01', ...p })),
      },
    });
    return {
      admin: school.school.token,
      schoolId: school.school.id,
      teacher: school.teachers[0]!.token,
      other: other.school.token,
      otherId: other.school.id,
    };
  }

  const gql = (doc: DocumentNode, variables: Record<string, unknown>, token: string) =>
    s.client.gql(print(doc), variables, token);

  async function create(token: string, schoolId: string, fields: Record<string, unknown> = {}) {
    const answer = await gql(
      CREATE_SOCIAL_POST,
      { input: { school: schoolId, ...NEW_POST, ...fields } },
      token,
    );
    expect(answer.errors).toBeUndefined();
    return (answer.data as any).createSocialPost;
  }

  it('creates a draft, edits it without touching its type or first day, and publishes it', async () => {
    const w = await world();
    const made = await create(w.admin, w.schoolId);
    expect(made).toMatchObject({
      title: NEW_POST.title,
      type: 'SPORTS_DAY',
      isPublished: false,
      // The day has passed on the server's clock.
      status: 'ENDED',
      startDate: '2026-03-14',
      location: 'School field',
      school: { id: w.schoolId, name: 'Hill Top School' },
      updates: [],
      voteSessions: [],
    });

    const edited = await gql(
      UPDATE_SOCIAL_POST,
      {
        input: {
          id: made.id,
          title: 'Sports Day',
          description: 'Now with a tug of war.',
          customTypeLabel: null,
          isPublic: true,
          endDate: '2026-03-15',
          location: null,
          coverImage: null,
        },
      },
      w.admin,
    );
    expect(edited.errors).toBeUndefined();
    expect((edited.data as any).updateSocialPost).toMatchObject({
      title: 'Sports Day',
      isPublic: true,
      type: 'SPORTS_DAY',
      startDate: '2026-03-14',
      endDate: '2026-03-15',
      location: null,
    });

    const retype = await gql(
      UPDATE_SOCIAL_POST,
      { input: { id: made.id, title: 'x', description: 'y', type: 'GRADUATION' } },
      w.admin,
    );
    expect(codeOf(retype)).toBe('BAD_USER_INPUT');

    const published = await gql(PUBLISH_SOCIAL_POST, { id: made.id }, w.admin);
    expect((published.data as any).publishSocialPost.isPublished).toBe(true);
    const again = await gql(PUBLISH_SOCIAL_POST, { id: made.id }, w.admin);
    expect(again.errors?.[0]?.message).toBe('This post is already published.');

    const list = await gql(GET_SOCIAL_POSTS, { input: { school: w.schoolId } }, w.admin);
    expect((list.data as any).socialPosts).toMatchObject({ total: 1, hasMore: false });
    expect((list.data as any).socialPosts.items[0].title).toBe('Sports Day');
  });

  it.each([
    ['2026-03-13T12:00:00Z', 'UPCOMING'],
    ['2026-03-14T08:00:00Z', 'LIVE'],
    ['2026-03-15T23:00:00Z', 'LIVE'],
    ['2026-03-16T00:30:00Z', 'ENDED'],
  ])('on the server day of %s a post of 14–15 March reads %s', async (at, status) => {
    const w = await world();
    const made = await create(w.admin, w.schoolId, { endDate: '2026-03-15' });
    await s.client.control('POST', '/clock', { dateSkewMs: Date.parse(at) - Date.now() });
    const read = await gql(GET_SOCIAL_POST, { id: made.id }, w.admin);
    expect((read.data as any).socialPost.status).toBe(status);
  });

  // Auckland's day runs ahead of UTC's by half a day or more, Los Angeles's behind it.
  it.each([
    ['Pacific/Auckland', '2026-03-13T12:30:00Z', 'LIVE'],
    ['Pacific/Auckland', '2026-03-15T12:30:00Z', 'ENDED'],
    ['America/Los_Angeles', '2026-03-14T03:00:00Z', 'UPCOMING'],
    ['America/Los_Angeles', '2026-03-16T03:00:00Z', 'LIVE'],
  ])('a school in %s reads its post of 14–15 March at %s as %s', async (zone, at, status) => {
    const w = await world();
    await schoolZone(s.client, w.schoolId, zone);
    const made = await create(w.admin, w.schoolId, { endDate: '2026-03-15' });
    await clockAt(s.client, at);
    const read = await gql(GET_SOCIAL_POST, { id: made.id }, w.admin);
    expect((read.data as any).socialPost.status).toBe(status);
  });

  it.each([
    ['no title', { title: '  ' }, 'Enter a title.'],
    ['no description', { description: '' }, 'Enter a description.'],
    ['no start date', { startDate: null }, 'Choose the start date.'],
    ['a start that is no date', { startDate: 'soon' }, 'The start date is not a date.'],
    [
      'an end before the start',
      { endDate: '2026-03-01' },
      'The end date cannot be before the start date.',
    ],
    ['an unknown type', { type: 'PICNIC' }, 'The type must be one of'],
    ['a cover that is no link', { coverImage: 'javascript:alert(1)' }, 'is not an image link'],
  ])('refuses a post with %s and keeps nothing', async (_case, fields, message) => {
    const w = await world();
    const answer = await gql(
      CREATE_SOCIAL_POST,
      { input: { school: w.schoolId, ...NEW_POST, ...fields } },
      w.admin,
    );
    expect(codeOf(answer)).toBe('BAD_USER_INPUT');
    expect(answer.errors?.[0]?.message).toContain(message);
    const list = await gql(GET_SOCIAL_POSTS, { input: { school: w.schoolId } }, w.admin);
    expect((list.data as any).socialPosts.total).toBe(0);
  });

  it('appends photo updates and deletes a post', async () => {
    const w = await world();
    const made = await create(w.admin, w.schoolId);
    const noPhoto = await gql(
      APPEND_SOCIAL_POST_UPDATE,
      { input: { postId: made.id, media: '', caption: 'Relay' } },
      w.admin,
    );
    expect(noPhoto.errors?.[0]?.message).toBe('Choose a photo.');
    const posted = await gql(
      APPEND_SOCIAL_POST_UPDATE,
      { input: { postId: made.id, media: 'https://img.test/relay.jpg', caption: ' Relay ' } },
      w.admin,
    );
    expect((posted.data as any).appendSocialPostUpdate.updates).toEqual([
      expect.objectContaining({
        media: 'https://img.test/relay.jpg',
        caption: 'Relay',
        statusAtPost: 'ENDED',
      }),
    ]);

    const gone = await gql(DELETE_SOCIAL_POST, { id: made.id }, w.admin);
    expect((gone.data as any).deleteSocialPost).toEqual({
      success: true,
      message: 'Post deleted',
      id: made.id,
    });
    const read = await gql(GET_SOCIAL_POST, { id: made.id }, w.admin);
    expect((read.data as any).socialPost).toBeNull();
  });

  it('holds every caller to their school and role', async () => {
    const w = await world();
    const made = await create(w.admin, w.schoolId);

    // Another school's public, published post is readable; its private posts and drafts are not.
    const reads = await Promise.all(
      [OTHER_PUBLIC, OTHER_PRIVATE, OTHER_DRAFT].map((id) => gql(GET_SOCIAL_POST, { id }, w.admin)),
    );
    expect(reads.map((r) => (r.data as any).socialPost?.title ?? null)).toEqual([
      'Choir night',
      null,
      null,
    ]);
    expect((reads[0]!.data as any).socialPost.school.name).toBe('Riverside');

    // Nobody changes another school's post, public or not.
    for (const doc of [PUBLISH_SOCIAL_POST, DELETE_SOCIAL_POST]) {
      expect(codeOf(await gql(doc, { id: OTHER_PUBLIC }, w.admin))).toBe('FORBIDDEN');
      expect(codeOf(await gql(doc, { id: made.id }, w.other))).toBe('FORBIDDEN');
    }
    const otherList = await gql(GET_SOCIAL_POSTS, { input: { school: w.schoolId } }, w.other);
    expect(codeOf(otherList)).toBe('FORBIDDEN');

    // A teacher reads the school's posts but changes none.
    const teacherRead = await gql(GET_SOCIAL_POST, { id: made.id }, w.teacher);
    expect((teacherRead.data as any).socialPost.id).toBe(made.id);
    const teacherMade = await gql(
      CREATE_SOCIAL_POST,
      { input: { school: w.schoolId, ...NEW_POST } },
      w.teacher,
    );
    expect(codeOf(teacherMade)).toBe('FORBIDDEN');
    expect(codeOf(await gql(PUBLISH_SOCIAL_POST, { id: made.id }, w.teacher))).toBe('FORBIDDEN');
    const unchanged = await gql(GET_SOCIAL_POST, { id: made.id }, w.admin);
    expect((unchanged.data as any).socialPost.isPublished).toBe(false);
  });

  it('shows vote sessions linked to a post, seeded as the voters left them', async () => {
    const w = await world();
    const made = await create(w.admin, w.schoolId);
    const nominees = [
      { id: 'n1', nominee: { id: 'x1', name: 'Ada' }, voteCount: 5, isDisqualified: true },
      { id: 'n2', nominee: { id: 'x2', name: 'Bola' }, voteCount: 0, isDisqualified: false },
    ];
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: {
        vote_sessions: [
          { title: 'Best house', status: 'ACTIVE', socialPost: made.id, nominees, ...BY_VOTES },
          { title: 'Unlinked', status: 'ACTIVE', nominees: [], ...BY_VOTES },
        ],
      },
    });
    const read = await gql(GET_SOCIAL_POST, { id: made.id }, w.admin);
    const post = (read.data as any).socialPost;
    expect(post.voteSessions).toEqual([
      expect.objectContaining({ title: 'Best house', status: 'ACTIVE', nominees }),
    ]);
    expect(post.sportsMeet).toBeNull();
  });

  it('lists the school’s published posts in the home feed beside seeded entries', async () => {
    const w = await world();
    const draft = await create(w.admin, w.schoolId, { title: 'Still a draft' });
    const live = await create(w.admin, w.schoolId, { title: 'Graduation', type: 'GRADUATION' });
    await gql(PUBLISH_SOCIAL_POST, { id: live.id }, w.admin);
    await s.client.control('POST', '/seed', {
      schoolId: w.schoolId,
      records: {
        social_feed: [
          {
            kind: 'POST',
            createdAt: '2020-01-01T00:00:00.000Z',
            post: { id: 'p9', title: 'Old news', school: { name: 'Riverside' } },
          },
        ],
      },
    });
    const feed = await gql(GET_SOCIAL_POST_FEED, { school: w.schoolId }, w.admin);
    const items = (feed.data as any).socialPostFeed.items;
    expect(items.map((i: any) => i.post.title)).toEqual(['Graduation', 'Old news']);
    expect(items[0].post).toMatchObject({ id: live.id, school: { name: 'Hill Top School' } });
    expect(items.some((i: any) => i.post.id === draft.id)).toBe(false);
  });

  it('makes a meet’s own post, which opens the meet and cannot be deleted alone', async () => {
    const w = await world();
    const post = createMeetSocialPost(s.client.server.app, w.schoolId, {
      id: 'a1b2c3d4e5f6a1b2c3d4e5f6',
      name: 'Sports Day 2026',
      startDate: '2026-03-14T00:00:00.000Z',
    });
    const read = await gql(GET_SOCIAL_POST, { id: post.id }, w.admin);
    expect((read.data as any).socialPost).toMatchObject({
      title: 'Sports Day 2026',
      type: 'SPORTS_DAY',
      startDate: '2026-03-14',
      isPublished: false,
      sportsMeet: { id: 'a1b2c3d4e5f6a1b2c3d4e5f6' },
    });
    const deleted = await gql(DELETE_SOCIAL_POST, { id: post.id }, w.admin);
    expect(codeOf(deleted)).toBe('BAD_USER_INPUT');
    const list = await gql(GET_SOCIAL_POSTS, { input: { school: w.schoolId } }, w.admin);
    expect((list.data as any).socialPosts.items.map((p: any) => p.id)).toEqual([post.id]);
  });
});
