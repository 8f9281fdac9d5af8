// The report card's figures worked out from a terminal report: one row per subject with its
// CASS cells under the school's score rules, the card's totals, the term's school days and the
// attendance line, and the notes that explain the cells. Pure, so every layout and the rating
// tab read the same numbers.
// Straight from the grade modules, not the grades index: the school server draws the card's
// PDF from this model and has no use for the index's components.
import { CASS_STATUS_MARKS, type CassScoreRules } from '../grades/cassScoreRules';
import { gradeLetterFor, gradeRemarkFor, type GradeScale } from '../grades/gradeScale';
import { subjectTermTotals, termTotalsOf, type TermTotals } from '../grades/termFigure';
import { utcDayDiff } from '../dates/utcDays';
import { staffDisplayName } from '../naming/personName';
import { titleCase } from '../naming/textCase';

type Loose = Record<string, unknown>;

const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
const NONE = '—';

export interface SubjectRow {
  id: string;
  name: string;
  /** The subject teacher's name; "" when the scores carry none. */
  teacher: string;
  comment: string;
  cells: string[];
  total: number;
  rescaled: boolean;
  /** Names of the term's components with no score entered. */
  missing: string[];
  statuses: string[];
  grade: string;
  remark: string;
}

/** The cell of one component: its rounded share, its status mark, or a dash. */
function cellOf(component: { status: string; score: number | null } | undefined): string {
  if (!component || component.status === 'MISSING') return NONE;
  if (component.status === 'ABSENT') return CASS_STATUS_MARKS.ABSENT;
  if (component.status === 'EXCUSED') return CASS_STATUS_MARKS.EXCUSED;
  return String(component.score ?? 0);
}

function teacherOf(grades: readonly Loose[]): string {
  const teacher = grades.map((g) => g.teacher).find((t) => t && typeof t === 'object');
  return teacher ? staffDisplayName(teacher as Loose) : '';
}

/** One row per subject of the report's grades, sorted by subject name. */
export function subjectRowsOf(
  report: Loose,
  cassPercentages: readonly unknown[],
  rules: CassScoreRules,
  scale: GradeScale,
): SubjectRow[] {
  const cellCount = cassPercentages.length || list(obj(report.term).cass).length;
  const rows = subjectTermTotals(list(report.grades), list(obj(report.term).cass), rules).map(
    ({ id, subject, grades, cass: result, total }): SubjectRow => {
      const cells = Array.from({ length: cellCount }, (_, i) =>
        result ? cellOf(result.components[i]) : NONE,
      );
      const name = obj(subject).name ?? subject;
      return {
        id,
        name: titleCase(name),
        teacher: teacherOf(grades),
        comment: typeof grades[0]?.comment === 'string' ? grades[0].comment : '',
        cells,
        total,
        rescaled: result?.rescaled ?? false,
        missing: result?.missing ?? [],
        statuses: result?.components.map((c) => c.status) ?? [],
        grade: gradeLetterFor(total, scale),
        remark: gradeRemarkFor(total, scale),
      };
    },
  );
  return rows.sort((a, b) => a.name.localeCompare(b.name));
}

export type CardTotals = TermTotals;

/** The card's closing rows; the terminal reports the server generates store the same figure. */
export function cardTotalsOf(rows: readonly SubjectRow[]): CardTotals {
  return termTotalsOf(rows.map((r) => r.total));
}

/** Whole days from the term's start to its end, less two days for every full week; null without both dates. */
export function schoolDaysOf(term: unknown): number | null {
  const { start, end } = obj(term);
  if (!start || !end) return null;
  const days = utcDayDiff(start, end);
  if (!Number.isFinite(days)) return null;
  return days - 2 * Math.floor(days / 7);
}

/**
 * "58/62 days (94%)": present against the recorded total, else present plus absent, else the
 * fallback (the term's school days, on the classic card); the present count alone without a
 * total; "" without attendance.
 */
export function attendanceText(attendance: unknown, fallbackTotal: number | null = null): string {
  const counted = countedDays(attendance, fallbackTotal);
  if (!counted) return '';
  const { present, total } = counted;
  if (!total) return String(present);
  return `${present}/${total} days (${Math.round((present / total) * 100)}%)`;
}

/** The card counts the days recorded for the student; the weekly report a five-day week. */
export const RECORDED_DAYS_NOTE = 'Days the register was taken this term';
export const TERM_DAYS_NOTE = "The term's school days";

/**
 * What the card's attendance figure is out of, said beside it so it is not read as the weekly
 * report's week: the days the register recorded, or the term's school days when nothing
 * recorded a total; "" without a total.
 */
export function attendanceBasis(attendance: unknown, fallbackTotal: number | null = null): string {
  const counted = countedDays(attendance, fallbackTotal);
  if (!counted?.total) return '';
  return counted.fromTerm ? TERM_DAYS_NOTE : RECORDED_DAYS_NOTE;
}

function countedDays(attendance: unknown, fallbackTotal: number | null) {
  if (!attendance || typeof attendance !== 'object') return null;
  const a = obj(attendance);
  const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
  const present = num(a.daysPresent) ?? 0;
  const absent = num(a.daysAbsent);
  const recorded = num(a.totalDays) || (absent !== null ? present + absent : null) || null;
  return { present, total: recorded ?? (fallbackTotal || null), fromTerm: !recorded };
}

export interface CassNote {
  text: string;
  warn: boolean;
}

/**
 * The lines under the subjects that explain the marks, the totals scaled up from the scores
 * that count, and the scores not entered that count as zero (a warning).
 */
export function cassNotesOf(rows: readonly SubjectRow[], rules: CassScoreRules): CassNote[] {
  const notes: CassNote[] = [];
  const all = rows.flatMap((r) => r.statuses);
  const marks = [
    all.includes('ABSENT') ? `${CASS_STATUS_MARKS.ABSENT}: absent` : '',
    all.includes('EXCUSED') ? `${CASS_STATUS_MARKS.EXCUSED}: excused` : '',
  ].filter(Boolean);
  if (marks.length) notes.push({ text: marks.join(' · '), warn: false });
  const rescaled = rows.filter((r) => r.rescaled).map((r) => r.name);
  if (rescaled.length)
    notes.push({
      text: `Total worked out from the scores that count: ${rescaled.join(', ')}.`,
      warn: false,
    });
  if (rules.missing === 'ZERO') {
    const missing = rows.flatMap((r) => r.missing.map((name) => `${r.name} (${name})`));
    if (missing.length) notes.push({ text: `Not entered: ${missing.join(', ')}.`, warn: true });
  }
  return notes;
}

/** The start of the term after the report's term in the same session; null for its last term. */
export function nextTermStartOf(
  termId: string,
  terms: readonly { id: string; start?: string | null }[],
): string | null {
  const at = terms.findIndex((t) => t.id === termId);
  if (at < 0 || at === terms.length - 1) return null;
  return terms[at + 1].start ?? null;
}
