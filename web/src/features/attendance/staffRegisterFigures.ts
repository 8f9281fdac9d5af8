// The administrator's register: the day's cards, the roster's order and the 30-day trend.
import { localDayKey } from '@tvh/common/dates/utcDays';
import { knownStatus } from './staffAttendanceStatus';

export interface RegisterRecord {
  id: string;
  staffId?: string | null;
  staff?: { id?: string | null } | null;
  date?: string | null;
  status?: string | null;
  late?: boolean | number | null;
  earlyDeparture?: boolean | number | null;
}

export interface RegisterStaff {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  staffType?: string | null;
}

export const staffIdOf = (r: RegisterRecord): string => r.staffId || r.staff?.id || '';

export const isTeacher = (s: { staffType?: string | null }) =>
  s.staffType === 'Teacher' || s.staffType === 'TEACHER';

const truthy = (v: unknown) => v === true || v === 1;

export interface RegisterCards {
  present: number;
  presentPercent: number;
  absent: number;
  excused: number;
  onLeave: number;
  notMarked: number;
  late: number;
}

export function registerCards(
  staffCount: number,
  dayRecords: readonly RegisterRecord[],
  serverLateCount: number | null,
): RegisterCards {
  const count = (status: string) =>
    dayRecords.filter((r) => knownStatus(r.status) === status).length;
  const present = count('PRESENT');
  return {
    present,
    presentPercent: staffCount > 0 ? Math.round((present / staffCount) * 100) : 0,
    absent: count('ABSENT'),
    excused: count('EXCUSED'),
    onLeave: count('ON_LEAVE'),
    notMarked: Math.max(staffCount - dayRecords.length, 0),
    late: serverLateCount ?? dayRecords.filter((r) => truthy(r.late)).length,
  };
}

export interface TrendDay {
  day: string;
  percent: number;
  /** Bar height in percent: never below 3, so an empty day still shows. */
  height: number;
}

/** Days from the local calendar date 30 days before `now`, oldest first. */
export function trendOf(records: readonly RegisterRecord[], now: Date): TrendDay[] {
  const since = localDayKey(new Date(now.getFullYear(), now.getMonth(), now.getDate() - 30));
  const days = new Map<string, { present: number; all: number }>();
  for (const r of records) {
    const day = (r.date ?? '').slice(0, 10);
    if (!day || day < since) continue;
    const tally = days.get(day) ?? { present: 0, all: 0 };
    tally.all += 1;
    if (knownStatus(r.status) === 'PRESENT') tally.present += 1;
    days.set(day, tally);
  }
  return [...days.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([day, t]) => {
      const percent = Math.round((t.present / t.all) * 100);
      return { day, percent, height: Math.max(percent, 3) };
    });
}

export type StaffFilter = 'all' | 'teachers' | 'non-teaching';

export function rosterOf<S extends RegisterStaff>(staff: readonly S[], filter: StaffFilter): S[] {
  return staff
    .filter((s) => filter === 'all' || (filter === 'teachers') === isTeacher(s))
    .sort((a, b) => (a.lastName ?? '').localeCompare(b.lastName ?? ''));
}
