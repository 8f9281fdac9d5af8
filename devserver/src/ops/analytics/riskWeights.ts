import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { actorName } from '../oversight/opsItems.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { requirePermission } from '../staff/staffPermission.js';

// The weights of the students' risk score: one record per school, made at the first read with
// the standard weights, so its id stays the same from then on.

const STORE = 'risk_weights';

const WEIGHTS = [
  ['attendanceWeight', 10, 60, 'Attendance'],
  ['gradeWeight', 10, 60, 'Grade decline'],
  ['disciplinaryWeight', 10, 60, 'Disciplinary history'],
  ['engagementWeight', 0, 40, 'Student-app activity'],
] as const;

function weightsOf(app: App, school: string): StoredRecord {
  const found = app.records.list(STORE, { school })[0];
  if (found) return found;
  return app.writer.create(STORE, school, {
    attendanceWeight: 40,
    gradeWeight: 40,
    disciplinaryWeight: 20,
    engagementWeight: 0,
    updatedBy: null,
  });
}

const shaped = (rec: StoredRecord) => ({
  __typename: 'RiskWeights',
  ...rec.data,
  engagementWeight: typeof rec.data.engagementWeight === 'number' ? rec.data.engagementWeight : 0,
});

function getRiskWeights(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['VIEW_REPORTS']);
  requireOwnSchool(claims, args.schoolId);
  return shaped(weightsOf(ctx.app, claims.school));
}

function updateRiskWeights(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, args.schoolId);
  const next: Record<string, number> = {};
  for (const [key, min, max, name] of WEIGHTS) {
    const v = args[key] ?? (key === 'engagementWeight' ? 0 : undefined);
    if (typeof v !== 'number' || !Number.isInteger(v) || v < min || v > max)
      throw badInput(`${name} must be a whole number from ${min} to ${max}.`);
    next[key] = v;
  }
  const total = Object.values(next).reduce((a, b) => a + b, 0);
  if (total !== 100) throw badInput(`The weights must add up to 100, not ${total}.`);
  const saved = ctx.app.writer.update(weightsOf(ctx.app, claims.school), {
    ...next,
    updatedBy: actorName(ctx, claims),
  });
  return shaped(saved);
}

export const riskWeightFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: { riskWeights: { type: 'RiskWeights', resolve: getRiskWeights } },
    mutation: { updateRiskWeights: { type: 'RiskWeights', resolve: updateRiskWeights } },
  };
