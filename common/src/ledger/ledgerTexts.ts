// How ledger entries read: who made a change, what a stored value was, and the fixed texts.
import { nameText } from '../naming/personName';
import { enumLabel } from '../naming/textCase';
import { AFTER_REPORT_PUBLISHED, type LedgerEvent } from './ledgerTypes';

const ACTOR_WORDS: Readonly<Record<string, string>> = {
  School: 'Admin',
  Staff: 'Staff',
  Parent: 'Parent',
  Student: 'Student',
  System: 'System',
  PlatformAdmin: 'TVH support',
};

const CHANNELS: Readonly<Record<string, string>> = {
  SYNC: "from a computer's offline changes",
  JOB: 'by a scheduled job',
  WEBHOOK: 'by the payment provider',
  SYSTEM: 'by the system',
};

/** How a timing note is marked: a badge tone the screens share. */
export type ReportTimingTone = 'ok' | 'bad' | 'muted';

export const REPORT_TIMINGS: Readonly<Record<string, { text: string; tone: ReportTimingTone }>> = {
  REPORT_NOT_REGENERATED: {
    text: 'The terminal report has not been generated again since, so it still shows the earlier figures.',
    tone: 'bad',
  },
  REPORT_REGENERATED: { text: 'The terminal report was generated after this.', tone: 'ok' },
  NO_REPORT_YET: { text: 'No terminal report had been generated yet.', tone: 'muted' },
};

export const CHECK_PROBLEMS: Readonly<Record<string, string>> = {
  MISSING: 'an entry is missing',
  EDITED: 'an entry was changed after it was written',
  OUT_OF_ORDER: 'an entry does not follow the one before it',
  CHECKPOINT_MISMATCH: 'it no longer matches a checkpoint taken earlier',
};

export const ENTRY_CHECK_RESULTS: Readonly<Record<string, { text: string; ok: boolean }>> = {
  FOUND_MATCH: {
    text: 'It matches. That entry is as it was when the email was sent.',
    ok: true,
  },
  FOUND_DIFFERENT: {
    text: 'It does not match. Check the number and code were typed exactly; if they were, the ledger was changed after that email was sent. Contact TVH support.',
    ok: false,
  },
  NOT_FOUND: { text: 'There is no entry with that number.', ok: false },
};

export const AFTER_PUBLISHED_TEXT = 'After the report was published';

const GROUPED = new Intl.NumberFormat('en-NG');
const DATE_TIME = new Intl.DateTimeFormat('en-GB', { dateStyle: 'medium', timeStyle: 'short' });
const STARTS_WITH_DATE_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}/;
// Record ids mean nothing to staff: a value that is one is named, a key that holds one left out.
const RECORD_ID =
  /^(?:[0-9a-f]{24}|[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$/i;
const ID_KEY = /^(?:id|model|__typename)$|(?:Id|Ids|_id|_ids)$/;
const CODE = /^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*$/;

/** A stored key in words: amountPaid → "amount paid", due_date → "due date". */
const keyWords = (key: string) =>
  key
    .replace(/_/g, ' ')
    .replace(/([a-z\d])([A-Z])/g, '$1 $2')
    .toLowerCase();

export function ledgerDateTime(value: string | number | Date): string {
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? String(value) : DATE_TIME.format(date);
}

/** Who made the change: "Ada Obi (staff), from a computer's offline changes". */
export function describeLedgerActor(entry: Pick<LedgerEvent, 'actor' | 'via'>): string {
  const actor = entry.actor;
  const model = actor?.model ?? '';
  const word = actor ? (ACTOR_WORDS[model] ?? model) || 'System' : 'System';
  const name = nameText(actor?.name);
  let who = name && name !== word ? `${name} (${word.toLowerCase()})` : word;
  const channel = entry.via?.kind ? CHANNELS[entry.via.kind] : undefined;
  if (channel) who += `, ${channel}`;
  return who;
}

/** A stored value in words; rich text as plain words, times as a date and time. */
export function describeLedgerValue(value: unknown): string {
  if (value === null || value === undefined || value === '') return 'nothing';
  if (typeof value === 'boolean') return value ? 'yes' : 'no';
  if (typeof value === 'number') return GROUPED.format(value);
  if (typeof value === 'string') {
    if (STARTS_WITH_DATE_TIME.test(value)) return ledgerDateTime(value);
    if (RECORD_ID.test(value.trim())) return 'a linked record';
    if ((value.includes('_') || value.length >= 4) && CODE.test(value)) return enumLabel(value);
    const words = value
      .replace(/<[^>]*>/g, ' ')
      .replace(/\s+/g, ' ')
      .trim();
    return words || 'nothing';
  }
  if (Array.isArray(value))
    return value.length ? value.map(describeLedgerValue).join(', ') : 'nothing';
  if (typeof value === 'object') {
    const parts = Object.entries(value as Record<string, unknown>)
      .filter(([k, v]) => !ID_KEY.test(k) && v !== null && v !== undefined && v !== '')
      .map(([k, v]) => `${keyWords(k)}: ${describeLedgerValue(v)}`);
    return parts.length ? parts.join('; ') : 'nothing';
  }
  return String(value);
}

export const isFlagged = (entry: LedgerEvent) =>
  (entry.flags ?? []).includes(AFTER_REPORT_PUBLISHED);

/** Every change of a new record starts from nothing: only the new values are worth showing. */
export const onlyNewValues = (entry: LedgerEvent) =>
  (entry.changes ?? []).every((c) => c.from === null || c.from === undefined);

/** A record label and a student name, joined. */
export function recordLine(entry: LedgerEvent, joiner: string): string {
  return [entry.recordLabel, nameText(entry.studentName)].filter(Boolean).join(joiner);
}

/** "History: JSS 2 (B)" → "history-jss-2-b-.pdf". */
export function historyFileName(title: string | null | undefined): string {
  const base = (title || 'history').replace(/[^\p{L}\p{N}]+/gu, '-').toLowerCase();
  return `${base}.pdf`;
}
