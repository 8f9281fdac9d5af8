// The session manager's records as the page edits them, and the rules it checks before
// sending a term or a session to the server.
import { totalsHundred } from '../educationSystemRules';

export interface Holiday {
  id?: string;
  /** A row added on this page and not saved yet. */
  key?: string;
  title: string;
  startDate: string | null;
  endDate: string | null;
}

export interface CassComponent {
  id?: string;
  key?: string;
  name: string;
  percentage: number | null;
  dueDate: string | null;
}

export interface Term {
  id?: string;
  key?: string;
  name: string;
  start: string | null;
  end: string | null;
  holidays: Holiday[];
  cass: CassComponent[];
}

export interface Session {
  id: string;
  year: number | null;
  description: string;
  isActive: boolean;
  currentTerm: number;
  terms: Term[];
}

export const TERM_NAMES = ['First Term', 'Second Term', 'Third Term'];
export const MAX_TERMS = 3;

type Loose = Record<string, unknown>;

const list = (v: unknown): Loose[] =>
  Array.isArray(v) ? v.filter((x): x is Loose => !!x && typeof x === 'object') : [];
const str = (v: unknown): string => (typeof v === 'string' ? v : '');
const dateOrNull = (v: unknown): string | null =>
  typeof v === 'string' && v !== '' ? v.slice(0, 10) : null;
const idOf = (v: unknown): string | undefined =>
  typeof v === 'string' && v !== '' ? v : undefined;

export function termOf(raw: Loose): Term {
  return {
    id: idOf(raw.id),
    name: str(raw.name),
    start: dateOrNull(raw.start),
    end: dateOrNull(raw.end),
    holidays: list(raw.holidays).map((h) => ({
      id: idOf(h.id),
      title: str(h.title),
      startDate: dateOrNull(h.startDate),
      endDate: dateOrNull(h.endDate),
    })),
    cass: list(raw.cass).map((c) => ({
      id: idOf(c.id),
      name: str(c.name),
      percentage: typeof c.percentage === 'number' ? c.percentage : Number(c.percentage) || null,
      dueDate: dateOrNull(c.dueDate),
    })),
  };
}

/** A server or store session in the page's shape. */
export function sessionOf(raw: Loose): Session {
  const year = Number(raw.year);
  return {
    id: String(raw.id),
    year: Number.isInteger(year) ? year : null,
    description: str(raw.description),
    isActive: raw.isActive === true,
    currentTerm: Number.isInteger(raw.currentTerm) ? (raw.currentTerm as number) : 0,
    terms: list(raw.terms).map(termOf),
  };
}

export function yearLabel(year: number | null): string {
  return year === null ? 'Session' : `${year}/${year + 1}`;
}

/** The fields "Save Session" sends; the session differs from its stored copy in one of them. */
export function sessionChanged(draft: Session, stored: Session | undefined): boolean {
  if (!stored) return true;
  return (
    draft.description !== stored.description ||
    draft.isActive !== stored.isActive ||
    draft.currentTerm !== stored.currentTerm ||
    draft.year !== stored.year
  );
}

const comparable = (term: Term | undefined) =>
  term
    ? JSON.stringify({
        ...term,
        key: undefined,
        holidays: term.holidays.map((h) => ({ ...h, key: undefined })),
        cass: term.cass.map((c) => ({ ...c, key: undefined })),
      })
    : '';

export function termChanged(draft: Term, stored: Term | undefined): boolean {
  return comparable(draft) !== comparable(stored);
}

/** The first of the usual names the session does not use yet, else none. */
export function nextTermName(terms: readonly Term[]): string {
  return TERM_NAMES.find((name) => !terms.some((t) => t.name === name)) ?? '';
}

export function newTerm(terms: readonly Term[], key: string): Term {
  return { key, name: nextTermName(terms), start: null, end: null, holidays: [], cass: [] };
}

export function cassTotal(cass: readonly CassComponent[]): number {
  return cass.reduce((sum, c) => sum + (Number(c.percentage) || 0), 0);
}

/**
 * Components must total 100. Sums of decimal percentages are not exact in binary
 * (33.4 + 33.3 + 33.3 adds up to 99.99999999999999), so the education-system builder's
 * tolerance of a hundredth either way applies here too.
 */
export function cassTotalsHundred(cass: readonly CassComponent[]): boolean {
  return totalsHundred(cassTotal(cass));
}

/** The first rule the term breaks, as the message shown; null when it may be sent. */
export function termProblem(term: Term): string | null {
  if (term.start && term.end && term.end < term.start)
    return 'Term end date must be after start date.';
  if (term.holidays.some((h) => !h.title.trim() || !h.startDate || !h.endDate))
    return 'All holidays must have a title, start date, and end date.';
  const backwards = term.holidays.find((h) => h.endDate! < h.startDate!);
  if (backwards)
    return `Holiday "${backwards.title}" has an end date that is before its start date.`;
  if (term.cass.length === 0) return 'At least one cass component must be added.';
  if (term.cass.some((c) => !c.name.trim() || !c.percentage))
    return 'All cass must have a name and percentage.';
  if (!cassTotalsHundred(term.cass))
    return 'Total percentage for all cass components must equal 100%.';
  return null;
}

/** The input of `createTerm` / `termUpdate`. */
export function termInput(term: Term, sessionId: string) {
  return {
    ...(term.id ? { id: term.id } : {}),
    session: sessionId,
    name: term.name,
    start: term.start,
    end: term.end,
    cass: term.cass.map((c) => ({
      ...(c.id ? { id: c.id } : {}),
      name: c.name.trim(),
      percentage: Number(c.percentage),
      dueDate: c.dueDate ? c.dueDate.slice(0, 10) : null,
    })),
    holidays: term.holidays.map((h) => ({
      ...(h.id ? { id: h.id } : {}),
      title: h.title.trim(),
      startDate: h.startDate,
      endDate: h.endDate,
    })),
  };
}

/** The session without the term at `index`; the current term stays on the same term. */
export function withoutTerm(session: Session, index: number): Session {
  const terms = session.terms.filter((_t, i) => i !== index);
  let current = session.currentTerm;
  if (index < current) current -= 1;
  current = Math.max(0, Math.min(current, terms.length - 1));
  return { ...session, terms, currentTerm: current };
}

export function activationMessage(saved: Session, previous: Session | undefined): string {
  if (
    saved.isActive &&
    previous &&
    saved.year !== null &&
    previous.year !== null &&
    saved.year < previous.year
  ) {
    return `Switched back to the ${saved.year} session. If classes were promoted when ${previous.year} started, that promotion has been undone.`;
  }
  return 'Session updated';
}

// Three-letter months whatever the engine's locale data says ("Sept" in newer ones).
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const dayMonth = (d: Date) => `${d.getUTCDate()} ${MONTHS[d.getUTCMonth()]}`;

const parsed = (d: string | null) => {
  if (!d) return null;
  const date = new Date(`${d.slice(0, 10)}T00:00:00Z`);
  return Number.isNaN(date.getTime()) ? null : date;
};

/** "1 Sep – 20 Dec 2025"; "" until both dates are set. */
export function termDates(term: Term): string {
  const start = parsed(term.start);
  const end = parsed(term.end);
  if (!start || !end) return '';
  return `${dayMonth(start)} – ${dayMonth(end)} ${end.getUTCFullYear()}`;
}
