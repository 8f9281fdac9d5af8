import type { App } from '../../appTypes.js';
import type { RecordData } from '../../records.js';
import { dayKeyOf } from '../platform/serverClock.js';
import { refId } from '../staff/staffRecords.js';
import { jsonList } from '../platform/input.js';

// The span of records an analytics figure covers: some terms (and the days they run), or every
// record. Shared by the school's sections and a staff member's own figures.

export interface Window {
  label: string;
  /** null: every record counts. */
  termIds: Set<string> | null;
  from: string | null;
  to: string | null;
}

export const ALL_TIME: Window = { label: 'All time', termIds: null, from: null, to: null };

export function sessionLabel(session: RecordData): string {
  const year = Number(session.year);
  return Number.isInteger(year) ? `${year}/${year + 1}` : 'Session';
}

export function windowOfTerms(app: App, ids: string[], label: string): Window {
  const terms = ids.map((id) => app.records.get('terms', id)).filter((t) => t && !t.deleted);
  const starts = terms.map((t) => dayKeyOf(t!.data.start)).filter((d): d is string => !!d);
  const ends = terms.map((t) => dayKeyOf(t!.data.end)).filter((d): d is string => !!d);
  return {
    label,
    termIds: new Set(ids),
    from: starts.length ? starts.sort()[0] : null,
    to: ends.length ? ends.sort()[ends.length - 1] : null,
  };
}

/** The filter of the analytics page: a term, else a session's terms, else every record. */
export function filterWindow(app: App, sessionId: string | null, termId: string | null): Window {
  if (termId) return windowOfTerms(app, [termId], 'Term');
  const session = sessionId ? app.records.get('sessions', sessionId) : null;
  if (!session || session.deleted) return ALL_TIME;
  const ids = jsonList(session.data.terms)
    .map(refId)
    .filter((id): id is string => !!id);
  return windowOfTerms(app, ids, sessionLabel(session.data));
}

/** Records that carry a term are judged by it, the others by their date. */
export function inWindow(w: Window, termRef: unknown, date: unknown): boolean {
  if (!w.termIds) return true;
  const term = refId(termRef);
  if (term) return w.termIds.has(term);
  const day = dayKeyOf(date);
  return !!(day && w.from && w.to && w.from <= day && day <= w.to);
}
