import type { RequestCtx } from '../appTypes.js';
import { badInput, notFound } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import { requireOwnSchool, requireRole } from './guard.js';

// The school's student points settings as the student page reads them, and house points.

type Input = Record<string, unknown>;

const SWITCHES = {
  enabled: false,
  attendancePointsEnabled: false,
  leaderboardEnabled: false,
  allowDisplayNames: false,
  disciplinaryHousePointsEnabled: false,
  shopEnabled: false,
  stakesEnabled: false,
  shareFlashcards: false,
  shareRevisionQuestions: false,
};

function gamificationSettings(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, args.schoolId);
  const school = ctx.app.records.get('schools', claims.school)?.data ?? {};
  const stored =
    school.gamificationSettings && typeof school.gamificationSettings === 'object'
      ? (school.gamificationSettings as Record<string, unknown>)
      : {};
  return {
    __typename: 'GamificationSettings',
    ...SWITCHES,
    rules: [],
    updatedAt: null,
    ...stored,
  };
}

/** Adds (or with a negative amount takes off) points of one of the school's houses. */
function awardHousePoints(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  if (!Number.isInteger(args.amount) || args.amount === 0)
    throw badInput('The amount must be a whole number other than 0.');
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
    amount: args.amount as number,
    reason: typeof args.reason === 'string' ? args.reason : null,
  });
  return { __typename: 'HousePointAward', id: award.id };
}

export const studentPointsFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { gamificationSettings: { type: 'GamificationSettings', resolve: gamificationSettings } },
  mutation: { awardHousePoints: { type: 'HousePointAward', resolve: awardHousePoints } },
};
