// Period filters: the chosen session or term narrows every section the same way. Each fragment
// begins with " AND " (or is empty) and carries its values as parameters.
import type { AnalyticsContext } from './context';
import type { SqlFragment } from './types';

type PeriodContext = Pick<AnalyticsContext, 'termIds' | 'from' | 'to'>;

const NOTHING: SqlFragment = { sql: ' AND 1 = 0', params: [] };
const EVERYTHING = (): SqlFragment => ({ sql: '', params: [] });

const placeholders = (n: number) => Array.from({ length: n }, () => '?').join(', ');

/** The record's term is one of the chosen terms. */
export function termFilter(context: PeriodContext, termColumn: string): SqlFragment {
  if (context.termIds === null) return EVERYTHING();
  if (context.termIds.length === 0) return { ...NOTHING };
  return {
    sql: ` AND ${termColumn} IN (${placeholders(context.termIds.length)})`,
    params: [...context.termIds],
  };
}

/** The record's day (the first 10 characters of its date) lies inside the chosen terms. */
export function dateFilter(context: PeriodContext, dateColumn: string): SqlFragment {
  if (context.termIds === null) return EVERYTHING();
  if (!context.from || !context.to) return { ...NOTHING };
  return {
    sql: ` AND substr(${dateColumn}, 1, 10) BETWEEN ? AND ?`,
    params: [context.from, context.to],
  };
}

/**
 * Records that carry a term are judged by it, whatever their date; records without one (an
 * empty text included) by their date.
 */
export function termOrDateFilter(
  context: PeriodContext,
  termColumn: string,
  dateColumn: string,
): SqlFragment {
  if (context.termIds === null) return EVERYTHING();
  if (context.termIds.length === 0) return { ...NOTHING };
  const byTerm = termFilter(context, termColumn);
  const byDate = dateFilter(context, dateColumn);
  return {
    sql: ` AND ((COALESCE(${termColumn}, '') <> ''${byTerm.sql})
      OR (COALESCE(${termColumn}, '') = ''${byDate.sql}))`,
    params: [...byTerm.params, ...byDate.params],
  };
}
