// What "My Attendance" works out from the loaded history: today's record, the stats strip,
// the message of a failed sign-in, and the month grid.
import { utcDayKey } from '@tvh/common/dates/utcDays';
import { LOCATION_NOTE } from './deviceLocation';
import { knownStatus } from './staffAttendanceStatus';

export interface AttendanceDay {
  id: string;
  date: string;
  status?: string | null;
  late?: boolean | null;
  /** The store keeps it as a whole number (0 or 1). */
  earlyDeparture?: number | null;
  signInTime?: string | null;
  signOutTime?: string | null;
  hoursWorked?: number | null;
  markedBy?: string | null;
  reason?: string | null;
  notes?: string | null;
}

/** The first record falling on the UTC calendar date of `now`. */
export function todayRecordOf(records: readonly AttendanceDay[], now: Date): AttendanceDay | null {
  const today = utcDayKey(now);
  return records.find((r) => utcDayKey(r.date) === today) ?? null;
}

export interface AttendanceStats {
  present: number;
  late: number;
  excusedOrLeave: number;
  absent: number;
  /** Null while no day is marked. */
  rate: number | null;
}

export function attendanceStats(records: readonly AttendanceDay[]): AttendanceStats {
  const status = (r: AttendanceDay) => knownStatus(r.status);
  const present = records.filter((r) => status(r) === 'PRESENT').length;
  const marked = records.filter((r) => r.status !== 'NOT_MARKED').length;
  return {
    present,
    late: records.filter((r) => status(r) === 'LATE' || r.late === true).length,
    excusedOrLeave: records.filter((r) => ['EXCUSED', 'ON_LEAVE'].includes(status(r))).length,
    absent: records.filter((r) => status(r) === 'ABSENT').length,
    rate: marked > 0 ? Math.round((present / marked) * 100) : null,
  };
}

/** The words shown for a refused sign-in. */
export function signInFailureText(message: string, fixError: string | undefined): string {
  if (/location is required/i.test(message) && fixError)
    return `Your school needs your location to sign you in. ${fixError}`;
  if (/you must be within .* meters/i.test(message)) return `${message}. ${LOCATION_NOTE}`;
  return message || 'Sign in failed';
}

export type TodayState =
  | { kind: 'none' }
  | { kind: 'signedIn' }
  | { kind: 'complete' }
  | { kind: 'markedOtherwise'; status: string };

export function todayStateOf(record: AttendanceDay | null): TodayState {
  if (!record) return { kind: 'none' };
  if (!record.signInTime) return { kind: 'markedOtherwise', status: knownStatus(record.status) };
  return record.signOutTime ? { kind: 'complete' } : { kind: 'signedIn' };
}

export interface MonthCell {
  dayKey: string;
  day: number;
  record: AttendanceDay | null;
}

/** Blank cells before the 1st by its UTC weekday (Sunday first), then one cell per UTC day. */
export function monthGrid(
  year: number,
  month: number,
  records: readonly AttendanceDay[],
): Array<MonthCell | null> {
  const first = new Date(Date.UTC(year, month, 1));
  const days = new Date(Date.UTC(year, month + 1, 0)).getUTCDate();
  const cells: Array<MonthCell | null> = Array.from({ length: first.getUTCDay() }, () => null);
  for (let day = 1; day <= days; day++) {
    const dayKey = utcDayKey(new Date(Date.UTC(year, month, day)));
    cells.push({ dayKey, day, record: records.find((r) => utcDayKey(r.date) === dayKey) ?? null });
  }
  return cells;
}

/** Year and month after stepping by `delta` months, crossing years. */
export function stepMonth(year: number, month: number, delta: number) {
  const at = new Date(Date.UTC(year, month + delta, 1));
  return { year: at.getUTCFullYear(), month: at.getUTCMonth() };
}

const TIME = new Intl.DateTimeFormat('en-US', { hour: '2-digit', minute: '2-digit' });

/** "08:05 AM"; "—" when missing. */
export function shortTime(value: unknown): string {
  if (typeof value !== 'string' || !value) return '—';
  const at = new Date(value);
  return Number.isNaN(at.getTime()) ? '—' : TIME.format(at);
}
