// The school's periods as the availability screens read them from the stored constraints.
import { titleCase } from '../naming/textCase';
import { minutesFromText } from './clockMinutes';
import type { TimeRange } from './windows';

export interface PeriodEvent {
  event?: string | null;
  note?: string | null;
  subject?: unknown;
  teacher?: unknown;
  facility?: unknown;
}

export interface Period {
  name?: string | null;
  number?: number | null;
  fixed?: boolean | null;
  locked?: boolean | null;
  events?: PeriodEvent[] | null;
  timeStart?: string | null;
  timeEnd?: string | null;
}

export interface ConstraintDay {
  day: string;
  periods: Period[];
}

export interface ConstraintWeek {
  id: string;
  category: string;
  days: ConstraintDay[];
}

type Plain = Record<string, unknown>;

function readDays(value: unknown): ConstraintDay[] {
  let list = value;
  if (typeof list === 'string') {
    try {
      list = JSON.parse(list);
    } catch {
      return [];
    }
  }
  if (!Array.isArray(list)) return [];
  return list
    .filter((d): d is Plain => !!d && typeof d === 'object')
    .map((d) => ({
      day: String(d.day ?? '').toUpperCase(),
      periods: Array.isArray(d.periods)
        ? (d.periods.filter((p) => !!p && typeof p === 'object') as Period[])
        : [],
    }));
}

/**
 * The weeks of the stored constraint records that hold at least one period; unreadable
 * `constraints` text counts as an empty week.
 */
export function constraintWeeks(records: readonly Plain[]): ConstraintWeek[] {
  return records
    .map((r) => ({
      id: String(r.id ?? ''),
      category: typeof r.category === 'string' ? r.category : '',
      days: readDays(r.constraints ?? r.days),
    }))
    .filter((week) => week.days.some((d) => d.periods.length > 0));
}

/** A period's time as minutes, or null when either time is missing, unreadable or reversed. */
export function periodRange(period: Period): TimeRange | null {
  const start = minutesFromText(period.timeStart);
  const end = minutesFromText(period.timeEnd);
  if (start === null || end === null || end <= start) return null;
  return { start, end };
}

export function periodLabel(period: Period, index: number): string {
  if (period.fixed) {
    const first = period.events?.[0]?.event;
    if (typeof first === 'string' && first.trim()) return titleCase(first);
    if (typeof period.name === 'string' && period.name.trim()) return titleCase(period.name);
  }
  return `Period ${index + 1}`;
}
