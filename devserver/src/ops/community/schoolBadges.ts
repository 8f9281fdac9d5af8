import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { trimmedText } from '../platform/input.js';
import { admin, crud, list, own, STORES } from './engagementRecords.js';
import { limited, whole } from './engagementValues.js';

// Badges: the built-in ones with the award each gives, and the school's own.

type Input = Record<string, unknown>;

export const BADGE_METRICS = [
  ['books', 'Books finished'],
  ['quizzes', 'Self-quizzes taken'],
  ['streak', 'Days in a row'],
  ['xp', 'XP earned'],
  ['challenges', 'Challenges finished'],
] as const;

export const BADGE_ICONS = [
  'star-circle',
  'trophy',
  'medal',
  'ribbon',
  'crown',
  'rocket-launch',
  'book-open-variant',
  'lightbulb-on',
  'heart',
  'flag-checkered',
  'school',
  'calendar-check',
];

const BUILT_IN_BADGES = [
  ['first-book', 'First book', 'Finished a first Learning Centre book.', 'book-open-variant'],
  ['week-streak', 'Seven-day streak', 'Used the app seven days in a row.', 'calendar-check'],
  ['quiz-whiz', 'Quiz whiz', 'Got a self-quiz all right.', 'lightbulb-on'],
  ['challenger', 'Challenger', 'Finished a school challenge.', 'flag-checkered'],
] as const;

function studentAward(ctx: RequestCtx, school: string, value: unknown): string | null {
  const id = idOf(value);
  if (!id) return null;
  const award = own(ctx, school, 'awards', id, 'Award');
  if (!(Array.isArray(award.data.applicableTo) && award.data.applicableTo.includes('STUDENT')))
    throw badInput('A badge can only give a student award.');
  return award.id;
}

function badgeFields(ctx: RequestCtx, school: string, input: Input): RecordData {
  const metric = trimmedText(input.metric);
  if (!BADGE_METRICS.some(([key]) => key === metric)) throw badInput('Choose what earns it.');
  const icon = trimmedText(input.icon) || 'star-circle';
  if (!BADGE_ICONS.includes(icon)) throw badInput('Choose one of the icons.');
  return {
    title: limited(input.title, 40, 'The name', true),
    description: limited(input.description, 120, 'The description') || null,
    icon,
    metric,
    target: whole(input.target, 1, 10000, 'The target'),
    award: studentAward(ctx, school, input.award),
  };
}

function badgeSetup(ctx: RequestCtx, school: string) {
  const links = new Map(
    list(ctx, school, STORES.badgeLinks).map((l) => [trimmedText(l.badgeKey), idOf(l.award)]),
  );
  return {
    __typename: 'BadgeSetup',
    builtIn: BUILT_IN_BADGES.map(([key, title, description, icon]) => ({
      __typename: 'BuiltInBadge',
      key,
      title,
      description,
      icon,
      award: links.get(key) ?? null,
    })),
    schoolBadges: list(ctx, school, STORES.badges).map((b) => ({
      __typename: 'SchoolBadge',
      ...b,
    })),
    metrics: BADGE_METRICS.map(([key, label]) => ({ __typename: 'BadgeMetric', key, label })),
    icons: BADGE_ICONS,
  };
}

export const badges = crud(STORES.badges, 'Badge', badgeFields, (_c, _s, d) => ({
  __typename: 'SchoolBadge',
  id: d.id,
}));

function setBadgeAward(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const key = trimmedText(args.badgeKey);
  if (!BUILT_IN_BADGES.some(([k]) => k === key)) throw notFound('Badge not found.');
  const award = studentAward(ctx, school, args.awardId);
  const link = ctx.app.records
    .list(STORES.badgeLinks, { school })
    .find((l) => l.data.badgeKey === key);
  if (link) ctx.app.writer.update(link, { award });
  else ctx.app.writer.create(STORES.badgeLinks, school, { badgeKey: key, award });
  return badgeSetup(ctx, school);
}

export const schoolBadgeFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    badgeSetup: { type: 'BadgeSetup', resolve: (args, ctx) => badgeSetup(ctx, admin(ctx, args)) },
  },
  mutation: {
    createSchoolBadge: { type: 'SchoolBadge', resolve: badges.create },
    updateSchoolBadge: { type: 'SchoolBadge', resolve: badges.update },
    deleteSchoolBadge: { type: 'Removed', resolve: badges.remove },
    setBadgeAward: { type: 'BadgeSetup', resolve: setBadgeAward },
  },
};
