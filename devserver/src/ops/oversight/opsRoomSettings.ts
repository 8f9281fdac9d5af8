import type { RequestCtx } from '../../appTypes.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { requireRole } from '../platform/guard.js';

// The Control Room's switch and, per kind of item, whether the check looks for it, when it is
// due and how long it waits before it is passed on. The kinds are this server's own list; a
// school only changes their timings within each kind's bounds.

interface KindDefaults {
  kind: string;
  label: string;
  about: string;
  group: string;
  dueFrom: string;
  fixedWhen: string;
  unit: 'MINUTES' | 'HOURS' | 'DAYS';
  maxValue: number;
  dueAfter: number;
  escalateAfter: number;
  adminAfter: number;
  nextInLine: string;
}

const KINDS: readonly KindDefaults[] = [
  {
    kind: 'REGISTER_LATE',
    label: 'Register not taken',
    about: "A class's register is not taken by the cut-off.",
    group: 'ATTENDANCE',
    dueFrom: 'The attendance cut-off',
    fixedWhen: 'The register is taken.',
    unit: 'MINUTES',
    maxValue: 240,
    dueAfter: 30,
    escalateAfter: 30,
    adminAfter: 60,
    nextInLine: 'Attendance monitors',
  },
  {
    kind: 'LESSON_NO_TEACHER',
    label: 'Lesson without a teacher',
    about: 'A lesson has started and nobody has checked in to teach it.',
    group: 'ATTENDANCE',
    dueFrom: 'The start of the lesson',
    fixedWhen: 'A teacher checks in or a cover teacher is assigned.',
    unit: 'MINUTES',
    maxValue: 120,
    dueAfter: 10,
    escalateAfter: 10,
    adminAfter: 20,
    nextInLine: 'Attendance monitors',
  },
  {
    kind: 'COVER_PLAN_CHECK',
    label: 'Cover plan to check',
    about: 'A cover plan was proposed for a teacher who is away.',
    group: 'STAFF',
    dueFrom: 'The plan is proposed',
    fixedWhen: 'The plan is accepted or cancelled.',
    unit: 'MINUTES',
    maxValue: 480,
    dueAfter: 60,
    escalateAfter: 60,
    adminAfter: 120,
    nextInLine: 'Attendance monitors',
  },
  {
    kind: 'APPROVAL_WAITING',
    label: 'Approval waiting',
    about: 'A request waits for an approval.',
    group: 'APPROVALS',
    dueFrom: 'The request is made',
    fixedWhen: 'The request is approved or refused.',
    unit: 'DAYS',
    maxValue: 30,
    dueAfter: 2,
    escalateAfter: 2,
    adminAfter: 5,
    nextInLine: 'Head of Year',
  },
  {
    kind: 'REPORT_LATE',
    label: 'Report late',
    about: 'A report is not written by its deadline.',
    group: 'REPORTS',
    dueFrom: 'The report deadline',
    fixedWhen: 'The report is submitted.',
    unit: 'DAYS',
    maxValue: 30,
    dueAfter: 1,
    escalateAfter: 2,
    adminAfter: 4,
    nextInLine: 'Head of Year',
  },
  {
    kind: 'MAINTENANCE_OPEN',
    label: 'Maintenance job open',
    about: 'A maintenance request is still open.',
    group: 'OPERATIONS',
    dueFrom: 'The request is made',
    fixedWhen: 'The job is marked done.',
    unit: 'DAYS',
    maxValue: 60,
    dueAfter: 3,
    escalateAfter: 3,
    adminAfter: 7,
    nextInLine: 'Operations lead',
  },
  {
    kind: 'ALERT_SERIOUS',
    label: 'Serious early warning',
    about: 'The daily check of the records raised a serious early-warning alert.',
    group: 'EARLY_WARNING',
    dueFrom: 'The alert is raised',
    fixedWhen: 'The alert is marked as seen, dismissed or no longer found.',
    unit: 'DAYS',
    maxValue: 30,
    dueAfter: 2,
    escalateAfter: 0,
    adminAfter: 0,
    nextInLine: '',
  },
];

const TIMINGS = ['dueAfter', 'escalateAfter', 'adminAfter'] as const;

function storedKinds(school: RecordData): Record<string, RecordData> {
  const stored = school.opsRoomKinds;
  return stored && typeof stored === 'object' && !Array.isArray(stored)
    ? (stored as Record<string, RecordData>)
    : {};
}

/** The Control Room's switch and each kind's timings as the school has them. */
export function opsRoomSettingsOf(school: RecordData) {
  const stored = storedKinds(school);
  return {
    enabled: school.opsRoomEnabled !== false,
    lastRunAt: typeof school.opsRoomCheckedAt === 'string' ? school.opsRoomCheckedAt : null,
    kinds: KINDS.map((k) => {
      const own = stored[k.kind] ?? {};
      const timing = (key: (typeof TIMINGS)[number]) =>
        typeof own[key] === 'number' ? (own[key] as number) : k[key];
      return {
        ...k,
        enabled: own.enabled !== false,
        dueFixed: typeof own.dueFixed === 'string' ? own.dueFixed : null,
        dueAfter: timing('dueAfter'),
        escalateAfter: timing('escalateAfter'),
        adminAfter: timing('adminAfter'),
      };
    }),
  };
}

function schoolOf(ctx: RequestCtx, school: string) {
  const rec = ctx.app.records.get('schools', school);
  if (!rec) throw notFound('School not found.');
  return rec;
}

function kindPatch(raw: RecordData): RecordData {
  const known = KINDS.find((k) => k.kind === raw.kind);
  if (!known) throw badInput(`There is no kind of item called "${String(raw.kind)}".`);
  const patch: RecordData = {};
  if (raw.enabled !== undefined && raw.enabled !== null) {
    if (typeof raw.enabled !== 'boolean') throw badInput('enabled must be true or false.');
    patch.enabled = raw.enabled;
  }
  for (const key of TIMINGS) {
    const v = raw[key];
    if (v === undefined || v === null) continue;
    if (typeof v !== 'number' || !Number.isInteger(v) || v < 0 || v > known.maxValue)
      throw badInput(`${known.label}: ${key} must be a whole number from 0 to ${known.maxValue}.`);
    patch[key] = v;
  }
  if (raw.dueFixed !== undefined) {
    const fixed = typeof raw.dueFixed === 'string' ? raw.dueFixed.trim() : '';
    if (fixed && !/^([01]\d|2[0-3]):[0-5]\d$/.test(fixed))
      throw badInput(`${known.label}: a fixed deadline is a time such as 09:30.`);
    patch.dueFixed = fixed || null;
  }
  return patch;
}

function updateSettings(args: Record<string, unknown>, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  if (claims.role !== 'admin') throw forbidden('Only the admin can change the Control Room.');
  const school = schoolOf(ctx, claims.school);
  const patch: RecordData = {};
  if (args.enabled !== undefined && args.enabled !== null) {
    if (typeof args.enabled !== 'boolean') throw badInput('enabled must be true or false.');
    patch.opsRoomEnabled = args.enabled;
  }
  if (args.kinds !== undefined && args.kinds !== null) {
    if (!Array.isArray(args.kinds)) throw badInput('Give the kinds as a list.');
    const kinds = { ...storedKinds(school.data) };
    // Every kind is checked before any is kept, so a bad one leaves the settings as they were.
    const patches = (args.kinds as RecordData[]).map((raw) => [String(raw.kind), kindPatch(raw)]);
    for (const [kind, change] of patches as [string, RecordData][])
      kinds[kind] = { ...(kinds[kind] ?? {}), ...change };
    patch.opsRoomKinds = kinds;
  }
  const saved = ctx.app.writer.update(school, patch);
  return opsRoomSettingsOf(saved.data);
}

export const opsRoomSettingFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    opsRoomSettings: {
      type: 'OpsRoomSettings',
      resolve: (_args, ctx) => {
        const claims = requireRole(ctx, 'admin');
        return opsRoomSettingsOf(schoolOf(ctx, claims.school).data);
      },
    },
  },
  mutation: {
    updateOpsRoomSettings: { type: 'OpsRoomSettings', resolve: updateSettings },
  },
};
