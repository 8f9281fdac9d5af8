// The teacher dashboard's wording and arithmetic, kept apart from the page so each rule is
// plain to read and to check.
import { counted } from '@tvh/common/naming/counted';
import { enumLabel, titleCase } from '@tvh/common/naming/textCase';

type Rec = Record<string, unknown>;

export const RECENT_WINDOW_MS = 2_592_000_000;
export const RECENT_LIMIT = 8;

const WEEKDAY_NAMES = [null, 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', null] as const;

export function greeting(now: Date): string {
  const hour = now.getHours();
  if (hour < 12) return 'Good morning';
  if (hour < 17) return 'Good afternoon';
  return 'Good evening';
}

/** Today's weekday as the schedule names it; none on Saturday and Sunday. */
export function weekdayName(now: Date): string | null {
  return WEEKDAY_NAMES[now.getDay()];
}

/** Minutes of the day of "h:mm AM"; null when it cannot be read. */
export function clockMinutes(value: unknown): number | null {
  if (typeof value !== 'string') return null;
  const match = /^\s*(\d{1,2}):(\d{2})\s*(AM|PM)\s*$/i.exec(value);
  if (!match) return null;
  const hour = Number(match[1]);
  const minute = Number(match[2]);
  if (hour < 1 || hour > 12 || minute > 59) return null;
  const pm = match[3].toUpperCase() === 'PM';
  return ((hour % 12) + (pm ? 12 : 0)) * 60 + minute;
}

export interface DashboardSlot {
  period?: number | null;
  event?: string | null;
  timeStart?: string | null;
  timeEnd?: string | null;
  className?: string | null;
  subject?: { name?: string | null } | null;
  facility?: { name?: string | null } | null;
  currentWeekTopic?: {
    objective?: string | null;
    topic?: { title?: string | null } | null;
  } | null;
}

/** The day's lessons in time order; a start that cannot be read sorts first. */
export function sortedPeriods<T extends DashboardSlot>(periods: readonly T[]): T[] {
  return [...periods].sort(
    (a, b) => (clockMinutes(a.timeStart) ?? 0) - (clockMinutes(b.timeStart) ?? 0),
  );
}

export type PeriodState = 'NOW' | 'DONE' | 'LATER';

export function periodState(slot: DashboardSlot, now: Date): PeriodState {
  const at = now.getHours() * 60 + now.getMinutes() + now.getSeconds() / 60;
  const start = clockMinutes(slot.timeStart);
  const end = clockMinutes(slot.timeEnd);
  if (start !== null && end !== null && at >= start && at < end) return 'NOW';
  if (end !== null && end < at) return 'DONE';
  return 'LATER';
}

/** Subject names as people write them; a short name is an abbreviation ("ICT"). */
export const subjectLabel = (name: unknown) => titleCase(String(name ?? ''), true);

const statusOf = (r: Rec) => String(r.status ?? '').toUpperCase();
const isLate = (r: Rec) => r.late === true || r.late === 1 || statusOf(r) === 'LATE';

export interface AttendanceFigures {
  marked: number;
  present: number;
  late: number;
  absent: number;
  /** Whole percent; null when nothing is marked. A late arrival is not present here. */
  rate: number | null;
}

export function attendanceFigures(records: readonly Rec[]): AttendanceFigures {
  const marked = records.filter((r) => statusOf(r) !== 'NOT_MARKED').length;
  const present = records.filter((r) => statusOf(r) === 'PRESENT').length;
  return {
    marked,
    present,
    late: records.filter(isLate).length,
    absent: records.filter((r) => statusOf(r) === 'ABSENT').length,
    rate: marked > 0 ? Math.round((present / marked) * 100) : null,
  };
}

export interface AttendancePill {
  label: string;
  tone: 'green' | 'red' | 'amber' | 'blue' | 'purple' | 'grey';
}

const PILLS: Record<string, AttendancePill> = {
  PRESENT: { label: 'Present', tone: 'green' },
  ABSENT: { label: 'Absent', tone: 'red' },
  LATE: { label: 'Late', tone: 'amber' },
  EXCUSED: { label: 'Excused', tone: 'blue' },
  ON_LEAVE: { label: 'Leave', tone: 'purple' },
  NOT_MARKED: { label: '—', tone: 'grey' },
};

export function attendancePill(status: unknown): AttendancePill {
  const key = String(status ?? '');
  return PILLS[key] ?? { label: key, tone: 'grey' };
}

/** "09:05 AM" of a stored time; "" when there is none. */
export function signInClock(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '';
  const at = new Date(value);
  if (Number.isNaN(at.getTime())) return '';
  return at.toLocaleTimeString('en-US', { hour: '2-digit', minute: '2-digit' });
}

/** The chip of today's own sign-in, from a record dated today. */
export function signInChip(record: Rec | null): string | null {
  if (!record) return null;
  if (statusOf(record) === 'PRESENT') {
    const at = signInClock(record.signInTime);
    return at ? `Signed in · ${at}` : 'Signed in';
  }
  return titleCase(String(record.status ?? '').replace(/_/g, ' '));
}

export function draftsLine(drafts: number): string | null {
  return drafts > 0 ? `${counted(drafts, 'draft')} not yet published` : null;
}

export type DotTone = 'green' | 'grey' | 'amber' | 'red';

export function assignmentDot(status: unknown): DotTone {
  const s = String(status ?? '').toUpperCase();
  if (s === 'PUBLISHED') return 'green';
  if (s === 'CLOSED' || s === 'ARCHIVED') return 'grey';
  return 'amber';
}

export function questionSetDot(status: unknown): DotTone {
  const s = String(status ?? '').toUpperCase();
  if (s === 'APPROVED') return 'green';
  if (s === 'DISAPPROVED') return 'red';
  return 'amber';
}

/** "General paper - JSS 1": the paper in words, and the class by its level. */
export function questionSetTitle(set: Rec, className: (level: unknown) => string): string {
  const raw = typeof set.paper === 'string' ? set.paper.trim() : '';
  const words = raw.replace(/_/g, ' ').toLowerCase();
  const paper = words ? words.charAt(0).toUpperCase() + words.slice(1) : 'General paper';
  return `${paper} - ${className(set.classNum)}`;
}

/** A class level's name: the live class of that level, else "Class <n>". */
export function classNameByLevel(classes: readonly Rec[]): (level: unknown) => string {
  return (level) => {
    const n = Number(level);
    const found = classes.find((c) => Number(c.classNum) === n && c.name);
    if (found) return String(found.name);
    return level === null || level === undefined || level === '' ? 'Class' : `Class ${level}`;
  };
}

export interface ActivityItem {
  key: string;
  label: string;
  sub: string;
  at: number;
}

export function relativeAgo(at: number, now: number): string {
  const gap = Math.max(0, now - at);
  if (gap < 60_000) return 'just now';
  if (gap < 3_600_000) return `${Math.floor(gap / 60_000)}m ago`;
  if (gap < 86_400_000) return `${Math.floor(gap / 3_600_000)}h ago`;
  return `${Math.floor(gap / 86_400_000)}d ago`;
}

const timeOf = (value: unknown): number | null => {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const t = new Date(value).getTime();
  return Number.isNaN(t) ? null : t;
};

/** The teacher's assignments and the server's log of their question sets, last 30 days. */
export function recentActivity(
  assignments: readonly Rec[],
  log: readonly Rec[],
  now: number,
): ActivityItem[] {
  const items: ActivityItem[] = [];
  for (const a of assignments) {
    const at = timeOf(a.updatedAt);
    if (at === null) continue;
    items.push({
      key: `a:${String(a.id)}`,
      label: String(a.title ?? ''),
      sub: enumLabel(a.status),
      at,
    });
  }
  for (const entry of log) {
    const at = timeOf(entry.createdAt);
    if (at === null) continue;
    const description = typeof entry.description === 'string' ? entry.description : '';
    items.push({
      key: `l:${String(entry.id)}`,
      label: description || 'Question set',
      sub: 'Question bank',
      at,
    });
  }
  return items
    .filter((i) => now - i.at <= RECENT_WINDOW_MS)
    .sort((a, b) => b.at - a.at)
    .slice(0, RECENT_LIMIT);
}
