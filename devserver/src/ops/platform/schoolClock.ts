import type { App } from '../../appTypes.js';
import { serverNow } from './serverClock.js';

// The school's own clock: its day, weekday and hour in the time zone its settings name (the
// teacher check-in settings keep it). A school that has named none keeps the server's local
// time, as it always had. Stored day keys ("2026-03-04") are calendar days and need no zone;
// only turning a moment into a day or an hour, or a day and an hour into a moment, does.

export interface WallClock {
  /** "2026-03-04" */
  dayKey: string;
  /** "2026-03" */
  monthKey: string;
  /** 0 = Sunday … 6 = Saturday */
  weekday: number;
  /** Minutes after midnight. */
  minutes: number;
}

const pad = (n: number) => String(n).padStart(2, '0');
const formats = new Map<string, Intl.DateTimeFormat>();

/** The zone named in the school's settings, when it is one this runtime knows. */
export function schoolZoneOf(app: App, school: string): string | undefined {
  const zone = app.records.get('schools', school)?.data.timezone;
  if (typeof zone !== 'string' || !zone.trim()) return undefined;
  return formatOf(zone.trim()) ? zone.trim() : undefined;
}

function formatOf(zone: string): Intl.DateTimeFormat | null {
  let format = formats.get(zone);
  if (!format) {
    try {
      format = new Intl.DateTimeFormat('en-GB', {
        timeZone: zone,
        hourCycle: 'h23',
        year: 'numeric',
        month: '2-digit',
        day: '2-digit',
        hour: '2-digit',
        minute: '2-digit',
        second: '2-digit',
      });
    } catch {
      return null;
    }
    formats.set(zone, format);
  }
  return format;
}

/** The calendar fields of a moment in the zone (the server's local time without one). */
function fieldsOf(at: Date, zone?: string) {
  const format = zone ? formatOf(zone) : null;
  if (!format)
    return {
      y: at.getFullYear(),
      m: at.getMonth() + 1,
      d: at.getDate(),
      h: at.getHours(),
      min: at.getMinutes(),
      s: at.getSeconds(),
    };
  const part = (type: string) =>
    Number(format.formatToParts(at).find((p) => p.type === type)?.value ?? 0);
  return {
    y: part('year'),
    m: part('month'),
    d: part('day'),
    h: part('hour'),
    min: part('minute'),
    s: part('second'),
  };
}

export function wallClockOf(at: Date, zone?: string): WallClock {
  const f = fieldsOf(at, zone);
  return {
    dayKey: `${f.y}-${pad(f.m)}-${pad(f.d)}`,
    monthKey: `${f.y}-${pad(f.m)}`,
    weekday: new Date(Date.UTC(f.y, f.m - 1, f.d)).getUTCDay(),
    minutes: f.h * 60 + f.min,
  };
}

/** How far the zone's clock is ahead of UTC at a moment, in milliseconds. */
function offsetAt(ms: number, zone: string): number {
  const f = fieldsOf(new Date(ms), zone);
  const wall = Date.UTC(f.y, f.m - 1, f.d, f.h, f.min, f.s);
  return wall - Math.floor(ms / 1000) * 1000;
}

/** The moment a clock time (minutes after midnight) falls on a day ("2026-03-04") in the zone. */
export function momentIn(day: string, minutes: number, zone?: string): Date {
  const [y, m, d] = day.split('-').map(Number);
  if (!zone || !formatOf(zone)) return new Date(y, m - 1, d, 0, minutes, 0, 0);
  const wall = Date.UTC(y, m - 1, d, 0, minutes);
  // Twice, so a moment next to a change of summer time lands on the offset in force then.
  const first = wall - offsetAt(wall, zone);
  return new Date(wall - offsetAt(first, zone));
}

/** The day key `days` after (or before) a day key. */
export function shiftDay(day: string, days: number): string {
  const t = Date.parse(`${day}T00:00:00.000Z`) + days * 86_400_000;
  return new Date(t).toISOString().slice(0, 10);
}

/** Today's day key on the school's clock. */
export function schoolToday(app: App, school: string): string {
  return wallClockOf(serverNow(app), schoolZoneOf(app, school)).dayKey;
}
