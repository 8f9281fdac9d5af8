import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { currentTermId } from '../students/studentPage.js';
import { recordObject } from '../platform/input.js';

// The school's student points settings, which the student app earns by, and house points.
// Only rules that differ from their defaults are kept: a save that leaves a rule out puts it
// back to its default, so a change of the defaults reaches every school that never touched it.

type Input = Record<string, unknown>;

const SWITCHES = {
  enabled: false,
  attendancePointsEnabled: false,
  leaderboardEnabled: false,
  allowDisplayNames: false,
  disciplinaryHousePointsEnabled: false,
  shopEnabled: false,
  stakesEnabled: false,
  shareFlashcards: true,
  shareRevisionQuestions: true,
};
type SwitchKey = keyof typeof SWITCHES;

/** Every rule with its default points and default daily cap (null: no cap). */
export const POINT_RULES: readonly (readonly [string, number, number | null])[] = [
  ['BOOK_COMPLETED', 20, 5],
  ['READ_ALONG_COMPLETED', 10, 5],
  ['CONTENT_VIEWED', 2, 20],
  ['WORD_LOOKUP', 1, 20],
  ['SELF_QUIZ_SUBMITTED', 5, 10],
  ['SELF_QUIZ_PER_CORRECT', 1, 50],
  ['SELF_QUIZ_PERFECT_BONUS', 5, 5],
  ['ASSIGNMENT_ON_TIME', 10, null],
  ['ASSIGNMENT_EARLY_BONUS', 5, null],
  ['ATTENDANCE_PRESENT', 5, null],
  ['ATTENDANCE_LATE', -2, null],
  ['ATTENDANCE_ABSENT', -5, null],
  ['WORD_OF_THE_DAY_PLAYED', 3, null],
  ['WORD_OF_THE_DAY_CORRECT', 2, null],
  ['QUIZ_RUSH_PLAYED', 3, 5],
  ['QUIZ_RUSH_PER_CORRECT', 1, 30],
  ['FLASHCARDS_DECK', 5, 10],
  ['WORD_SCRAMBLE_PLAYED', 3, 5],
  ['WORD_SCRAMBLE_PER_CORRECT', 1, 30],
  ['FACT_OR_FICTION_PLAYED', 3, 5],
  ['FACT_OR_FICTION_PER_CORRECT', 1, 30],
  ['BOSS_BATTLE_PLAYED', 5, 3],
  ['BOSS_DEFEATED_BONUS', 25, null],
  ['DAILY_PUZZLE_PLAYED', 3, null],
  ['DAILY_PUZZLE_CORRECT', 5, null],
  ['DAILY_QUESTS_BONUS', 10, null],
  ['WEEKLY_CHALLENGE_BONUS', 20, null],
  ['DISCIPLINARY_HOUSE_POINTS', -5, null],
];

interface StoredRule {
  rule: string;
  points: number;
  dailyCap: number | null;
}

function storedSettings(ctx: RequestCtx | { app: App }, school: string): RecordData {
  return recordObject(ctx.app.records.get('schools', school)?.data.gamificationSettings);
}

/**
 * The house points a disciplinary record costs its student's house now: the school's
 * DISCIPLINARY_HOUSE_POINTS rule (a negative number), or null while the switch is off.
 */
export function disciplinaryHouseDeduction(app: App, school: string): number | null {
  const settings = answer(storedSettings({ app }, school));
  if ((settings as Record<string, unknown>).disciplinaryHousePointsEnabled !== true) return null;
  return settings.rules.find((r) => r.rule === 'DISCIPLINARY_HOUSE_POINTS')?.points ?? null;
}

function answer(stored: RecordData) {
  const changed = new Map(
    (Array.isArray(stored.rules) ? stored.rules : [])
      .map((r) => recordObject(r) as unknown as StoredRule)
      .map((r) => [r.rule, r] as const),
  );
  const switches = Object.fromEntries(
    (Object.keys(SWITCHES) as SwitchKey[]).map((k) => [
      k,
      typeof stored[k] === 'boolean' ? stored[k] : SWITCHES[k],
    ]),
  );
  return {
    __typename: 'GamificationSettings',
    ...switches,
    rules: POINT_RULES.map(([rule, defaultPoints, defaultDailyCap]) => {
      const own = changed.get(rule);
      return {
        __typename: 'GamificationRule',
        rule,
        points: own?.points ?? defaultPoints,
        defaultPoints,
        dailyCap: defaultDailyCap === null ? null : (own?.dailyCap ?? defaultDailyCap),
        defaultDailyCap,
      };
    }),
    updatedAt: typeof stored.updatedAt === 'string' ? stored.updatedAt : null,
  };
}

function gamificationSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, args.schoolId);
  return answer(storedSettings(ctx, claims.school));
}

const whole = (v: unknown, min: number, max: number) =>
  typeof v === 'number' && Number.isInteger(v) && v >= min && v <= max;

/** One rule of a save, checked against its own bounds; an unknown rule refuses the save. */
function ruleOf(raw: unknown): StoredRule {
  const r = recordObject(raw);
  const known = POINT_RULES.find(([rule]) => rule === r.rule);
  if (!known) throw badInput(`There is no points rule "${String(r.rule)}".`);
  const [rule, defaultPoints, defaultCap] = known;
  const [min, max] = defaultPoints < 0 ? [-20, 0] : [0, 100];
  if (!whole(r.points, min, max))
    throw badInput(`${rule} points must be a whole number from ${min} to ${max}.`);
  const cap = r.dailyCap ?? defaultCap;
  if (defaultCap !== null && !whole(cap, 1, 50))
    throw badInput(`${rule} daily cap must be a whole number from 1 to 50.`);
  return {
    rule,
    points: r.points as number,
    dailyCap: defaultCap === null ? null : (cap as number),
  };
}

function updateGamificationSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  const input = recordObject(args.input);
  const before = storedSettings(ctx, claims.school);
  const switches: RecordData = {};
  for (const key of Object.keys(SWITCHES) as SwitchKey[]) {
    const v = input[key];
    if (v !== undefined && v !== null && typeof v !== 'boolean')
      throw badInput(`${key} must be true or false.`);
    switches[key] = typeof v === 'boolean' ? v : (before[key] ?? SWITCHES[key]);
  }
  const rules = (Array.isArray(input.rules) ? input.rules : []).map(ruleOf);
  const saved = {
    ...switches,
    rules: rules as unknown as RecordData[],
    updatedAt: serverNow(ctx.app).toISOString(),
  };
  ctx.app.writer.update(school, { gamificationSettings: saved });
  return answer(saved);
}

/** Adds (or with a negative amount takes off) points of one of the school's houses. */
function awardHousePoints(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  const amount = args.amount;
  if (
    typeof amount !== 'number' ||
    !Number.isInteger(amount) ||
    amount === 0 ||
    Math.abs(amount) > 50
  )
    throw badInput('The amount must be a whole number from -50 to 50, other than 0.');
  const schoolRec = ctx.app.records.get('schools', claims.school);
  const houses = Array.isArray(schoolRec?.data.houses) ? schoolRec.data.houses : [];
  const index = houses.findIndex(
    (h, i) =>
      !!h &&
      typeof h === 'object' &&
      !Array.isArray(h) &&
      (h.id ?? h._id ?? `${claims.school}-house-${i + 1}`) === args.houseId,
  );
  if (!schoolRec || index < 0) throw notFound('House not found.');
  const award = ctx.app.writer.create('house_point_awards', claims.school, {
    house: String(args.houseId),
    amount,
    reason: typeof args.reason === 'string' ? args.reason : null,
    source: 'MANUAL',
    // The House Cup is a term's race: points count in the term they were given in.
    term: currentTermId(ctx.app, claims.school),
  });
  return { __typename: 'HousePointAward', id: award.id };
}

export const studentPointsFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { gamificationSettings: { type: 'GamificationSettings', resolve: gamificationSettings } },
  mutation: {
    awardHousePoints: { type: 'HousePointAward', resolve: awardHousePoints },
    updateGamificationSettings: {
      type: 'GamificationSettings',
      resolve: updateGamificationSettings,
    },
  },
};
