import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';

// When the monthly school health report is made and e-mailed: the `healthReportSettings` entry
// of the school record's `reportPreferences`, which the `school` pull carries to every computer.

const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

function updateHealthReportSettings(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  const day = args.dayOfMonth;
  if (typeof day !== 'number' || !Number.isInteger(day) || day < 1 || day > 28)
    throw badInput('Day of month must be between 1 and 28.');
  if (typeof args.time !== 'string' || !TIME.test(args.time))
    throw badInput('Time must be in HH:MM format.');
  const settings = {
    enabled: args.enabled !== false,
    dayOfMonth: day,
    time: args.time,
    includeStaffNames: args.includeStaffNames === true,
  };
  const prefs = (school.data.reportPreferences ?? {}) as RecordData;
  ctx.app.writer.update(school, {
    reportPreferences: { ...prefs, healthReportSettings: settings },
  });
  ctx.app.writer.notify(claims.school, ['school']);
  return { __typename: 'HealthReportSettings', ...settings };
}

/**
 * Whether the school's figures join the cross-school averages. The date it opted in is kept
 * while it stays in; opting out clears it.
 */
function updateCrossSchoolBenchmarkingOptIn(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw notFound('School not found.');
  if (typeof args.optedIn !== 'boolean') throw badInput('optedIn must be true or false.');
  const prefs = (school.data.reportPreferences ?? {}) as RecordData;
  const before = (prefs.crossSchoolBenchmarking ?? {}) as RecordData;
  const optedInAt = !args.optedIn
    ? null
    : before.optedIn === true && typeof before.optedInAt === 'string'
      ? before.optedInAt
      : serverNow(ctx.app).toISOString();
  const entry = { optedIn: args.optedIn, optedInAt };
  ctx.app.writer.update(school, {
    reportPreferences: { ...prefs, crossSchoolBenchmarking: entry },
  });
  ctx.app.writer.notify(claims.school, ['school']);
  return { __typename: 'CrossSchoolBenchmarkingOptIn', ...entry };
}

export const healthReportSettingFields: { mutation: RootFields<RequestCtx> } = {
  mutation: {
    updateHealthReportSettings: {
      type: 'HealthReportSettings',
      resolve: updateHealthReportSettings,
    },
    updateCrossSchoolBenchmarkingOptIn: {
      type: 'CrossSchoolBenchmarkingOptIn',
      resolve: updateCrossSchoolBenchmarkingOptIn,
    },
  },
};
