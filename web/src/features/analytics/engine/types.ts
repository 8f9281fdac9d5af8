// The one record shape every analytics section produces, whether worked out on this computer or
// sent by the server, so the page, its exports and "My analytics" draw them all the same way.
import type { Row } from '@/db';

export type TileTone = 'green' | 'amber' | 'red';

export interface AnalyticsTile {
  label: string;
  /** Already formatted for display. */
  value: string;
  hint?: string;
  tone?: TileTone;
  /** Key of the detail table the tile opens. */
  detail?: string;
  /** Route the tile opens when it has no detail table. */
  to?: string;
}

export interface AnalyticsBest {
  label: string;
  name: string;
  value: string;
  tone: 'best' | 'worst';
  to?: string;
  /** Drawn in the neutral colour whatever its tone. */
  neutral?: boolean;
}

export type ChartType = 'line' | 'bar' | 'doughnut';

export interface AnalyticsChartSeries {
  label: string;
  data: number[];
}

export interface AnalyticsChartRecord {
  type: ChartType;
  title: string;
  labels: string[];
  series: AnalyticsChartSeries[];
  /** The values are percentages. */
  percent?: boolean;
}

export interface DetailColumn {
  key: string;
  label: string;
  align?: 'right';
}

/** Display values under the column keys, plus the route a click on the row opens. */
export type DetailRow = Record<string, string | undefined> & { to?: string };

export interface DetailTable {
  title: string;
  columns: DetailColumn[];
  rows: DetailRow[];
}

export interface AnalyticsHeadline {
  students?: number | null;
  staff?: number | null;
  attendanceRate?: number | null;
  average?: number | null;
  passRate?: number | null;
  collected?: number | null;
  outstanding?: number | null;
  atRisk?: number | null;
}

export interface AnalyticsSection {
  key: string;
  title: string;
  note?: string;
  route?: string;
  routeLabel?: string;
  tiles: AnalyticsTile[];
  bests: AnalyticsBest[];
  charts: AnalyticsChartRecord[];
  details: Record<string, DetailTable>;
  extraLinks?: Array<{ label: string; detail: string }>;
  headline?: AnalyticsHeadline;
}

/**
 * What a section hands to `finalizeSection`: an entry that turned out empty is given as `false`
 * (or left missing) and dropped there, so the sections can write their highlights inline.
 */
export interface SectionDraft
  extends Omit<AnalyticsSection, 'tiles' | 'bests' | 'charts' | 'details'> {
  tiles?: AnalyticsTile[];
  bests?: Array<AnalyticsBest | false | null | undefined>;
  charts?: AnalyticsChartRecord[];
  details?: Record<string, DetailTable>;
}

/** The part of the local database handle the engine uses: it only ever reads. */
export interface AnalyticsDb {
  select<T = Row>(query: string, values?: readonly unknown[]): Promise<T[]>;
}

/** A piece of SQL to append to a WHERE clause, with the values of its placeholders. */
export interface SqlFragment {
  sql: string;
  params: unknown[];
}
