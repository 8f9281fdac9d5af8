// Builders of the record's parts, so every section writes tiles, highlights and charts alike.
import { sentenceLabel, toNumber } from './formats';
import type {
  AnalyticsBest,
  AnalyticsChartRecord,
  AnalyticsSection,
  AnalyticsTile,
  ChartType,
  DetailColumn,
  DetailRow,
  DetailTable,
  SectionDraft,
} from './types';

export function tile(
  label: string,
  value: string,
  extra: Partial<Omit<AnalyticsTile, 'label' | 'value'>> = {},
): AnalyticsTile {
  return { label, value, ...extra };
}

type BestExtra = Partial<Pick<AnalyticsBest, 'to' | 'neutral'>>;

export function best(label: string, name: string, value: string, extra: BestExtra = {}) {
  return { label, name, value, tone: 'best', ...extra } satisfies AnalyticsBest;
}

export function worst(label: string, name: string, value: string, extra: BestExtra = {}) {
  return { label, name, value, tone: 'worst', ...extra } satisfies AnalyticsBest;
}

export interface LabelCount {
  label: string;
  count: unknown;
}

export function chart(
  type: ChartType,
  title: string,
  items: readonly LabelCount[],
  seriesLabel = 'Count',
  extra: { percent?: boolean } = {},
): AnalyticsChartRecord {
  return {
    type,
    title,
    labels: items.map((i) => i.label),
    series: [{ label: seriesLabel, data: items.map((i) => toNumber(i.count)) }],
    ...extra,
  };
}

export function detailTable(
  title: string,
  columns: DetailColumn[],
  rows: DetailRow[],
): DetailTable {
  return { title, columns, rows };
}

/** Counts of stored enumeration values, labelled for reading. */
export function labelCounts(
  items: ReadonlyArray<{ label: unknown; count: unknown }>,
): Array<{ label: string; count: number }> {
  return items.map((i) => ({ label: sentenceLabel(i.label), count: toNumber(i.count) }));
}

/** Defaults the lists and drops the highlights and charts that came out empty. */
export function finalizeSection(record: SectionDraft): AnalyticsSection {
  return {
    ...record,
    tiles: record.tiles ?? [],
    bests: (record.bests ?? []).filter((b): b is AnalyticsBest => !!b && !!b.name),
    charts: (record.charts ?? []).filter((c) => c.labels.length > 0),
    details: record.details ?? {},
  };
}

/**
 * The best entry from a ranking's first row and the worst from its last, the worst only when
 * the ranking has two rows or more (one row is not both the best and the worst).
 */
export function rankingEnds<T>(
  ranking: readonly T[],
  makeBest: (row: T) => AnalyticsBest,
  makeWorst: (row: T) => AnalyticsBest,
): Array<AnalyticsBest | false> {
  return [
    ranking.length > 0 && makeBest(ranking[0]),
    ranking.length > 1 && makeWorst(ranking[ranking.length - 1]),
  ];
}

/** A copy sorted by `by`, largest first; rows that compare equal keep their order. */
export function rankedBy<T>(rows: readonly T[], by: (row: T) => number): T[] {
  return [...rows].sort((a, b) => by(b) - by(a));
}
