// The terminal screens' wording worked out from their data: the not-entered lists, the
// publishing questions and results, a card's subject and statistics lines, and the staff rows'
// order. Kept apart from the components so each rule is tested on its own.
import { titleCase } from '@tvh/common/naming/textCase';
import { counted } from '@tvh/common/naming/counted';

export interface NotEnteredItem {
  subjectName: string;
  cassName: string;
  pending: boolean;
}

export const PUBLISHED_STATUSES: readonly string[] = ['REVIEWED', 'ACKNOWLEDGED'];

export const isPublished = (status: unknown) => PUBLISHED_STATUSES.includes(String(status));

/** "Mathematics: Second test, English: Project (waiting for review)". */
export function notEnteredText(items: readonly NotEnteredItem[]): string {
  return items
    .map(
      (i) =>
        `${titleCase(i.subjectName)}: ${i.cassName}${i.pending ? ' (waiting for review)' : ''}`,
    )
    .join(', ');
}

const RULES_SAY = "They count as the school's rules say.";

/**
 * The question the missing-score rule asks before publishing, or null when nothing is asked:
 * under BLOCK the server refuses on its own, and reports with every score entered go on.
 */
export function missingScoreQuestion(
  rule: 'WARN' | 'BLOCK',
  publishing: readonly { id: string }[],
  notEnteredOf: (id: string) => readonly NotEnteredItem[],
): string | null {
  if (rule === 'BLOCK') return null;
  const flagged = publishing.filter((r) => notEnteredOf(r.id).length > 0);
  if (flagged.length === 0) return null;
  if (publishing.length === 1)
    return `This report has scores not entered: ${notEnteredText(notEnteredOf(flagged[0].id))}. ${RULES_SAY} Publish it anyway?`;
  return `${flagged.length} of these reports have scores not entered. ${RULES_SAY} Publish anyway?`;
}

/** "Publish 4 submitted reports? Students and parents will be able to see them." */
export const publishAllQuestion = (n: number) =>
  `Publish ${n} submitted ${n === 1 ? 'report' : 'reports'}? Students and parents will be able to see them.`;

/** "4 reports published", or "1 report published, 3 not published" as an error. */
export function publishResult(published: number, failed: number) {
  const text = `${counted(published, 'report')} published`;
  return failed > 0
    ? { tone: 'error' as const, text: `${text}, ${failed} not published` }
    : { tone: 'success' as const, text };
}

const num = (v: unknown): number | null =>
  typeof v === 'number' && Number.isFinite(v)
    ? v
    : typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v))
      ? Number(v)
      : null;

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});

/** One subject of a card's body, as its lines read. */
export function subjectLines(entry: unknown): { name: string; lines: string[] } {
  const e = obj(entry);
  const average = num(e.cumulativeAverage);
  const grade = typeof e.grade === 'string' && e.grade ? ` (${e.grade})` : '';
  // Too few scores for a trend is no trend at all: nothing is shown for it.
  const trend =
    typeof e.trend === 'string' && e.trend && e.trend !== 'INSUFFICIENT_DATA'
      ? ` · ${titleCase(e.trend.replace(/_/g, ' '))}`
      : '';
  const lines = [`${average === null ? '—' : `${average}%`}${grade}${trend}`];
  const cmp = obj(e.classComparison);
  const classAverage = num(cmp.classAverage);
  if (classAverage !== null) {
    const rank = num(cmp.rank);
    const size = num(cmp.classSize);
    lines.push(
      `Class average ${classAverage}%${rank !== null && size !== null ? ` · Rank ${rank}/${size}` : ''}`,
    );
  }
  const prev = obj(e.comparedToPreviousTerm);
  const previous = num(prev.previousAverage);
  const difference = num(prev.difference);
  if (prev.direction !== 'NO_PRIOR_DATA' && previous !== null && difference !== null)
    lines.push(`vs. last term (${previous}%): ${difference > 0 ? '+' : ''}${difference} points`);
  return { name: titleCase(e.subjectName ?? ''), lines };
}

/** "Class average 61% · Pass rate 75% · 3 above / 2 below class average", or null. */
export function statsLine(stats: unknown): string | null {
  const s = obj(stats);
  const average = num(s.classAverage);
  if (average === null) return null;
  const parts = [`Class average ${average}%`];
  const pass = num(s.passRate);
  if (pass !== null) parts.push(`· Pass rate ${pass}%`);
  const above = num(s.subjectsAboveClassAverage);
  const below = num(s.subjectsBelowClassAverage);
  if (above !== null && below !== null)
    parts.push(`· ${above} above / ${below} below class average`);
  return parts.join(' ');
}

/** "Attendance: 40 of 45 days present (89%)", or null without a count. */
export function attendanceLine(attendance: unknown): string | null {
  const a = obj(attendance);
  const present = num(a.daysPresent);
  if (present === null) return null;
  const total = num(a.totalDays) ?? num(a.attendance);
  const pct = total ? ` (${Math.round((present / total) * 100)}%)` : '';
  return `Attendance: ${present}${total !== null ? ` of ${total}` : ''} days present${pct}`;
}

export interface StaffRow {
  id: string;
  status?: string | null;
  overallAverage?: number | null;
  position?: number | null;
  student?: {
    id?: string;
    firstName?: string | null;
    lastName?: string | null;
    studentId?: string | null;
  } | null;
}

const UNPOSITIONED = 9999;

/** By position, unpositioned last. */
export function byPosition<R extends StaffRow>(rows: readonly R[]): R[] {
  const place = (r: R) => num(r.position) ?? UNPOSITIONED;
  return [...rows].sort((a, b) => place(a) - place(b));
}

/** "62.4%" or "—". */
export function averageText(value: unknown): string {
  const n = num(value);
  return n === null ? '—' : `${Math.round(n * 10) / 10}%`;
}

export interface SectionItem {
  id: string;
  section?: string | null;
  class?: { id?: string; name?: string | null; status?: string | null } | null;
}

/** [section id, "<class name> <section>"], " (graduated)" for a retired class, natural order. */
export function reportSectionOptions(items: readonly SectionItem[]): [string, string][] {
  return items
    .map((s): [string, string] => {
      const label = `${s.class?.name ?? ''} ${s.section ?? ''}`.trim();
      return [s.id, s.class?.status === 'RETIRED' ? `${label} (graduated)` : label];
    })
    .sort((a, b) => a[1].localeCompare(b[1], undefined, { numeric: true }));
}

/** The publish buttons' hint while the school's rule or the scores not entered are being read. */
export const CHECKING_NOT_ENTERED = 'Checking for scores not entered…';
