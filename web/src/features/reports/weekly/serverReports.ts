// Keeping the server's weekly reports here: one report per student and week, whatever week-end
// spelling an older copy used, and never over a change that has not reached the server yet.
import { DB } from '@/db';
import { dateKeyOf, isDirtyRow, studentIdOf, textOf } from './weeklyReportRecord';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

type Loose = Record<string, unknown>;

const STORE = 'weekly_reports';

async function othersOfWeek(report: Loose): Promise<Loose[]> {
  const student = studentIdOf(report);
  const week = dateKeyOf(report.weekStart);
  if (!student || !week) return [];
  const rows = (await DB.getByField(STORE, 'student_id', student)) as Loose[];
  return rows.filter((r) => textOf(r.id) !== textOf(report.id) && dateKeyOf(r.weekStart) === week);
}

/**
 * A report the server has just made or saved for this computer's user: it replaces the
 * student's other report of that week here (a local draft, or the same report under an older
 * week spelling), unqueued, since the server already holds the outcome.
 */
export async function keepSavedReport(report: Loose, now: string): Promise<void> {
  const others = await othersOfWeek(report);
  await DB.removeMany(
    STORE,
    others.map((r) => textOf(r.id)),
  );
  await keepServerCopy(STORE, { ...report, updatedAt: now });
}

/**
 * Reports a read brought: each is kept unless this computer holds unsent changes to that
 * student's week, which the sync engine still has to send. Answers how many were kept.
 */
export async function keepFetchedReports(reports: Loose[], now: string): Promise<number> {
  let kept = 0;
  for (const report of reports) {
    if (!textOf(report.id)) continue;
    const own = (await DB.get(STORE, report.id)) as Loose | null;
    if (own && isDirtyRow(own)) continue;
    const others = await othersOfWeek(report);
    if (others.some(isDirtyRow)) continue;
    await DB.removeMany(
      STORE,
      others.map((r) => textOf(r.id)),
    );
    await keepServerCopy(STORE, { ...report, updatedAt: now });
    kept += 1;
  }
  return kept;
}
