// How a person is told which record is meant: its own name, or else what it is ("Lesson note,
// week 2"). The Sync Centre lists changes by it; the sync engine names the records it could not
// store by it.
import { formatDate } from '@tvh/common/dates/formatDate';
import { storeDisplayName } from './storeLabels';

export const stripTags = (text: string) => text.replace(/<[^>]*>/g, '').trim();

export function cut(text: string, max: number): string {
  return text.length > max ? `${text.slice(0, max - 3)}…` : text;
}

export type Loose = Record<string, unknown>;

function textOf(v: unknown): string | null {
  return typeof v === 'string' && v.trim() !== '' ? v : null;
}

/** The record's title for a person, from the change's payload or else the server's copy. */
export function recordTitle(payload: unknown, serverCopy?: unknown): string | null {
  const source = (payload && typeof payload === 'object' ? payload : serverCopy) as Loose | null;
  if (!source || typeof source !== 'object') return null;
  const first = textOf(source.firstName);
  const last = textOf(source.lastName);
  const subject = source.subject as Loose | null | undefined;
  const raw =
    (first || last ? [first, last].filter(Boolean).join(' ') : null) ??
    textOf(source.name) ??
    textOf(source.title) ??
    textOf(source.section) ??
    (subject && typeof subject === 'object' ? textOf(subject.name) : null) ??
    textOf(source.description);
  if (raw) {
    const clean = stripTags(raw);
    if (clean) return cut(clean, 60);
  }
  const date = textOf(source.date);
  if (date && !Number.isNaN(Date.parse(date))) return formatDate(date);
  return null;
}

/** One record of the store in words: "Lesson notes" → "Lesson note". */
export function recordNoun(store: string): string {
  const label = storeDisplayName(store);
  if (/ies$/.test(label)) return label.replace(/ies$/, 'y');
  if (/(ss|x|ch|sh)es$/.test(label)) return label.slice(0, -2);
  if (/[^s]s$/.test(label)) return label.slice(0, -1);
  return label;
}

/** The week or day a record is of, as it follows the record's noun. */
function periodOf(source: Loose): string {
  const week = source.weekNumber;
  if (typeof week === 'number' || (typeof week === 'string' && /^\d+$/.test(week)))
    return `, week ${week}`;
  for (const [field, words] of [
    ['weekEnd', ', week ending '],
    ['date', ', '],
  ] as const) {
    const at = textOf(source[field]);
    if (at && !Number.isNaN(Date.parse(at))) return `${words}${formatDate(at)}`;
  }
  return '';
}

/**
 * What a queued change is about, for a list of changes: the record's own name, or else what the
 * record is ("Lesson note, week 2"), never a blank title.
 */
export function changeTitle(store: string, payload: unknown, serverCopy?: unknown): string {
  const named = recordTitle(payload, serverCopy);
  if (named) return named;
  const source = (payload && typeof payload === 'object' ? payload : serverCopy) as Loose | null;
  return `${recordNoun(store)}${source && typeof source === 'object' ? periodOf(source) : ''}`;
}
