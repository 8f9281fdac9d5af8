// Which school and which period a run of the analytics covers, worked out once so every section
// filters the same way.
import { DB } from '@/db';
import { notDeleted } from './predicates';
import { selectRows } from './runners';
import type { AnalyticsDb } from './types';

export interface AnalyticsContext {
  schoolId: string | null;
  sessionId: string | null;
  termId: string | null;
  /** null: no period filter at all; a list: the chosen term, or every term of the session. */
  termIds: string[] | null;
  /** First and last day of the chosen terms, "YYYY-MM-DD". */
  from: string | null;
  to: string | null;
  /** Class names of the school's education system, indexed by class number. */
  classNames: readonly string[];
  db: AnalyticsDb | null;
  /** A failing query raises instead of counting as no rows. */
  strict: boolean;
  /** The clock "today" is read from. */
  now: () => Date;
}

export interface AnalyticsContextInput {
  schoolId: string | null | undefined;
  sessionId?: string | null;
  termId?: string | null;
  classNames?: readonly string[];
  db?: AnalyticsDb | null;
  strict?: boolean;
  now?: () => Date;
}

interface TermRow {
  id: string;
  start: unknown;
  end: unknown;
}

// Terms arrive from the server without a school id (a session names its terms), so a term
// without one is this school's; a term stamped with another school's id is not.
const OWN_TERM = '(t.school_id IS NULL OR t.school_id = ?)';

const dayOf = (value: unknown): string | null => {
  if (value === null || value === undefined) return null;
  const day = String(value).slice(0, 10);
  return day === '' ? null : day;
};

export async function buildAnalyticsContext(
  input: AnalyticsContextInput,
): Promise<AnalyticsContext> {
  const context: AnalyticsContext = {
    schoolId: input.schoolId || null,
    sessionId: input.sessionId || null,
    termId: input.termId || null,
    termIds: null,
    from: null,
    to: null,
    classNames: input.classNames ?? [],
    db: input.db ?? DB._getDb(),
    strict: input.strict ?? false,
    now: input.now ?? (() => new Date()),
  };
  if (!context.db || !context.schoolId) return context;
  if (!context.termId && !context.sessionId) return context;

  // A term that was deleted no longer bounds anything: choosing it matches nothing, as a term
  // that never existed does.
  const terms = context.termId
    ? await selectRows<TermRow>(
        context,
        `SELECT t.id AS id, t.start AS start, t."end" AS "end" FROM terms t
         WHERE t.id = ? AND ${OWN_TERM} AND ${notDeleted('t')}`,
        [context.termId, context.schoolId],
      )
    : await selectRows<TermRow>(
        context,
        `SELECT t.id AS id, t.start AS start, t."end" AS "end" FROM terms t
         WHERE t.session_id = ? AND ${OWN_TERM} AND ${notDeleted('t')}`,
        [context.sessionId, context.schoolId],
      );

  context.termIds = terms.map((t) => String(t.id));
  const starts = terms.map((t) => dayOf(t.start)).filter((d): d is string => d !== null);
  const ends = terms.map((t) => dayOf(t.end)).filter((d): d is string => d !== null);
  context.from = starts.length ? starts.reduce((a, b) => (b < a ? b : a)) : null;
  context.to = ends.length ? ends.reduce((a, b) => (b > a ? b : a)) : null;
  return context;
}
