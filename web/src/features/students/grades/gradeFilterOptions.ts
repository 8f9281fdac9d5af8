import type { KitOption } from '@/ui/kit';
import { REVIEW_LABELS } from './gradeTableRows';
import { idOf, numberOf, textOf, timeOf, type Row } from '../progress/seriesTypes';

/** Sessions newest first, by year. */
export function sessionOptions(sessions: readonly Row[]): KitOption[] {
  return [...sessions]
    .sort((a, b) => (numberOf(b.year) ?? 0) - (numberOf(a.year) ?? 0))
    .map((s) => [textOf(s.id), textOf(s.year) || 'Unknown session'] as const);
}

/** The chosen session's terms in the session's own term order, else by start. */
export function termOptions(sessionId: string, sessions: readonly Row[], terms: readonly Row[]) {
  const session = sessions.find((s) => textOf(s.id) === sessionId);
  const order = Array.isArray(session?.termIds) ? (session.termIds as unknown[]).map(idOf) : [];
  const rank = (t: Row) => {
    const at = order.indexOf(textOf(t.id));
    return at < 0 ? order.length : at;
  };
  return terms
    .filter((t) => idOf(t.sessionId ?? t.session) === sessionId)
    .sort((a, b) => rank(a) - rank(b) || (timeOf(a.start) ?? 0) - (timeOf(b.start) ?? 0))
    .map((t) => [textOf(t.id), textOf(t.name) || 'Unknown term'] as const);
}

export const distinctSorted = (values: readonly string[]) =>
  [...new Set(values.filter((v) => v && v !== '—'))].sort((a, b) => a.localeCompare(b));

export const REVIEW_OPTIONS: KitOption[] = Object.entries(REVIEW_LABELS).map(
  ([value, label]) => [value, label] as const,
);
