// How one disciplinary record reads as a card on the administrator's list.
import { disciplineLabel } from '@/ui/discipline';
import { displayName, staffDisplayName } from '@tvh/common/naming/personName';

type Rec = Record<string, unknown>;

export interface ListedRecord extends Rec {
  id: string;
  title?: string | null;
  date?: string | null;
  category?: string | null;
  severity?: string | null;
  status?: string | null;
  description?: string | null;
  actionTaken?: string | null;
  resolution?: string | null;
  witnesses?: unknown;
  parentNotified?: unknown;
  student?: Rec | null;
  term?: { id?: string; name?: string | null } | null;
  reportedBy?: Rec | null;
}

const filled = (v: unknown) => typeof v === 'string' && v.trim() !== '';

export function studentNameOf(r: ListedRecord): string {
  return r.student && (r.student.firstName || r.student.lastName)
    ? displayName(r.student)
    : 'Unknown student';
}

/** "<title> · <term> · <day>", with "No term" for a record the copy holds no term of. */
export function cardLine(r: ListedRecord): string {
  const day = typeof r.date === 'string' ? r.date.slice(0, 10) : '';
  return `${r.title ?? ''} · ${r.term?.name || 'No term'} · ${day}`;
}

export function reportedByText(by: Rec | null | undefined): string | null {
  if (!by) return null;
  if (by.model === 'School') return 'School admin';
  return staffDisplayName(by) || null;
}

function witnessesOf(v: unknown): string[] {
  const list = typeof v === 'string' ? safeJson(v) : v;
  return Array.isArray(list) ? list.filter((w): w is string => filled(w)) : [];
}

function safeJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

/** The expanded card's fields, in order; empty texts and an empty witness list left out. */
export function cardFields(r: ListedRecord): [string, string][] {
  const fields: [string, string | null][] = [
    ['Category', disciplineLabel(r.category) || null],
    ['Description', filled(r.description) ? String(r.description) : null],
    ['Action taken', filled(r.actionTaken) ? String(r.actionTaken) : null],
    ['Resolution', filled(r.resolution) ? String(r.resolution) : null],
    ['Witnesses', witnessesOf(r.witnesses).join(', ') || null],
    ['Parent notified', r.parentNotified === true || r.parentNotified === 1 ? 'Yes' : 'No'],
    ['Reported by', reportedByText(r.reportedBy)],
  ];
  return fields.filter((f): f is [string, string] => f[1] !== null);
}
