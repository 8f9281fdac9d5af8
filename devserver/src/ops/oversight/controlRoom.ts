import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RootFields } from '../../graphql/execute.js';
import { refOf } from '../../ledger/ledger.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { clockMinutes, dayKeyOf, serverNow } from '../platform/serverClock.js';
import { momentIn, schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { schedulerOf } from '../../schedule/scheduler.js';
import { isOpen, OPS_ITEMS } from './opsItemStore.js';
import { lastCheckedAt, OPS_CHECK_JOB } from './opsCheck.js';
// Stored items only (rawText), trimmed when they were written.
import { rawText } from '../platform/input.js';

// The Control Room's figures and items. The items are the ones the Control Room's check keeps
// (opsCheck.ts), which runs on the scheduler's every look and again when the room is read with
// `refresh`; the figures are counted from them and from the day's registers, lessons and staff
// attendance.

export { isOpen, OPEN_STATUSES, OPS_ITEMS } from './opsItemStore.js';
const WEEK_MS = 7 * 86_400_000;

const GROUP_TITLES: Readonly<Record<string, string>> = {
  ATTENDANCE: 'Registers and lessons',
  STAFF: 'Staff',
  APPROVALS: 'Approvals waiting',
  REPORTS: 'Reports',
  EARLY_WARNING: 'Early warnings',
  TEACHING: 'Teaching',
  HEALTH_REPORT: 'School health report',
  OPERATIONS: 'Operations',
};

export function itemsOf(app: App, school: string): RecordData[] {
  return app.records.list(OPS_ITEMS, { school }).map((r) => r.data);
}

/** An item as the client reads it: overdue worked out now, the owner's admin flag filled. */
export function shaped(item: RecordData, now: Date): RecordData {
  const due = Date.parse(rawText(item.dueAt));
  const owner = (item.owner ?? null) as RecordData | null;
  return {
    ...item,
    __typename: 'OpsItem',
    overdue: isOpen(item) && Number.isFinite(due) && due < now.getTime(),
    owner: owner ? { ...owner, isAdmin: owner.isAdmin === true } : null,
    escalationLevel: typeof item.escalationLevel === 'number' ? item.escalationLevel : 0,
    escalationPath: Array.isArray(item.escalationPath) ? item.escalationPath : [],
    history: Array.isArray(item.history) ? item.history : [],
  };
}

function summaryOf(items: RecordData[], now: Date, zone?: string) {
  const today = wallClockOf(now, zone).dayKey;
  const dueOn = (i: RecordData) => {
    const due = Date.parse(rawText(i.dueAt));
    return Number.isFinite(due) ? wallClockOf(new Date(due), zone).dayKey : null;
  };
  const open = items.filter(isOpen);
  const closedSince = (status: string, since: number) =>
    items.filter((i) => i.status === status && Date.parse(rawText(i.resolvedAt)) >= since).length;
  return {
    open: open.length,
    overdue: open.filter((i) => Date.parse(rawText(i.dueAt)) < now.getTime()).length,
    dueToday: open.filter((i) => dueOn(i) === today).length,
    escalated: open.filter((i) => Number(i.escalationLevel) > 0).length,
    fixedToday: closedSince('RESOLVED', momentIn(today, 0, zone).getTime()),
    notDoneInTime: closedSince('EXPIRED', now.getTime() - WEEK_MS),
  };
}

function liveOf(app: App, school: string, now: Date, zone?: string) {
  const wall = wallClockOf(now, zone);
  const today = wall.dayKey;
  const onToday = (r: { data: RecordData }) => dayKeyOf(r.data.date) === today;
  const lessons = app.records.list('period_attendance', { school }).filter(onToday);
  const sections = app.records.list('class_sections', { school });
  const marked = new Set(
    app.records
      .list('attendance', { school })
      .filter(onToday)
      .map((r) => refOf(r.data.class) ?? refOf(r.data.classSection))
      .filter(Boolean),
  );
  const away = app.records
    .list('staff_attendance', { school })
    .filter(onToday)
    .filter((r) => ['ABSENT', 'ON_LEAVE', 'EXCUSED'].includes(rawText(r.data.status)));
  return {
    lessonsNotStarted: lessons.filter(
      (r) =>
        r.data.status === 'SCHEDULED' &&
        (clockMinutes(r.data.timeStart) ?? 24 * 60) <= wall.minutes,
    ).length,
    registersTaken: sections.filter((s) => marked.has(s.id)).length,
    registersTotal: sections.length,
    staffAway: away.length,
  };
}

async function room(ctx: RequestCtx, claims: TokenClaims, withItems: boolean, refresh = false) {
  const app = ctx.app;
  const school = app.records.get('schools', claims.school);
  if (refresh && school && school.data.opsRoomEnabled !== false) {
    await schedulerOf(app).runNow(OPS_CHECK_JOB, claims.school, ctx.receivedAt);
    // Kept on the school record too, so the time of the last asked-for check outlives a restart.
    app.writer.update(school, { opsRoomCheckedAt: lastCheckedAt(app, claims.school) });
  }
  const now = serverNow(app);
  const data = app.records.get('schools', claims.school)?.data ?? {};
  const zone = schoolZoneOf(app, claims.school);
  const weekday = wallClockOf(now, zone).weekday;
  const isSchoolDay = weekday !== 0 && weekday !== 6;
  const items = itemsOf(app, claims.school);
  const base = {
    enabled: data.opsRoomEnabled !== false,
    asOf: lastCheckedAt(app, claims.school) ?? now.toISOString(),
    isSchoolDay,
    dayNote: isSchoolDay ? null : 'No lessons today: it is the weekend.',
    summary: summaryOf(items, now, zone),
    live: liveOf(app, claims.school, now, zone),
  };
  if (!withItems) return base;
  const open = items.filter(isOpen).map((i) => shaped(i, now));
  const keys = [...new Set([...Object.keys(GROUP_TITLES), ...open.map((i) => rawText(i.group))])];
  const groups = keys.filter(Boolean).map((key) => {
    const mine = open.filter((i) => i.group === key);
    return {
      key,
      title: GROUP_TITLES[key] ?? key,
      open: mine.length,
      overdue: mine.filter((i) => i.overdue === true).length,
    };
  });
  return { ...base, groups, items: open };
}

/**
 * Timetable recovery as the school has it: on, with the administrator editing the cover rules,
 * unless test control says otherwise (`timetableRecovery` on the school record).
 */
function schoolRecovery(app: App, school: string) {
  const stored = app.records.get('schools', school)?.data.timetableRecovery;
  const own = (
    stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {}
  ) as RecordData;
  return { enabled: own.enabled !== false, canEditRules: own.canEditRules !== false };
}

/** The administrator plans everything; staff who watch attendance plan cover too. */
function recoveryAccess(_args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  const recovery = schoolRecovery(ctx.app, claims.school);
  if (!recovery.enabled) return { enabled: false, canPlan: false, canEditRules: false };
  if (claims.role === 'admin')
    return { enabled: true, canPlan: true, canEditRules: recovery.canEditRules };
  const watches = holdsPermission(ctx, claims, ['MONITOR_ATTENDANCE']);
  return { enabled: watches, canPlan: watches, canEditRules: false };
}

/** Test control: timetable recovery on or off, and a look of the scheduler. */
export const controlRoomControlRoutes: Record<string, (app: App, body: RecordData) => unknown> = {
  // With test control no timer runs the school jobs (the tests move the clock): a test asks for
  // the scheduler's look for due work, as a minute passing would, and gets what ran.
  'POST /schedule/tick': async (app) => ({ runs: await schedulerOf(app).tick() }),
  'POST /timetable-recovery': (app, body) => {
    const school =
      typeof body.schoolId === 'string' ? app.records.get('schools', body.schoolId) : null;
    if (!school) throw new Error('Give an existing schoolId.');
    const patch: RecordData = {};
    for (const key of ['enabled', 'canEditRules'])
      if (typeof body[key] === 'boolean') patch[key] = body[key];
    app.writer.update(school, {
      timetableRecovery: { ...schoolRecovery(app, school.id), ...patch },
    });
    return { timetableRecovery: schoolRecovery(app, school.id) };
  },
};

export const controlRoomFields: { query: RootFields<RequestCtx> } = {
  query: {
    opsRoom: {
      type: 'OpsRoom',
      resolve: (args, ctx) => room(ctx, requireRole(ctx, 'admin'), true, args.refresh === true),
    },
    opsRoomStats: {
      type: 'OpsRoom',
      resolve: (_args, ctx) => room(ctx, requireRole(ctx, 'admin'), false),
    },
    myOpsItems: {
      type: 'OpsItem',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
        const now = serverNow(ctx.app);
        return itemsOf(ctx.app, claims.school)
          .filter((i) => isOpen(i) && refOf(i.owner) === claims.sub)
          .map((i) => shaped(i, now));
      },
    },
    myTimetableRecoveryAccess: { type: 'TimetableRecoveryAccess', resolve: recoveryAccess },
  },
};
