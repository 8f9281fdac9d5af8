// A section the server sent, in the record shape the section cards draw. The server's text is
// only ever shown as text, and its links come from here alone: a route given by the page's own
// table, and person links the page builds from the ids an entry or a row carries. Anything
// route-like the server put in a row is dropped.
import type {
  AnalyticsBest,
  AnalyticsChartRecord,
  AnalyticsSection,
  AnalyticsTile,
  DetailColumn,
  DetailRow,
  DetailTable,
} from '../engine/types';

/** What one entry or row of a server section may name a person by. */
export interface PersonIds {
  studentId?: unknown;
  teacherId?: unknown;
  staffId?: unknown;
}

export type PersonRoute = (entry: PersonIds) => string | undefined;

export interface ServerSectionWire {
  key: string;
  title?: string | null;
  note?: string | null;
  tiles?: Array<Record<string, unknown>> | null;
  bests?: Array<Record<string, unknown>> | null;
  charts?: Array<Record<string, unknown>> | null;
  details?: Array<Record<string, unknown>> | null;
}

export interface RouteInfo {
  route?: string;
  routeLabel?: string;
  personRoute: PersonRoute;
}

const shown = (v: unknown): string => {
  if (v === null || v === undefined) return '';
  if (typeof v === 'string') return v;
  if (typeof v === 'number' || typeof v === 'boolean') return String(v);
  return JSON.stringify(v);
};
const optional = (v: unknown): string | undefined => {
  const s = shown(v);
  return s === '' ? undefined : s;
};
const listOf = (v: unknown): Array<Record<string, unknown>> =>
  Array.isArray(v)
    ? v.filter((x): x is Record<string, unknown> => !!x && typeof x === 'object')
    : [];

/** A path segment from an id: nothing that could step out of the person's own page. */
export function idSegment(v: unknown): string | undefined {
  if (typeof v !== 'string' && typeof v !== 'number') return undefined;
  const s = String(v).trim();
  return s ? encodeURIComponent(s) : undefined;
}

/** The analytics page's person links: a student's page, else a teacher's. */
export const adminPersonRoute: PersonRoute = (entry) => {
  const student = idSegment(entry.studentId);
  if (student) return `/admin/students/${student}`;
  const teacher = idSegment(entry.teacherId);
  return teacher ? `/admin/staff/teachers/${teacher}` : undefined;
};

const TONES = new Set(['green', 'amber', 'red']);

function tileOf(t: Record<string, unknown>): AnalyticsTile {
  const tone = shown(t.tone);
  const hint = optional(t.hint);
  const detail = optional(t.detail);
  return {
    label: shown(t.label),
    value: shown(t.value),
    ...(hint ? { hint } : {}),
    ...(TONES.has(tone) ? { tone: tone as AnalyticsTile['tone'] } : {}),
    ...(detail ? { detail } : {}),
  };
}

function bestOf(b: Record<string, unknown>, personRoute: PersonRoute): AnalyticsBest {
  const to = personRoute(b);
  return {
    label: shown(b.label),
    name: shown(b.name),
    value: shown(b.value),
    tone: b.tone === 'best' ? 'best' : 'worst',
    ...(to ? { to } : {}),
  };
}

function chartOf(c: Record<string, unknown>): AnalyticsChartRecord {
  const type = c.type === 'line' || c.type === 'doughnut' ? c.type : 'bar';
  return {
    type,
    title: shown(c.title),
    labels: (Array.isArray(c.labels) ? c.labels : []).map(shown),
    series: listOf(c.series).map((s) => ({
      label: shown(s.label),
      data: (Array.isArray(s.data) ? s.data : []).map((n) => (typeof n === 'number' ? n : 0)),
    })),
    ...(c.percent === true ? { percent: true } : {}),
  };
}

function rowOf(r: Record<string, unknown>, personRoute: PersonRoute): DetailRow {
  const row: DetailRow = {};
  for (const [key, value] of Object.entries(r)) {
    if (key === 'to' || key === '__typename') continue;
    row[key] = value === null || value === undefined ? undefined : shown(value);
  }
  const to = personRoute(r);
  if (to) row.to = to;
  return row;
}

function tableOf(d: Record<string, unknown>, personRoute: PersonRoute): DetailTable {
  return {
    title: shown(d.title),
    columns: listOf(d.columns).map(
      (c): DetailColumn => ({
        key: shown(c.key),
        label: shown(c.label),
        ...(c.align === 'right' ? { align: 'right' } : {}),
      }),
    ),
    rows: listOf(d.rows).map((r) => rowOf(r, personRoute)),
  };
}

export function withRoutes(section: ServerSectionWire, info: RouteInfo): AnalyticsSection {
  const details: Record<string, DetailTable> = {};
  for (const d of listOf(section.details)) {
    const key = shown(d.key);
    if (key) details[key] = tableOf(d, info.personRoute);
  }
  const note = optional(section.note);
  return {
    key: section.key,
    title: shown(section.title),
    ...(note ? { note } : {}),
    ...(info.route ? { route: info.route, routeLabel: info.routeLabel ?? 'Open' } : {}),
    tiles: listOf(section.tiles).map(tileOf),
    bests: listOf(section.bests)
      .map((b) => bestOf(b, info.personRoute))
      .filter((b) => b.name !== ''),
    charts: listOf(section.charts)
      .map(chartOf)
      .filter((c) => c.labels.length > 0),
    details,
  };
}
