import type { App, RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { actorName } from '../oversight/opsItems.js';

// The limits a school sets on cover: how many lessons one teacher may cover in a day and a week,
// how many free periods a teacher keeps, and whether a teacher may cover another subject.

export interface CoverRules {
  maxCoversPerDay: number;
  maxCoversPerWeek: number;
  minFreePeriods: number;
  allowOtherSubjects: boolean;
  updatedByName: string | null;
}

const DEFAULTS: CoverRules = {
  maxCoversPerDay: 2,
  maxCoversPerWeek: 5,
  minFreePeriods: 1,
  allowOtherSubjects: true,
  updatedByName: null,
};

const LIMITS: Readonly<Record<'maxCoversPerDay' | 'maxCoversPerWeek' | 'minFreePeriods', number>> =
  {
    maxCoversPerDay: 12,
    maxCoversPerWeek: 60,
    minFreePeriods: 12,
  };

export function coverRulesOf(app: App, school: string): CoverRules {
  const stored = (app.records.get('schools', school)?.data.coverRules ?? {}) as RecordData;
  const num = (key: keyof typeof LIMITS) =>
    Number.isInteger(stored[key]) ? (stored[key] as number) : DEFAULTS[key];
  return {
    maxCoversPerDay: num('maxCoversPerDay'),
    maxCoversPerWeek: num('maxCoversPerWeek'),
    minFreePeriods: num('minFreePeriods'),
    allowOtherSubjects:
      typeof stored.allowOtherSubjects === 'boolean'
        ? stored.allowOtherSubjects
        : DEFAULTS.allowOtherSubjects,
    updatedByName: typeof stored.updatedByName === 'string' ? stored.updatedByName : null,
  };
}

function updateRules(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  if (claims.role !== 'admin') throw forbidden('Only the admin can change the cover rules.');
  const school = ctx.app.records.get('schools', claims.school);
  if (!school) throw notFound('School not found.');
  const input = (args.input ?? {}) as Record<string, unknown>;
  const next: RecordData = { ...coverRulesOf(ctx.app, claims.school) };
  for (const [key, max] of Object.entries(LIMITS)) {
    if (input[key] === undefined || input[key] === null) continue;
    const n = input[key];
    if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > max)
      throw badInput(`${key} must be a whole number from 0 to ${max}.`);
    next[key] = n;
  }
  if (input.allowOtherSubjects !== undefined && input.allowOtherSubjects !== null) {
    if (typeof input.allowOtherSubjects !== 'boolean')
      throw badInput('allowOtherSubjects must be true or false.');
    next.allowOtherSubjects = input.allowOtherSubjects;
  }
  next.updatedByName = actorName(ctx, claims);
  ctx.app.writer.update(school, { coverRules: next });
  return coverRulesOf(ctx.app, claims.school);
}

export const coverRuleFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      coverRules: {
        type: 'CoverRules',
        resolve: (_args, ctx) => {
          const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
          return coverRulesOf(ctx.app, claims.school);
        },
      },
    },
    mutation: {
      updateCoverRules: { type: 'CoverRules', resolve: updateRules },
    },
  };
