// A student's term figure, worked out the way the report card works it out: each subject's CASS
// total under the school's score rules with every component's share rounded to a whole mark,
// then the marks scored over 100 a subject. A 10-mark test therefore counts a tenth of the term
// and a 60-mark exam six tenths, never the same. The card, the server's terminal reports (their
// overall average, positions and class figures) and every screen that reads those come through
// here, so a student has one term figure. Pure and free of React: the school server imports it.
import { cassComponentId, computeCassTotal, type CassTotal } from './cassScoreRules';

type Loose = Record<string, unknown>;

const isObject = (v: unknown): v is Loose => typeof v === 'object' && v !== null;

/** A grade's subject id: the bare value, else its `_id` or `id`. */
export function subjectIdOf(subject: unknown): string {
  return typeof subject === 'string' ? subject : cassComponentId(subject);
}

export interface SubjectTermTotal {
  /** The subject's id ("" when a grade names none). */
  id: string;
  /** The subject as the first of its grades carries it (a name, a record or a bare id). */
  subject: unknown;
  grades: Loose[];
  /** The CASS total's detail; null when the term lists no components. */
  cass: CassTotal | null;
  /** Whole marks out of 100: the CASS total, 0 when it has none. */
  total: number;
}

/**
 * One entry per subject the grades name, in the order first met: the subject's CASS total out of
 * 100. Without the term's components nothing can be weighed, so every subject stands at 0.
 */
export function subjectTermTotals(
  grades: readonly unknown[] | null | undefined,
  termComponents: readonly unknown[] | null | undefined,
  rules?: unknown,
): SubjectTermTotal[] {
  const groups = new Map<string, { subject: unknown; grades: Loose[] }>();
  for (const g of grades ?? []) {
    if (!isObject(g)) continue;
    const id = subjectIdOf(g.subject);
    const group = groups.get(id) ?? { subject: g.subject, grades: [] };
    group.grades.push(g);
    groups.set(id, group);
  }
  const components = termComponents ?? [];
  return [...groups].map(([id, { subject, grades: own }]) => {
    const cass = components.length
      ? computeCassTotal(own, components, rules, { roundEach: true })
      : null;
    return { id, subject, grades: own, cass, total: cass?.total ?? 0 };
  });
}

export interface TermTotals {
  /** The subject totals added up, rounded to a whole mark. */
  scored: number;
  /** 100 a subject. */
  obtainable: number;
  /** Scored over obtainable as a whole percentage; 0 without subjects. */
  percentage: number;
}

/** The card's closing rows from its subject totals. */
export function termTotalsOf(totals: readonly number[]): TermTotals {
  const scored = Math.round(totals.reduce((sum, t) => sum + t, 0));
  const obtainable = 100 * totals.length;
  return {
    scored,
    obtainable,
    percentage: obtainable ? Math.round((100 * scored) / obtainable) : 0,
  };
}

/**
 * A student's term figure from their CASS grades of the term: the card's percentage, or null
 * when they have no grades (nothing to place them on, unlike a card printed with 0 %).
 */
export function termFigureOf(
  grades: readonly unknown[] | null | undefined,
  termComponents: readonly unknown[] | null | undefined,
  rules?: unknown,
): number | null {
  const subjects = subjectTermTotals(grades, termComponents, rules);
  return subjects.length ? termTotalsOf(subjects.map((s) => s.total)).percentage : null;
}
