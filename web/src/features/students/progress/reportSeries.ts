// The progress series from the generated reports, for a student with no grade rows yet.
import { meanOf, roundTo, TRENDS, type Trend } from './progressTrend';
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
import { formatDate } from '@tvh/common/dates/formatDate';

export interface StudentReports {
  weekly: readonly Row[];
  midterm: readonly Row[];
  terminal: readonly Row[];
}

const entriesOf = (report: Row | undefined): Row[] =>
  Array.isArray(report?.academicProgress)
    ? (report.academicProgress as unknown[]).filter((e): e is Row => !!e && typeof e === 'object')
    : [];

const entryValue = (entry: Row) =>
  numberOf(entry.cumulativeAverage) ?? numberOf(entry.averageGrade);

/** The mean of a report's subject averages, to two decimals. */
export function reportMean(report: Row): number | null {
  const values = entriesOf(report)
    .map(entryValue)
    .filter((v): v is number => v !== null);
  return meanOf(values, 2);
}

const trendWord = (v: unknown): Trend =>
  TRENDS.includes(v as Trend) ? (v as Trend) : 'INSUFFICIENT_DATA';

function subjectsOf(report: Row | undefined, own: 'averageGrade' | 'report'): SubjectEntry[] {
  return entriesOf(report)
    .map((entry) => ({
      subjectName: textOf(entry.subjectName) || 'Unknown subject',
      value: own === 'averageGrade' ? numberOf(entry.averageGrade) : entryValue(entry),
      trend: own === 'averageGrade' ? ('INSUFFICIENT_DATA' as Trend) : trendWord(entry.trend),
    }))
    .sort((a, b) => a.subjectName.localeCompare(b.subjectName));
}

const byTime = (a: number | null, b: number | null) => (a ?? 0) - (b ?? 0);

function weeklySeries(weekly: readonly Row[]): ProgressSeries {
  const sorted = [...weekly].sort((a, b) => byTime(timeOf(a.weekEnd), timeOf(b.weekEnd)));
  return {
    points: sorted.map((r) => {
      const end = timeOf(r.weekEnd);
      return {
        label: formatDate(r.weekEnd) || '—',
        shortLabel: end === null ? '—' : monthDay(end),
        value: reportMean(r),
      };
    }),
    subjects: subjectsOf(sorted[sorted.length - 1], 'averageGrade'),
  };
}

const termName = (r: Row) => textOf((r.term as Row | null)?.name) || 'Unknown term';

function termSeries(midterm: readonly Row[], terminal: readonly Row[]): ProgressSeries {
  const entries = [
    ...midterm.map((r) => ({
      report: r,
      at: timeOf(r.midtermPeriodEnd) ?? timeOf(r.updatedAt),
      label: `${termName(r)} (Midterm)`,
      shortLabel: 'Mid',
      value: reportMean(r),
    })),
    ...terminal.map((r) => ({
      report: r,
      at: timeOf(r.updatedAt),
      label: `${termName(r)} (Terminal)`,
      shortLabel: 'End',
      value: numberOf(r.overallAverage) ?? reportMean(r),
    })),
  ].sort((a, b) => byTime(a.at, b.at));
  return {
    points: entries.map(({ label, shortLabel, value }) => ({ label, shortLabel, value })),
    subjects: subjectsOf(entries[entries.length - 1]?.report, 'report'),
  };
}

const yearOf = (r: Row) => numberOf((r.session as Row | null)?.year) ?? numberOf(r.year);

function sessionSeries(terminal: readonly Row[]): ProgressSeries {
  const groups = new Map<string, { year: number | null; values: number[]; reports: Row[] }>();
  for (const r of terminal) {
    const key = textOf(r.sessionId) || idOf(r.session) || 'unknown';
    const group = groups.get(key) ?? { year: yearOf(r), values: [], reports: [] };
    const value = numberOf(r.overallAverage) ?? reportMean(r);
    if (value !== null) group.values.push(value);
    group.reports.push(r);
    group.year ??= yearOf(r);
    groups.set(key, group);
  }
  const ordered = [...groups.values()].sort(
    (a, b) => (a.year ?? Number.MAX_SAFE_INTEGER) - (b.year ?? Number.MAX_SAFE_INTEGER),
  );
  const latest = ordered[ordered.length - 1];
  const lastReport = latest
    ? [...latest.reports].sort((a, b) => byTime(timeOf(a.updatedAt), timeOf(b.updatedAt))).pop()
    : undefined;
  return {
    points: ordered.map((g) => ({
      label: g.year === null ? '—' : String(g.year),
      shortLabel: g.year === null ? '—' : String(g.year).slice(-2),
      value: g.values.length
        ? roundTo(g.values.reduce((a, b) => a + b, 0) / g.values.length, 2)
        : null,
    })),
    subjects: subjectsOf(lastReport, 'report'),
  };
}

export function buildReportSeries(period: Period, reports: StudentReports): ProgressSeries {
  if (period === 'weeks') return weeklySeries(reports.weekly);
  if (period === 'terms') return termSeries(reports.midterm, reports.terminal);
  return sessionSeries(reports.terminal);
}
