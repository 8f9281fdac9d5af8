// When the assignment made from a week of an uploaded note opens and is due, and its title.
// The server makes the assignments by the same rule the upload dialog previews.

const DATE_TEXT = /^(\d{4})-(\d{2})-(\d{2})/;

/** A date text ("2025-09-07" or a full time) as that calendar day's local midnight. */
function localDay(v: unknown): Date | null {
  const raw = typeof v === 'string' ? v.trim() : '';
  if (!raw) return null;
  const m = DATE_TEXT.exec(raw);
  if (m && raw.length === 10) return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  const at = new Date(raw);
  return Number.isNaN(at.getTime())
    ? null
    : new Date(at.getFullYear(), at.getMonth(), at.getDate());
}

export interface AssignmentWindow {
  opensAt: Date;
  dueAt: Date;
}

/**
 * Week `n` of a term opens on its Monday at 00:00 (a term starting on a Saturday or Sunday
 * begins on the Monday after) and is due on its Friday at 23:59, or on the term's last day when
 * that is earlier. Days are calendar days, so a week across a clock change still opens on a
 * Monday. Null when the term has no dates or the week opens after the term ends.
 */
export function assignmentWindow(start: unknown, end: unknown, n: number): AssignmentWindow | null {
  const first = localDay(start);
  const last = localDay(end);
  if (!first || !last) return null;
  const day = first.getDay();
  const shift = day === 6 ? 2 : day === 0 ? 1 : 1 - day;
  const y = first.getFullYear();
  const m = first.getMonth();
  const d = first.getDate() + shift + 7 * (n - 1);
  const opensAt = new Date(y, m, d);
  const termEnd = new Date(last.getFullYear(), last.getMonth(), last.getDate(), 23, 59);
  if (opensAt.getTime() > termEnd.getTime()) return null;
  const friday = new Date(y, m, d + 4, 23, 59);
  return { opensAt, dueAt: friday.getTime() < termEnd.getTime() ? friday : termEnd };
}

/** A week has ended once its due time has come. */
export const weekEnded = (w: AssignmentWindow | null, now: number) =>
  !!w && w.dueAt.getTime() <= now;

/** "Week 5 assignment: Photosynthesis in plants", or "Week 4 assignment" without a topic. */
export function assignmentTitle(week: number, topic: string | null | undefined): string {
  const t = (topic ?? '').trim().toLowerCase();
  if (!t) return `Week ${week} assignment`;
  return `Week ${week} assignment: ${t.charAt(0).toUpperCase()}${t.slice(1)}`;
}
