// Weekly, mid-term and terminal reports of the chosen period. Older databases hold report tables
// with other columns, so each table's columns are asked for before the query names them.
import {
  best,
  chart,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  labelCounts,
  MISSING,
  notDeleted,
  percentOf,
  personName,
  PUBLISHED_REPORT_STATUSES,
  rankedBy,
  rankingEnds,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  selectRows,
  sentenceLabel,
  tableColumns,
  termFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

const REPORT_TABLES = ['weekly_reports', 'mid_term_reports', 'terminal_reports'] as const;
type ReportTable = (typeof REPORT_TABLES)[number];

interface ReportRow {
  id: string;
  status: string | null;
  average: number | null;
  position: unknown;
  acknowledgedAt: unknown;
  firstName: unknown;
  lastName: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

/** The status, read from `status`, else from `is_published` on tables that never had one. */
function statusColumn(columns: ReadonlySet<string>): string {
  if (columns.has('status')) return "UPPER(COALESCE(r.status, ''))";
  if (columns.has('is_published'))
    return "CASE WHEN r.is_published = 1 THEN 'REVIEWED' ELSE 'DRAFT' END";
  return "''";
}

function averageColumn(columns: ReadonlySet<string>): string {
  const known = ['overall_average', 'average_score'].filter((c) => columns.has(c));
  if (!known.length) return 'NULL';
  return known.length === 1
    ? `r.${known[0]}`
    : `COALESCE(${known.map((c) => `r.${c}`).join(', ')})`;
}

const optional = (columns: ReadonlySet<string>, column: string) =>
  columns.has(column) ? `r.${column}` : 'NULL';

async function readReports(context: AnalyticsContext, table: ReportTable): Promise<ReportRow[]> {
  const columns = await tableColumns(context, table);
  if (columns.size === 0) return [];
  const byTerm = termFilter(context, 'r.term_id');
  return selectRows<ReportRow>(
    context,
    `SELECT r.id AS id, ${statusColumn(columns)} AS status, ${averageColumn(columns)} AS average,
       ${optional(columns, 'position')} AS position,
       ${optional(columns, 'acknowledged_at')} AS acknowledgedAt,
       s.first_name AS firstName, s.last_name AS lastName, ${sectionColumns}
     FROM ${table} r
     LEFT JOIN students s ON s.id = r.student_id
     ${sectionJoin('r.class_id')}
     WHERE r.school_id = ? AND ${notDeleted('r')}${byTerm.sql}
     ORDER BY r.id`,
    [context.schoolId, ...byTerm.params],
  );
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const hasAverage = (r: ReportRow) => present(r.average);

interface Summary {
  total: number;
  published: number;
  acknowledged: number;
  waiting: number;
  byStatus: Array<{ label: string; count: number }>;
}

function summarise(rows: readonly ReportRow[]): Summary {
  const counts = new Map<string, number>();
  for (const r of rows) {
    const label = r.status || 'NOT SET';
    counts.set(label, (counts.get(label) ?? 0) + 1);
  }
  return {
    total: rows.length,
    published: rows.filter((r) =>
      (PUBLISHED_REPORT_STATUSES as readonly string[]).includes(r.status ?? ''),
    ).length,
    acknowledged: rows.filter((r) => r.status === 'ACKNOWLEDGED' || present(r.acknowledgedAt))
      .length,
    waiting: rows.filter((r) => r.status === 'SUBMITTED').length,
    byStatus: labelCounts(
      [...counts.entries()]
        .map(([label, count]) => ({ label, count }))
        .sort((a, b) => b.count - a.count),
    ),
  };
}

interface ClassAverage {
  label: string;
  average: number;
}

const reportRoute = (r: ReportRow) => `/admin/reports/terminal/${r.id}`;
const averageValue = (average: unknown) => `${formatPercent(toNumber(average))} average`;

export async function loadReports(context: AnalyticsContext): Promise<AnalyticsSection> {
  const [weeklyRows, midTermRows, terminalRows] = await Promise.all(
    REPORT_TABLES.map((table) => readReports(context, table)),
  );
  const weekly = summarise(weeklyRows);
  const midTerm = summarise(midTermRows);
  const terminal = summarise(terminalRows);
  const classLabel = (r: ReportRow) => sectionLabel(r, context.classNames);

  const ranked = rankedBy(terminalRows.filter(hasAverage), (r) => toNumber(r.average));
  const listed = [...ranked, ...terminalRows.filter((r) => !hasAverage(r))].slice(0, 1000);

  const classes = new Map<string, { label: string; sum: number; n: number }>();
  for (const r of terminalRows) {
    const label = classLabel(r);
    const key = present(r.sectionId) ? `id:${String(r.sectionId)}` : `label:${label}`;
    const entry = classes.get(key) ?? { label, sum: 0, n: 0 };
    if (hasAverage(r)) {
      entry.sum += toNumber(r.average);
      entry.n += 1;
    }
    classes.set(key, entry);
  }
  const classAverages: ClassAverage[] = rankedBy(
    [...classes.values()]
      .filter((c) => c.n > 0)
      .map((c) => ({ label: c.label, average: Math.round((c.sum / c.n) * 10) / 10 })),
    (c) => c.average,
  );

  const rateHint = (part: number, total: number) =>
    total > 0 ? { hint: `${formatPercent(percentOf(part, total))} of reports` } : {};

  return finalizeSection({
    key: 'reports',
    title: 'Reports',
    note: 'Published = reviewed or acknowledged. Parents and students only see published reports.',
    route: '/admin/reports/terminal',
    routeLabel: 'Open reports',
    tiles: [
      tile('Terminal reports', formatCount(terminal.total), { detail: 'terminal' }),
      tile(
        'Terminal published',
        formatCount(terminal.published),
        rateHint(terminal.published, terminal.total),
      ),
      tile('Terminal waiting for review', formatCount(terminal.waiting), {
        to: '/admin/reports/terminal',
        ...(terminal.waiting > 0 && { tone: 'amber' }),
      }),
      tile('Terminal acknowledged by parents', formatCount(terminal.acknowledged)),
      tile('Mid-term reports', formatCount(midTerm.total), { to: '/admin/reports/midterm' }),
      tile('Mid-term published', formatCount(midTerm.published)),
      tile('Weekly reports', formatCount(weekly.total), { to: '/admin/reports/weekly' }),
      tile('Weekly published', formatCount(weekly.published)),
      tile(
        'Weekly acknowledged by parents',
        formatCount(weekly.acknowledged),
        rateHint(weekly.acknowledged, weekly.total),
      ),
    ],
    bests: [
      ranked.length > 0 &&
        best('Top terminal report', personName(ranked[0]), averageValue(ranked[0].average), {
          to: reportRoute(ranked[0]),
        }),
      ...rankingEnds(
        classAverages,
        (c) => best('Best class average', c.label, averageValue(c.average)),
        (c) => worst('Lowest class average', c.label, averageValue(c.average)),
      ),
    ],
    charts: [
      chart('doughnut', 'Terminal reports by status', terminal.byStatus),
      chart('doughnut', 'Mid-term reports by status', midTerm.byStatus),
      chart('doughnut', 'Weekly reports by status', weekly.byStatus),
      chart(
        'bar',
        'Terminal average by class',
        classAverages.map((c) => ({ label: c.label, count: c.average })),
        'Average %',
        { percent: true },
      ),
    ],
    details: {
      terminal: detailTable(
        'Terminal reports',
        [
          { key: 'student', label: 'Student' },
          { key: 'class', label: 'Class' },
          { key: 'average', label: 'Average', align: 'right' },
          { key: 'position', label: 'Position', align: 'right' },
          { key: 'status', label: 'Status' },
        ],
        listed.map((r) => ({
          student: personName(r),
          class: classLabel(r),
          average: hasAverage(r) ? formatPercent(toNumber(r.average)) : MISSING,
          position: present(r.position) ? String(r.position) : MISSING,
          status: sentenceLabel(r.status),
          to: reportRoute(r),
        })),
      ),
    },
    extraLinks: [{ label: 'All terminal reports', detail: 'terminal' }],
  });
}
