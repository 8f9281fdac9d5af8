// The progress series from the student's grade rows: one point per week, term or session.
import { meanOf, trendOf } from './progressTrend';
import {
  idOf,
  monthDay,
  numberOf,
  textOf,
  timeOf,
  type Period,
  type ProgressSeries,
  type Row,
  type SubjectEntry,
} from './seriesTypes';

export const SHOWN_WEEKS = 12;

interface Bucket {
  key: string;
  label: string;
  shortLabel: string;
  order: number | string;
  percentages: number[];
  bySubject: Map<string, number[]>;
}

export interface CalendarLookups {
  terms: ReadonlyMap<string, Row>;
  sessions: ReadonlyMap<string, Row>;
}

const DAY = 86_400_000;

function mondayOf(time: number): number {
  const d = new Date(time);
  const start = Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
  return start - ((d.getUTCDay() + 6) % 7) * DAY;
}

const rowTime = (row: Row) => timeOf(row.createdAt) ?? timeOf(row.updatedAt);

type Placed = Omit<Bucket, 'percentages' | 'bySubject'>;

function weekOf(row: Row): Placed | null {
  const time = rowTime(row);
  if (time === null) return null;
  const monday = mondayOf(time);
  const key = new Date(monday).toISOString().slice(0, 10);
  return { key, label: `Week of ${monthDay(monday)}`, shortLabel: monthDay(monday), order: key };
}

function termOf(row: Row, lookups: CalendarLookups): Placed | null {
  const termId = textOf(row.termId) || idOf(row.term);
  if (!termId) return null;
  const term = lookups.terms.get(termId);
  const name = textOf(term?.name);
  const year = textOf(lookups.sessions.get(idOf(term?.sessionId ?? term?.session))?.year);
  const label = name ? (year ? `${name} ${year}` : name) : 'Unknown term';
  return {
    key: termId,
    label,
    shortLabel: label.split(/\s+/)[0],
    order: timeOf(term?.start) ?? rowTime(row) ?? 0,
  };
}

function sessionOf(row: Row, lookups: CalendarLookups): Placed | null {
  const termId = textOf(row.termId) || idOf(row.term);
  const term = termId ? lookups.terms.get(termId) : undefined;
  const sessionId = idOf(term?.sessionId ?? term?.session);
  if (!sessionId) return null;
  const year = textOf(lookups.sessions.get(sessionId)?.year);
  return {
    key: sessionId,
    label: year || 'Unknown session',
    shortLabel: year ? year.slice(-2) : '—',
    order: numberOf(year) ?? Number.MAX_SAFE_INTEGER,
  };
}

const compareOrder = (a: Bucket, b: Bucket) =>
  typeof a.order === 'number' && typeof b.order === 'number'
    ? a.order - b.order
    : String(a.order).localeCompare(String(b.order));

/** The grade rows that count: those with a numeric percentage. */
export const gradedRows = (rows: readonly Row[]) =>
  rows.filter((row) => numberOf(row.percentage) !== null);

export function buildGradeSeries(
  rows: readonly Row[],
  period: Period,
  lookups: CalendarLookups,
): ProgressSeries {
  const buckets = new Map<string, Bucket>();
  for (const row of gradedRows(rows)) {
    const placed =
      period === 'weeks'
        ? weekOf(row)
        : period === 'terms'
          ? termOf(row, lookups)
          : sessionOf(row, lookups);
    if (!placed) continue;
    let bucket = buckets.get(placed.key);
    if (!bucket) {
      bucket = { ...placed, percentages: [], bySubject: new Map() };
      buckets.set(placed.key, bucket);
    } else if (typeof placed.order === 'number' && typeof bucket.order === 'number') {
      // A term without a start is placed by its earliest row.
      bucket.order = Math.min(bucket.order, placed.order);
    }
    const percentage = numberOf(row.percentage)!;
    bucket.percentages.push(percentage);
    const subject = textOf((row.subject as Row | null)?.name) || 'Unknown subject';
    bucket.bySubject.set(subject, [...(bucket.bySubject.get(subject) ?? []), percentage]);
  }
  let ordered = [...buckets.values()].sort(compareOrder);
  if (period === 'weeks') ordered = ordered.slice(-SHOWN_WEEKS);

  const means = new Map<string, number[]>();
  for (const bucket of ordered)
    for (const [subject, values] of bucket.bySubject)
      means.set(subject, [...(means.get(subject) ?? []), meanOf(values, 1)!]);
  const subjects: SubjectEntry[] = [...means.entries()]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([subjectName, list]) => ({
      subjectName,
      value: list[list.length - 1],
      trend: trendOf(list[list.length - 1], list[list.length - 2]),
    }));
  return {
    points: ordered.map((b) => ({
      label: b.label,
      shortLabel: b.shortLabel,
      value: meanOf(b.percentages, 1),
    })),
    subjects,
  };
}
