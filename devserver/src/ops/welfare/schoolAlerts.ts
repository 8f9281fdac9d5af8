import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { ROLE_STORE } from '../../accounts.js';
import { badInput, forbidden, GqlError, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { person } from '../platform/people.js';
import { ALERT_RULES } from './schoolAlertSettings.js';
import { serverNow } from '../platform/serverClock.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { requireAuth } from '../platform/guard.js';
import { schedulerOf } from '../../schedule/scheduler.js';
import { currentTermId } from '../students/studentPage.js';
import { ALERT_CHECK_JOB } from './alertCheck.js';

// The early-warning alerts the daily check raised (alertCheck.ts), and what people do with
// them. "Check now" runs that same check at once through the scheduler. Who reads which alert
// follows the area of its rule: the administrator everything, holders of VIEW_REPORTS the
// academic and staffing alerts, holders of MANAGE_FINANCES the finance ones; only the
// administrator runs the check.

const STORE = 'school_alerts';
export const ALERT_STATUSES = ['OPEN', 'ACKNOWLEDGED', 'DISMISSED', 'RESOLVED'] as const;
const SEVERITY_ORDER: Record<string, number> = { HIGH: 0, MEDIUM: 1, LOW: 2 };
const MAX_NOTE = 1000;

type Area = 'ACADEMIC' | 'STAFFING' | 'FINANCE';

const AREA_OF_RULE: Record<string, Area> = {
  CLASS_ATTENDANCE_DECLINE: 'ACADEMIC',
  STUDENT_SUBJECT_DROP: 'ACADEMIC',
  SCORES_NOT_ENTERED: 'STAFFING',
  CLASS_MISSING_RESULTS: 'ACADEMIC',
  FEE_COLLECTION_BEHIND: 'FINANCE',
};

interface Access {
  canSeeAcademic: boolean;
  canSeeStaffing: boolean;
  canSeeFinance: boolean;
  canManage: boolean;
}

function accessOf(ctx: RequestCtx, claims: TokenClaims): Access {
  if (claims.role === 'admin')
    return { canSeeAcademic: true, canSeeStaffing: true, canSeeFinance: true, canManage: true };
  const reports = holdsPermission(ctx, claims, ['VIEW_REPORTS']);
  const finance = holdsPermission(ctx, claims, ['MANAGE_FINANCES']);
  return {
    canSeeAcademic: reports,
    canSeeStaffing: reports,
    canSeeFinance: finance,
    canManage: false,
  };
}

const seesAny = (a: Access) => a.canSeeAcademic || a.canSeeStaffing || a.canSeeFinance;

function sees(access: Access, data: RecordData): boolean {
  const area = AREA_OF_RULE[String(data.rule)];
  if (area === 'ACADEMIC') return access.canSeeAcademic;
  if (area === 'STAFFING') return access.canSeeStaffing;
  if (area === 'FINANCE') return access.canSeeFinance;
  // An alert of a rule this server does not know is the administrator's alone.
  return access.canManage;
}

/** The caller's access, refused outright when they may see no alert at all. */
function requireSight(ctx: RequestCtx): { claims: TokenClaims; access: Access } {
  const claims = requireAuth(ctx);
  const access = accessOf(ctx, claims);
  if (!seesAny(access)) throw forbidden('You do not have permission to see early-warning alerts.');
  return { claims, access };
}

const list = (v: unknown): Json[] => (Array.isArray(v) ? (v as Json[]) : []);

function shaped(data: RecordData): RecordData {
  const rule = ALERT_RULES.find((r) => r.rule === data.rule);
  return {
    ...data,
    __typename: 'SchoolAlert',
    ruleLabel: rule?.label ?? String(data.rule ?? ''),
    howWorkedOut: (data.howWorkedOut as Json) ?? rule?.howWorkedOut ?? null,
    audience: (data.audience as Json) ?? AREA_OF_RULE[String(data.rule)] ?? null,
    evidence: list(data.evidence),
    explanations: list(data.explanations),
    dataNotes: list(data.dataNotes),
    actions: list(data.actions),
    healthReportIssues: list(data.healthReportIssues),
    series: (data.series as Json) ?? null,
    table: (data.table as Json) ?? null,
    subject: (data.subject as Json) ?? null,
  };
}

function statusList(v: unknown): string[] | null {
  if (v === undefined || v === null) return null;
  const values = Array.isArray(v) ? v : [v];
  return values.map((s) => {
    const status = String(s).toUpperCase();
    if (!(ALERT_STATUSES as readonly string[]).includes(status))
      throw badInput(`There is no alert status called "${String(s)}".`);
    return status;
  });
}

function ruleOf(v: unknown): string | null {
  if (v === undefined || v === null || v === '') return null;
  const rule = String(v).toUpperCase();
  if (!AREA_OF_RULE[rule]) throw badInput(`There is no alert rule called "${String(v)}".`);
  return rule;
}

const time = (v: unknown) => (typeof v === 'string' ? v : '');

function visibleAlerts(ctx: RequestCtx, claims: TokenClaims, access: Access): RecordData[] {
  return ctx.app.records
    .list(STORE, { school: claims.school })
    .map((r) => r.data)
    .filter((d) => sees(access, d));
}

function lastRunAt(ctx: RequestCtx, school: string): string | null {
  const rec = ctx.app.records.get('schools', school);
  const at = rec?.data.schoolAlertsCheckedAt;
  return typeof at === 'string' ? at : null;
}

function summaryOf(ctx: RequestCtx, claims: TokenClaims, access: Access, rule: string | null) {
  const open = visibleAlerts(ctx, claims, access).filter(
    (d) => (d.status === 'OPEN' || d.status === 'ACKNOWLEDGED') && (!rule || d.rule === rule),
  );
  const count = (severity: string) => open.filter((d) => d.severity === severity).length;
  return {
    __typename: 'SchoolAlertSummary',
    open: open.length,
    high: count('HIGH'),
    medium: count('MEDIUM'),
    low: count('LOW'),
    lastRunAt: lastRunAt(ctx, claims.school),
  };
}

/** One alert of the caller's school that the caller may see; others are not found. */
function visibleAlert(ctx: RequestCtx, claims: TokenClaims, access: Access, id: unknown) {
  const rec = typeof id === 'string' && id ? ctx.app.records.get(STORE, id) : null;
  if (!rec || rec.deleted || rec.school !== claims.school || !sees(access, rec.data))
    throw notFound('Alert not found.');
  return rec;
}

function handlerName(ctx: RequestCtx, claims: TokenClaims): string | null {
  if (claims.role === 'admin') return 'Administrator';
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  return rec ? person(rec).name || null : null;
}

function noteOf(v: unknown): string | null {
  if (v === undefined || v === null) return null;
  if (typeof v !== 'string') throw badInput('The note must be text.');
  const note = v.trim();
  if (note.length > MAX_NOTE) throw badInput(`Keep the note to ${MAX_NOTE} characters.`);
  return note || null;
}

/** Moves an alert from one of `from` to `to`, stamping who did it; other states are refused. */
function move(
  ctx: RequestCtx,
  args: Record<string, unknown>,
  from: readonly string[],
  to: string,
  refusal: string,
  note: string | null,
) {
  const { claims, access } = requireSight(ctx);
  const rec: StoredRecord = visibleAlert(ctx, claims, access, args.id);
  if (!from.includes(String(rec.data.status))) throw badInput(refusal);
  // The check brings a dismissed alert back only when it gets more serious or the term changes.
  const dismissal =
    to === 'DISMISSED'
      ? {
          dismissedSeverity: rec.data.severity ?? null,
          dismissedTerm: currentTermId(ctx.app, claims.school),
        }
      : { dismissedSeverity: null, dismissedTerm: null };
  const saved = ctx.app.writer.update(rec, {
    ...dismissal,
    status: to,
    handledAt: serverNow(ctx.app).toISOString(),
    handledByName: handlerName(ctx, claims),
    note,
  });
  return { __typename: 'SchoolAlert', id: saved.id, status: saved.data.status };
}

export const schoolAlertFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    mySchoolAlertAccess: {
      type: 'SchoolAlertAccess',
      resolve: (_args, ctx) => ({
        __typename: 'SchoolAlertAccess',
        ...accessOf(ctx, requireAuth(ctx)),
      }),
    },
    schoolAlerts: {
      type: 'SchoolAlert',
      resolve: (args, ctx) => {
        const { claims, access } = requireSight(ctx);
        const statuses = statusList(args.status);
        const rule = ruleOf(args.rule);
        return visibleAlerts(ctx, claims, access)
          .filter((d) => !statuses || statuses.includes(String(d.status)))
          .filter((d) => !rule || d.rule === rule)
          .sort(
            (a, b) =>
              (SEVERITY_ORDER[String(a.severity)] ?? 3) -
                (SEVERITY_ORDER[String(b.severity)] ?? 3) ||
              time(b.lastSeenAt ?? b.firstDetectedAt).localeCompare(
                time(a.lastSeenAt ?? a.firstDetectedAt),
              ),
          )
          .map(shaped);
      },
    },
    schoolAlertSummary: {
      type: 'SchoolAlertSummary',
      resolve: (args, ctx) => {
        const { claims, access } = requireSight(ctx);
        return summaryOf(ctx, claims, access, ruleOf(args.rule));
      },
    },
    schoolAlert: {
      type: 'SchoolAlert',
      resolve: (args, ctx) => {
        const { claims, access } = requireSight(ctx);
        return shaped(visibleAlert(ctx, claims, access, args.id).data);
      },
    },
  },
  mutation: {
    acknowledgeSchoolAlert: {
      type: 'SchoolAlert',
      resolve: (args, ctx) =>
        move(
          ctx,
          args,
          ['OPEN'],
          'ACKNOWLEDGED',
          'Only an open alert can be marked as seen.',
          noteOf(args.note),
        ),
    },
    dismissSchoolAlert: {
      type: 'SchoolAlert',
      resolve: (args, ctx) =>
        move(
          ctx,
          args,
          ['OPEN', 'ACKNOWLEDGED'],
          'DISMISSED',
          'This alert is already dismissed or no longer found.',
          noteOf(args.note),
        ),
    },
    reopenSchoolAlert: {
      type: 'SchoolAlert',
      resolve: (args, ctx) =>
        move(ctx, args, ['DISMISSED'], 'OPEN', 'Only a dismissed alert can be reopened.', null),
    },
    runSchoolAlertsNow: {
      type: 'SchoolAlertSummary',
      resolve: async (_args, ctx) => {
        const claims = requireAuth(ctx);
        const access = accessOf(ctx, claims);
        if (!access.canManage) throw forbidden('Only the school admin can run the check.');
        const school = ctx.app.records.get('schools', claims.school);
        if (!school || school.deleted) throw notFound('School not found.');
        try {
          await schedulerOf(ctx.app).runNow(ALERT_CHECK_JOB, claims.school, ctx.receivedAt);
        } catch (err) {
          console.error('[devserver] the early-warning check failed:', err);
          throw new GqlError(
            'INTERNAL_SERVER_ERROR',
            'The check could not be run. The list is as it was; try again.',
          );
        }
        return summaryOf(ctx, claims, access, null);
      },
    },
  },
};
