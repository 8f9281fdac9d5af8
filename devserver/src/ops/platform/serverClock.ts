// The server's own "now": the test-control clock skew moves it, so tests can stand on any day.
// It asks only for the clock's skew, so the record writer's checks can read days without
// importing the whole application.
export function serverNow(app: { control: { dateSkewMs: number } }): Date {
  return new Date(Date.now() + app.control.dateSkewMs);
}

/** Midnight UTC of the time's UTC calendar date, as an ISO timestamp. */
export function utcMidnightIso(at: Date): string {
  return new Date(Date.UTC(at.getUTCFullYear(), at.getUTCMonth(), at.getUTCDate())).toISOString();
}

/** "2026-03-04" of a date text or timestamp; null when it reads as no date. */
export function dayKeyOf(value: unknown): string | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const at = new Date(value);
  if (Number.isNaN(at.getTime())) return null;
  return at.toISOString().slice(0, 10);
}

/**
 * Minutes after midnight of a clock text: "7:40 AM", "07:40", "15:00", "3:00 pm".
 * Null when the text is no clock time.
 */
export function clockMinutes(text: unknown): number | null {
  if (typeof text !== 'string') return null;
  const m = /^\s*(\d{1,2}):(\d{2})\s*([ap]\.?m\.?)?\s*$/i.exec(text);
  if (!m) return null;
  let hours = Number(m[1]);
  const minutes = Number(m[2]);
  if (minutes > 59) return null;
  if (m[3]) {
    if (hours < 1 || hours > 12) return null;
    const pm = m[3].toLowerCase().startsWith('p');
    hours = (hours % 12) + (pm ? 12 : 0);
  } else if (hours > 23) return null;
  return hours * 60 + minutes;
}

const WEEKDAYS = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];

/** MONDAY … SUNDAY of a UTC day key. */
export function weekdayOfDay(dayKey: string): string {
  return WEEKDAYS[new Date(`${dayKey}T00:00:00.000Z`).getUTCDay()];
}
