// Whether lessons run today, from the server's answer when there is one, else from the
// computer's own calendar and the holiday events stored on it.
import { localDayKey } from '../dates/utcDays';

export type SchoolDayReason = 'HOLIDAY' | 'WEEKEND' | 'OUTSIDE_TERM';

export interface ServerSchoolDay {
  date?: string | null;
  day?: string | null;
  isSchoolDay?: boolean | null;
  reason?: string | null;
  label?: string | null;
}

/** Nothing on a school day; otherwise why lessons don't run. */
export type SchoolDayState =
  | null
  | ({ reason: SchoolDayReason | string; label: string | null } & Omit<
      ServerSchoolDay,
      'reason' | 'label'
    >);

type Rec = Record<string, unknown>;

const isDeleted = (r: Rec) => r._deleted === 1 || r._deleted === true || r.deleted === true;

/** The local calendar date of a stored date value ("" when it is none). */
function dayKeyOf(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '';
  // A bare date names the day itself; a timestamp names the day on this computer's calendar.
  if (typeof value === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(value)) return value;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '' : localDayKey(date);
}

/** The first stored holiday covering today's local date, if any. */
export function holidayCovering(events: readonly Rec[], today: Date): Rec | null {
  const key = localDayKey(today);
  for (const e of events) {
    if (isDeleted(e)) continue;
    const start = dayKeyOf(e.startDate ?? e.start);
    if (!start) continue;
    const end = dayKeyOf(e.endDate ?? e.end) || start;
    if (start <= key && end >= key) return e;
  }
  return null;
}

export function schoolDayState(
  server: ServerSchoolDay | null | undefined,
  holidays: readonly Rec[],
  now: Date,
): SchoolDayState {
  if (server) {
    if (server.isSchoolDay) return null;
    return { ...server, reason: server.reason ?? 'WEEKEND', label: server.label ?? null };
  }
  const weekday = now.getDay();
  if (weekday === 0 || weekday === 6) return { reason: 'WEEKEND', label: null };
  const holiday = holidayCovering(holidays, now);
  if (!holiday) return null;
  const title = typeof holiday.title === 'string' && holiday.title ? holiday.title : null;
  return { reason: 'HOLIDAY', label: title };
}

/** What the day's panel says when lessons don't run. */
export function schoolDayText(state: { reason?: string | null; label?: string | null }): string {
  if (state.reason === 'HOLIDAY')
    return state.label ? `No classes today: ${state.label}` : "No classes today: it's a holiday";
  if (state.reason === 'OUTSIDE_TERM') return "No classes today: the term isn't running";
  return 'No classes on weekends';
}
