// The administrator's overview: its filters as a store filter, the sort choices, and the class
// options its class filter and table read.
import { titleCase } from '@tvh/common/naming/textCase';

export interface OverviewFilters {
  status: string;
  teacher: string;
  subject: string;
  term: string;
  classId: string;
  /** "YYYY-MM-DD" days as the date inputs hold them; the whole "Due to" day counts. */
  dueFrom: string;
  dueTo: string;
}

export const NO_FILTERS: OverviewFilters = {
  status: '',
  teacher: '',
  subject: '',
  term: '',
  classId: '',
  dueFrom: '',
  dueTo: '',
};

export const SORT_CHOICES = [
  ['updated_at:desc', 'Newest first'],
  ['updated_at:asc', 'Oldest first'],
  ['due_date:asc', 'Due date ↑'],
  ['due_date:desc', 'Due date ↓'],
  ['title:asc', 'Title A→Z'],
] as const;

export const DEFAULT_SORT = SORT_CHOICES[0][0];

/** "due_date:asc" → "due_date ASC", the order the list hook checks and passes on. */
export function orderOf(sort: string): string {
  const [column, direction] = sort.split(':');
  return `${column} ${direction === 'asc' ? 'ASC' : 'DESC'}`;
}

/** The local midnight that starts a "YYYY-MM-DD" day, as an ISO time; null when unreadable. */
export function dayStartIso(day: string, plusDays = 0): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  const start = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]) + plusDays);
  return Number.isFinite(start.getTime()) ? start.toISOString() : null;
}

/** The list's store filter: the school, then every filter that is set. */
export function overviewFilter(schoolId: string, f: OverviewFilters): Record<string, unknown> {
  const due: Record<string, string> = {};
  const from = dayStartIso(f.dueFrom);
  const to = dayStartIso(f.dueTo, 1);
  if (from) due.gte = from;
  if (to) due.lt = to;
  return {
    schoolId,
    ...(f.status ? { status: f.status } : {}),
    ...(f.teacher ? { teacherId: f.teacher } : {}),
    ...(f.subject ? { subjectId: f.subject } : {}),
    ...(f.classId ? { classId: f.classId } : {}),
    ...(f.term ? { termId: f.term } : {}),
    ...(from || to ? { dueDate: due } : {}),
  };
}

export interface ClassOption {
  id: string;
  retired: boolean;
  classNum: number;
  label: string;
}

type Row = Record<string, unknown>;
const str = (v: unknown) => (typeof v === 'string' || typeof v === 'number' ? String(v) : '');
const isRetired = (v: unknown) => str(v).toUpperCase() === 'RETIRED';

/** "<Class name> <section>", " (graduated)" for a retired one; active first, then by number. */
export function classOptions(sections: readonly Row[]): ClassOption[] {
  return sections
    .map((row) => {
      const cls = (row.class ?? {}) as Row;
      const retired = isRetired(row.classStatus) || isRetired(row.status) || isRetired(cls.status);
      const base = [titleCase(str(cls.name)) || 'Class', str(row.section)]
        .filter(Boolean)
        .join(' ');
      return {
        id: str(row.id),
        retired,
        classNum: Number(cls.classNum ?? row.classNum ?? 0) || 0,
        label: retired ? `${base} (graduated)` : base,
      };
    })
    .sort(
      (a, b) =>
        Number(a.retired) - Number(b.retired) ||
        a.classNum - b.classNum ||
        a.label.localeCompare(b.label),
    );
}

/** A bar's length in percent of the largest count, at most 100. */
export function barPercent(count: number, largest: number): number {
  if (!(largest > 0)) return 0;
  return Math.min(100, (count / largest) * 100);
}
