import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { createNotification } from '../../notifications.js';
import type { ScheduledJob } from '../../schedule/scheduler.js';
import { OPS_RULES } from './opsRules.js';
import type { OpsFinding } from './opsFindings.js';
import { momentIn, schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { opsRoomSettingsOf } from './opsRoomSettings.js';
import { isOpen, OPS_ITEMS } from './opsItemStore.js';
import { clockMinutes } from '../platform/serverClock.js';

// The Control Room's check: runs the school's switched-on kinds over its records and keeps the
// operations items in step. A thing found for the first time opens an item with its owner,
// deadline and escalation path; one still found is brought up to date (an owner or deadline set
// by hand is kept); one no longer found is fixed, unless its day is over, when it ran out of
// time. Past the deadline the owner is told, after the first wait the next in line, after the
// second the administrator. It runs on every look of the scheduler and on "Check now".

export const OPS_CHECK_JOB = 'control-room';
const CHECKER = 'Control Room check';
const UNIT_MS = { MINUTES: 60_000, HOURS: 3_600_000, DAYS: 86_400_000 } as const;

type KindSettings = ReturnType<typeof opsRoomSettingsOf>['kinds'][number];

export interface OpsCheckResult {
  opened: number;
  fixed: number;
  expired: number;
  passedOn: number;
}

const lastChecks = new WeakMap<App, Map<string, string>>();

/** When the school's room was last checked: this process's last check, else the stored one. */
export function lastCheckedAt(app: App, school: string): string | null {
  const mine = lastChecks.get(app)?.get(school);
  const stored = app.records.get('schools', school)?.data.opsRoomCheckedAt;
  return mine ?? (typeof stored === 'string' ? stored : null);
}

function deadlineOf(finding: OpsFinding, kind: KindSettings, zone?: string): Date {
  const fixed = kind.dueFixed ? clockMinutes(kind.dueFixed) : null;
  if (fixed !== null)
    return momentIn(finding.day ?? wallClockOf(finding.dueFrom, zone).dayKey, fixed, zone);
  return new Date(finding.dueFrom.getTime() + kind.dueAfter * UNIT_MS[kind.unit]);
}

function pathOf(item: RecordData, kind: KindSettings, due: number) {
  const wait = UNIT_MS[kind.unit];
  const before = Array.isArray(item.escalationPath) ? (item.escalationPath as RecordData[]) : [];
  const reached = (level: number) => before.some((s) => s.level === level && s.reached === true);
  const owner = (item.owner ?? {}) as RecordData;
  const next = due + kind.escalateAfter * wait;
  const path = [
    { level: 0, label: String(owner.name ?? 'Owner'), at: item.firstDetectedAt, reached: true },
    { level: 1, label: kind.nextInLine, at: new Date(next).toISOString(), reached: reached(1) },
    {
      level: 2,
      label: 'Admin',
      at: new Date(next + kind.adminAfter * wait).toISOString(),
      reached: reached(2),
    },
  ];
  // A kind with nobody in line between its owner and the administrator, or owned by the
  // administrator already, passes nothing on.
  const between = kind.nextInLine ? path : path.filter((s) => s.level !== 1);
  return owner.isAdmin === true && !kind.nextInLine ? between.slice(0, 1) : between;
}

/**
 * Who each "next in line" of the kinds stands for: the staff holding any of these permissions.
 * Heads of year are the school's academic leads, the operations lead the general support staff.
 */
const NEXT_IN_LINE_PERMISSIONS: Readonly<Record<string, readonly string[]>> = {
  'Attendance monitors': ['MONITOR_ATTENDANCE'],
  'Head of Year': ['ACADEMIC_QUALITY', 'VIEW_REPORTS'],
  'Operations lead': ['GENERAL_SUPPORT'],
};

/** The staff a step of the path stands for; the administrator when the school has nobody there. */
function nextInLineOf(app: App, school: string, label: string): string[] {
  const wanted = NEXT_IN_LINE_PERMISSIONS[label] ?? [];
  const people = ['teachers', 'non_teaching_staff'].flatMap((store) =>
    app.records
      .list(store, { school })
      .filter((r) => !r.deleted)
      .filter((r) => {
        const list = r.data.effectivePermissions ?? r.data.permissions;
        return Array.isArray(list) && list.map(String).some((p) => wanted.includes(p));
      })
      .map((r) => r.id),
  );
  return people.length ? people : [school];
}

function tell(app: App, school: string, to: string[], title: string, message: string) {
  for (const recipient of new Set(to))
    createNotification(app, school, recipient, { title, message, type: 'REMINDER' });
}

/** Marks what the clock has passed: overdue, then each step of the path, telling each in turn. */
function escalated(app: App, school: string, item: RecordData, now: Date, result: OpsCheckResult) {
  const events: RecordData[] = [];
  const at = now.toISOString();
  const title = String(item.title ?? '');
  const owner = (item.owner ?? {}) as RecordData;
  const history = (item.history ?? []) as RecordData[];
  const due = Date.parse(String(item.dueAt ?? ''));
  let level = typeof item.escalationLevel === 'number' ? item.escalationLevel : 0;
  if (
    Number.isFinite(due) &&
    due <= now.getTime() &&
    !history.some((h) => h.action === 'OVERDUE')
  ) {
    events.push({ at, action: 'OVERDUE', byName: CHECKER, text: null });
    tell(app, school, [String(owner.id ?? school)], 'Overdue', `${title} is past its deadline.`);
  }
  const path = (item.escalationPath ?? []) as RecordData[];
  for (const step of path) {
    if (step.level === 0 || step.reached === true) continue;
    if (Date.parse(String(step.at)) > now.getTime()) continue;
    step.reached = true;
    level = Math.max(level, Number(step.level));
    const label = String(step.label);
    events.push({
      at,
      action: 'ESCALATED',
      byName: CHECKER,
      text: `Passed to ${label.toLowerCase()}`,
    });
    const to = step.level === 2 ? [school] : nextInLineOf(app, school, label);
    tell(app, school, to, 'Passed on to you', `${title} was not dealt with in time.`);
    result.passedOn += 1;
  }
  return { escalationLevel: level, escalationPath: path, history: [...history, ...events] };
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/** Writes only what changed, so a check that finds the same things leaves the items alone. */
function updateIfChanged(app: App, rec: StoredRecord, patch: RecordData) {
  const changed = Object.fromEntries(
    Object.entries(patch).filter(([key, value]) => !same(rec.data[key], value)),
  );
  if (Object.keys(changed).length) app.writer.update(rec, changed);
}

export function runOpsCheck(app: App, school: string, now: Date): OpsCheckResult {
  const at = now.toISOString();
  const zone = schoolZoneOf(app, school);
  const today = wallClockOf(now, zone).dayKey;
  const settings = opsRoomSettingsOf(app.records.get('schools', school)?.data ?? {});
  const kinds = new Map(
    settings.kinds.filter((k) => k.enabled && OPS_RULES[k.kind]).map((k) => [k.kind, k]),
  );
  const findings = [...kinds.keys()].flatMap((kind) => OPS_RULES[kind](app, school, now));
  const byKey = new Map<string, StoredRecord>();
  for (const rec of app.records.list(OPS_ITEMS, { school }))
    if (!rec.deleted && typeof rec.data.key === 'string') byKey.set(rec.data.key, rec);
  const result: OpsCheckResult = { opened: 0, fixed: 0, expired: 0, passedOn: 0 };
  const found = new Set<string>();

  for (const finding of findings) {
    found.add(finding.key);
    const kind = kinds.get(finding.kind) as KindSettings;
    const known = byKey.get(finding.key);
    // A closed item stays closed: fixed, closed unfixed or run out of time, it was dealt with.
    if (known && !isOpen(known.data)) continue;
    const base: RecordData = {
      key: finding.key,
      kind: finding.kind,
      kindLabel: kind.label,
      group: kind.group,
      title: finding.title,
      detail: finding.detail,
      count: finding.count,
      subjectLabel: finding.subjectLabel,
      day: finding.day,
      target: finding.target,
      fixedWhen: kind.fixedWhen,
      canMarkDone: false,
    };
    const item: RecordData = known
      ? { ...known.data, ...base }
      : {
          ...base,
          status: 'OPEN',
          ownerSetByHand: false,
          dueSetByHand: false,
          escalationLevel: 0,
          escalationPath: [],
          firstDetectedAt: at,
          resolvedAt: null,
          resolvedHow: null,
          closedByName: null,
          history: [{ at, action: 'OPENED', byName: CHECKER, text: null }],
        };
    if (item.ownerSetByHand !== true) item.owner = finding.owner;
    if (item.dueSetByHand !== true) item.dueAt = deadlineOf(finding, kind, zone).toISOString();
    item.escalationPath = pathOf(item, kind, Date.parse(String(item.dueAt)));
    Object.assign(item, escalated(app, school, item, now, result));
    if (known) updateIfChanged(app, known, item);
    else {
      app.writer.create(OPS_ITEMS, school, item);
      result.opened += 1;
    }
  }

  for (const [key, rec] of byKey) {
    if (found.has(key) || !isOpen(rec.data) || !kinds.has(String(rec.data.kind))) continue;
    const history = Array.isArray(rec.data.history) ? rec.data.history : [];
    const day = typeof rec.data.day === 'string' ? rec.data.day : null;
    // The check looks only at today: an item of an earlier day it no longer sees ran out of time.
    const ranOut = day !== null && day < today;
    app.writer.update(rec, {
      status: ranOut ? 'EXPIRED' : 'RESOLVED',
      resolvedAt: at,
      resolvedHow: ranOut ? 'EXPIRED' : 'CHECK',
      closedByName: CHECKER,
      history: [
        ...history,
        ranOut
          ? { at, action: 'EXPIRED', byName: CHECKER, text: null }
          : {
              at,
              action: 'RESOLVED',
              byName: CHECKER,
              text: String(rec.data.fixedWhen ?? '') || null,
            },
      ],
    });
    if (ranOut) result.expired += 1;
    else result.fixed += 1;
  }
  let checks = lastChecks.get(app);
  if (!checks) lastChecks.set(app, (checks = new Map()));
  checks.set(school, at);
  return result;
}

export const opsCheckJob: ScheduledJob<OpsCheckResult> = {
  name: OPS_CHECK_JOB,
  period: 'continuous',
  dueTime: (app, school) =>
    opsRoomSettingsOf(app.records.get('schools', school)?.data ?? {}).enabled
      ? { minutes: 0 }
      : null,
  run: (app, school, _period, now) => runOpsCheck(app, school, now),
};
