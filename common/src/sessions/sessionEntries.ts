// The session list as pickers show it: one entry per session with its terms in order and the
// id of the term the session counts as current.

export interface SessionTerm {
  id: string;
  name?: string | null;
  start?: string | null;
  end?: string | null;
  cass?: Array<Record<string, unknown>>;
  [field: string]: unknown;
}

export interface SessionEntry {
  id: string;
  year: number | null;
  /** "2025/2026", or "Session" when the year is not known. */
  label: string;
  terms: SessionTerm[];
  /** The id of terms[currentTerm], else of the first term, else "". */
  currentTermId: string;
}

type Row = Record<string, unknown>;

const yearOf = (value: unknown): number | null => {
  const n = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  return typeof n === 'number' && Number.isInteger(n) ? n : null;
};

export function sessionLabel(year: unknown): string {
  const y = yearOf(year);
  return y === null ? 'Session' : `${y}/${y + 1}`;
}

function termsOfRow(row: Row): SessionTerm[] {
  let terms = row.terms;
  if (typeof terms === 'string') {
    try {
      terms = JSON.parse(terms);
    } catch {
      terms = [];
    }
  }
  if (!Array.isArray(terms)) return [];
  return terms.filter(
    (t): t is SessionTerm =>
      !!t && typeof t === 'object' && typeof (t as Row).id === 'string' && (t as Row).id !== '',
  );
}

export function sessionEntryOf(row: Row): SessionEntry {
  const terms = termsOfRow(row);
  const index = Number(row.currentTerm ?? row.current_term ?? 0);
  const current = Number.isInteger(index) ? terms[index] : undefined;
  const year = yearOf(row.year);
  return {
    id: String(row.id),
    year,
    label: sessionLabel(year),
    terms,
    currentTermId: current?.id ?? terms[0]?.id ?? '',
  };
}
