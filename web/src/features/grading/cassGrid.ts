// The Scores page's grid as plain data: rows built from the server's grid, a typed mark read into
// a score, the row totals, the entries a save sends and the proposals a fill applies. The page
// keeps no rule of its own beyond these.
import {
  CASS_STATUS_MARKS,
  computeCassTotal,
  type CassScoreRules,
} from '@tvh/common/grades/cassScoreRules';
import { displayName } from '@tvh/common/naming/personName';

export type CassStatus = 'ABSENT' | 'EXCUSED';

export interface CassComponent {
  id: string;
  name: string;
  /** The component's weight in the term total, and so its highest mark. */
  percentage: number;
}

export interface GridStudent {
  id: string;
  firstName: string;
  lastName: string;
  studentId: string;
}

export interface GridRow {
  student: GridStudent;
  comment: string;
  scores: Record<string, number | undefined>;
  status: Record<string, CassStatus | undefined>;
  fromTest: Record<string, boolean | undefined>;
}

type Loose = Record<string, unknown>;

/** A student's name as every list shows it. */
export const studentName = (student: GridStudent) => displayName({ ...student });

const isObject = (v: unknown): v is Loose => typeof v === 'object' && v !== null;
const idOf = (v: unknown): string =>
  isObject(v) ? String(v.id ?? v._id ?? '') : typeof v === 'string' ? v : '';
const textOf = (v: unknown): string => (typeof v === 'string' ? v : '');

/** One row per student; each grade of a known student fills its component's cell. */
export function rowsFromServer(
  students: readonly unknown[],
  grades: readonly unknown[],
): GridRow[] {
  const rows = students.filter(isObject).map(
    (s): GridRow => ({
      student: {
        id: idOf(s),
        firstName: textOf(s.firstName),
        lastName: textOf(s.lastName),
        studentId: textOf(s.studentId),
      },
      comment: '',
      scores: {},
      status: {},
      fromTest: {},
    }),
  );
  const byId = new Map(rows.map((r) => [r.student.id, r]));
  for (const grade of grades) {
    if (!isObject(grade)) continue;
    const row = byId.get(idOf(grade.student));
    const cass = idOf(grade.cass);
    if (!row || !cass) continue;
    if (grade.cassStatus === 'ABSENT' || grade.cassStatus === 'EXCUSED') {
      row.status[cass] = grade.cassStatus;
      row.scores[cass] = undefined;
    } else if (typeof grade.percentage === 'number') {
      row.scores[cass] = grade.percentage;
    }
    if (grade.fromAssessment === true) row.fromTest[cass] = true;
    const comment = textOf(grade.comment).trim();
    if (comment) row.comment = comment;
  }
  return rows;
}

export const copyRows = (rows: readonly GridRow[]): GridRow[] => structuredClone(rows) as GridRow[];

/** The marks of a percentage of a component: percentage × weight / 100. */
export const marksOf = (percentage: number, weight: number) => (percentage * weight) / 100;

const round4 = (n: number) => Math.round(n * 10_000) / 10_000;

/** The percentage of marks out of the weight, to 4 decimals; none for a weight of 0. */
export function percentageOf(marks: number, weight: number): number | undefined {
  if (!(weight > 0)) return undefined;
  return round4((Math.min(Math.max(marks, 0), weight) / weight) * 100);
}

/** What a cell shows: "ABS", "EX", the marks as a whole number, or nothing. */
export function cellText(
  percentage: number | undefined,
  status: CassStatus | undefined,
  weight: number,
): string {
  if (status) return CASS_STATUS_MARKS[status];
  if (typeof percentage !== 'number') return '';
  return String(Math.round(marksOf(percentage, weight)));
}

export type CellInput =
  | { kind: 'clear' }
  | { kind: 'status'; status: CassStatus }
  | { kind: 'score'; percentage: number | undefined }
  | { kind: 'invalid' };

const NUMBER = /^\d+(\.\d*)?$|^\.\d+$/;

/** Reads typed text: a mark, a start of ABSENT or EXCUSED, nothing; anything else is refused. */
export function readCellInput(typed: string, weight: number): CellInput {
  const text = typed.trim().toUpperCase();
  if (text === '') return { kind: 'clear' };
  if ('ABSENT'.startsWith(text)) return { kind: 'status', status: 'ABSENT' };
  if ('EXCUSED'.startsWith(text)) return { kind: 'status', status: 'EXCUSED' };
  if (NUMBER.test(text)) return { kind: 'score', percentage: percentageOf(Number(text), weight) };
  return { kind: 'invalid' };
}

/** The row with the typed input applied to one component's cell. */
export function applyCellInput(row: GridRow, component: string, input: CellInput): GridRow {
  if (input.kind === 'invalid') return row;
  const scores = { ...row.scores };
  const status = { ...row.status };
  if (input.kind === 'status') {
    status[component] = input.status;
    scores[component] = undefined;
  } else {
    status[component] = undefined;
    scores[component] = input.kind === 'score' ? input.percentage : undefined;
  }
  return { ...row, scores, status };
}

/** The row's entries in the shape the total rule reads. */
function gradesOf(row: GridRow, components: readonly CassComponent[]) {
  const grades: Loose[] = [];
  for (const c of components) {
    const status = row.status[c.id];
    const score = row.scores[c.id];
    if (status) grades.push({ cass: c, cassStatus: status });
    else if (typeof score === 'number') grades.push({ cass: c, percentage: score });
  }
  return grades;
}

/** The row's total under the school's rules, unrounded; null when there is none. */
export function rowTotal(
  row: GridRow,
  components: readonly CassComponent[],
  rules: CassScoreRules | undefined,
): number | null {
  return computeCassTotal(gradesOf(row, components), components, rules).total;
}

/** The total as the grid shows it: a whole number, "0" when there is none. */
export const totalText = (total: number | null) => String(Math.round(total ?? 0));

/** Whether a row has any score or status to total. */
export const rowHasEntries = (row: GridRow, components: readonly CassComponent[]) =>
  gradesOf(row, components).length > 0;

const sameRow = (a: GridRow, b: GridRow | undefined) =>
  !!b && JSON.stringify(a) === JSON.stringify(b);

export const gridIsDirty = (rows: readonly GridRow[], saved: readonly GridRow[]) =>
  rows.length !== saved.length || rows.some((r, i) => !sameRow(r, saved[i]));

export interface SaveEntry {
  student: string;
  subject: string;
  term: string;
  cass: string;
  comment?: string;
  status: 'ABSENT' | 'EXCUSED' | 'SCORED';
  percentage?: number;
}

/**
 * The entries for every changed row that is not locked: a status, or a score; never an empty
 * cell (saving never clears a stored score) nor a cell from a test.
 */
export function saveEntries(
  rows: readonly GridRow[],
  saved: readonly GridRow[],
  components: readonly CassComponent[],
  scope: { subject: string; term: string },
  isLocked: (row: GridRow) => boolean,
): SaveEntry[] {
  const savedById = new Map(saved.map((r) => [r.student.id, r]));
  const entries: SaveEntry[] = [];
  for (const row of rows) {
    if (isLocked(row) || sameRow(row, savedById.get(row.student.id))) continue;
    const comment = row.comment.trim();
    for (const c of components) {
      if (row.fromTest[c.id]) continue;
      const base = {
        student: row.student.id,
        subject: scope.subject,
        term: scope.term,
        cass: c.id,
        ...(comment ? { comment } : {}),
      };
      const status = row.status[c.id];
      const score = row.scores[c.id];
      if (status) entries.push({ ...base, status });
      else if (typeof score === 'number')
        entries.push({ ...base, status: 'SCORED', percentage: score });
    }
  }
  return entries;
}

export interface Proposal {
  student: string;
  percentage: number;
}

/** The grid with the proposals set in one component; locked rows and test scores are left. */
export function applyProposals(
  rows: readonly GridRow[],
  component: string,
  proposals: readonly Proposal[],
  isLocked: (row: GridRow) => boolean,
): { rows: GridRow[]; filled: number; left: number } {
  const byStudent = new Map(proposals.map((p) => [p.student, p.percentage]));
  let filled = 0;
  let left = 0;
  const next = rows.map((row) => {
    const percentage = byStudent.get(row.student.id);
    if (percentage === undefined) return row;
    if (isLocked(row) || row.fromTest[component]) {
      left += 1;
      return row;
    }
    filled += 1;
    return applyCellInput(row, component, { kind: 'score', percentage });
  });
  return { rows: next, filled, left };
}
