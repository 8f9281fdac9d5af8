import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { requirePermission } from '../staff/staffPermission.js';

// Whether the daily early-warning check runs for the school, and which of its rules. Kept on the
// school record as `schoolAlertSettings` {enabled, disabledRules}.

export const ALERT_RULES = [
  {
    rule: 'CLASS_ATTENDANCE_DECLINE',
    label: 'Class attendance falling',
    description: "A class's attendance has fallen over the last few weeks.",
    howWorkedOut:
      "Each class's attendance rate over the last two weeks against the four weeks before, with at least 20 marks in each. An alert when it is 10 points or more lower; serious from 20 points.",
  },
  {
    rule: 'STUDENT_SUBJECT_DROP',
    label: 'Student scores down in several subjects',
    description: "A student's scores have dropped in more than one subject.",
    howWorkedOut:
      "Each student's subject averages this term against last term. An alert when two or more subjects are 10 points or more lower; serious from three subjects.",
  },
  {
    rule: 'SCORES_NOT_ENTERED',
    label: 'Scores not entered',
    description: 'Assessment scores are still missing after they were due.',
    howWorkedOut:
      "Each score component of this term once its scores are due (its “scores due by” date, else when two thirds of the term have passed): the students of the subject's classes with no score in it. Serious two weeks after it was due when a quarter or more are missing.",
  },
  {
    rule: 'CLASS_MISSING_RESULTS',
    label: 'Class with many missing results',
    description: 'Many students of a class have no result in a subject.',
    howWorkedOut:
      "The share of a class's students with no result this term in a subject others in the class have results in. An alert from 30% and at least 3 students; serious from half the class.",
  },
  {
    rule: 'FEE_COLLECTION_BEHIND',
    label: 'Fee collection behind',
    description: "This term's fee collection is behind the part of the term gone.",
    howWorkedOut:
      "The share of this term's bills paid so far against the share of the term gone, from three weeks in. An alert 25 points or more behind; serious in the last quarter of the term.",
  },
] as const;

export const ALERT_RULE_NAMES: readonly string[] = ALERT_RULES.map((r) => r.rule);

function schoolOf(ctx: RequestCtx, school: string) {
  const rec = ctx.app.records.get('schools', school);
  if (!rec || rec.deleted) throw notFound('School not found.');
  return rec;
}

/** The school's switch and rules as kept on its record, every rule on unless turned off. */
export function alertSettingsOf(school: RecordData) {
  const stored = (school.schoolAlertSettings ?? {}) as RecordData;
  const off = Array.isArray(stored.disabledRules) ? stored.disabledRules.map(String) : [];
  return {
    __typename: 'SchoolAlertSettings',
    enabled: stored.enabled !== false,
    lastRunAt:
      typeof school.schoolAlertsCheckedAt === 'string' ? school.schoolAlertsCheckedAt : null,
    rules: ALERT_RULES.map((r) => ({
      __typename: 'SchoolAlertRuleSetting',
      ...r,
      enabled: !off.includes(r.rule),
    })),
  };
}

/** Read by the administrator and by staff the early-warning page admits. */
function schoolAlertSettings(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ['VIEW_REPORTS', 'MANAGE_FINANCES']);
  return alertSettingsOf(schoolOf(ctx, claims.school).data);
}

function updateSchoolAlertSettings(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const school = schoolOf(ctx, claims.school);
  const next = { ...((school.data.schoolAlertSettings ?? {}) as RecordData) };
  if (args.enabled !== undefined && args.enabled !== null) {
    if (typeof args.enabled !== 'boolean') throw badInput('enabled must be true or false.');
    next.enabled = args.enabled;
  }
  if (args.disabledRules !== undefined && args.disabledRules !== null) {
    if (!Array.isArray(args.disabledRules))
      throw badInput('Give the rules that are off as a list.');
    const unknown = args.disabledRules.find((r) => !ALERT_RULE_NAMES.includes(String(r)));
    if (unknown !== undefined)
      throw badInput(`There is no alert rule called "${String(unknown)}".`);
    next.disabledRules = [...new Set(args.disabledRules.map(String))];
  }
  const saved = ctx.app.writer.update(school, { schoolAlertSettings: next });
  ctx.app.writer.notify(claims.school, ['school']);
  return alertSettingsOf(saved.data);
}

export const schoolAlertSettingFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    schoolAlertSettings: { type: 'SchoolAlertSettings', resolve: schoolAlertSettings },
  },
  mutation: {
    updateSchoolAlertSettings: {
      type: 'SchoolAlertSettings',
      resolve: updateSchoolAlertSettings,
    },
  },
};
