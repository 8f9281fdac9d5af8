// This computer's copies of the monthly health reports, one per month under "<year>-<month>", so
// a month already seen can be read while the server cannot answer. They are the server's
// reports, written without queueing anything to send back.
import type { Db } from '../../db';

export type HealthReport = Record<string, unknown> & { year?: unknown; month?: unknown };

const STORE = 'school_health_reports';

export const keptReportId = (year: number, month: number) => `${year}-${month}`;

const monthOf = (report: HealthReport) => {
  const year = Number(report.year);
  const month = Number(report.month);
  return Number.isInteger(year) && Number.isInteger(month) ? { year, month } : null;
};

/** Keeps each report that names its month; a copy that cannot be written is only a lost copy. */
export async function keepHealthReports(db: Db, reports: readonly HealthReport[]): Promise<void> {
  for (const report of reports) {
    const when = monthOf(report);
    if (!when) continue;
    await db
      .put(
        STORE,
        { id: keptReportId(when.year, when.month), ...when, data: report },
        { queue: false },
      )
      .catch(() => undefined);
  }
}

export async function readKeptReport(
  db: Db,
  year: number,
  month: number,
): Promise<HealthReport | null> {
  try {
    const row = (await db.get(STORE, keptReportId(year, month))) as { data?: unknown } | null;
    return row && row.data && typeof row.data === 'object' ? (row.data as HealthReport) : null;
  } catch {
    return null;
  }
}

/** Every kept report, newest first by year, then month, as numbers ("2025-9" before "2025-10"). */
export async function readKeptReports(db: Db): Promise<HealthReport[]> {
  try {
    const rows = (await db.getAll(STORE)) as { year?: unknown; month?: unknown; data?: unknown }[];
    return rows
      .filter((r) => r.data && typeof r.data === 'object')
      .sort((a, b) => Number(b.year) - Number(a.year) || Number(b.month) - Number(a.month))
      .map((r) => r.data as HealthReport);
  } catch {
    return [];
  }
}
