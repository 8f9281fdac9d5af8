// How the Sync Centre names a queued change: its operation, its kind of failure, its record's
// title, and the fields it compares with the server's copy.
import { formatDate } from '@tvh/common/dates/formatDate';
import { storeDisplayName } from '../../sync/storeLabels';

export const OPERATION_LABELS: Readonly<Record<string, string>> = {
  create: 'New',
  update: 'Edited',
  delete: 'Deleted',
};

export function operationLabel(operation: string): string {
  return OPERATION_LABELS[operation] ?? operation;
}

export function attentionLabel(kind: string | null | undefined): string {
  if (kind === 'CONFLICT') return 'Changed elsewhere';
  if (kind === 'REJECTED') return 'Refused';
  if (kind === 'DELETED') return 'Deleted elsewhere';
  return 'Keeps failing';
}

export function sentLabel(kind: string | null | undefined): string {
  if (kind === 'MERGED') return 'Sent with a later edit';
  if (kind === 'CANCELLED') return 'Never needed: made and removed here';
  return 'On the server';
}

const HIDDEN_FIELDS = new Set([
  'id',
  '_id',
  '__typename',
  'version',
  'updatedAt',
  'createdAt',
  'isDirty',
  'is_dirty',
  '_deleted',
  'deletedAt',
  'encPayload',
  'dekIv',
  'dekCipher',
  'school',
]);

export function isHiddenField(field: string): boolean {
  return HIDDEN_FIELDS.has(field);
}

const stripTags = (text: string) => text.replace(/<[^>]*>/g, '').trim();

function cut(text: string, max: number): string {
  return text.length > max ? `${text.slice(0, max - 3)}…` : text;
}

type Loose = Record<string, unknown>;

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

/** `classSectionId` → "Class section". */
export function fieldLabel(field: string): string {
  const words = field
    .replace(/Ids$/, 's')
    .replace(/Id$/, '')
    .replace(/([a-z])([A-Z])/g, '$1 $2')
    .replace(/_/g, ' ');
  return words.charAt(0).toUpperCase() + words.slice(1).toLowerCase();
}

const ISO_START = /^\d{4}-\d{2}-\d{2}T/;

export function fieldValue(value: unknown): string {
  if (value === null || value === undefined || value === '') return '—';
  if (value === true) return 'Yes';
  if (value === false) return 'No';
  if (typeof value === 'object') {
    const o = value as Loose;
    if (!Array.isArray(o) && typeof o.id === 'string' && Object.keys(o).length <= 2) {
      return o.id.slice(-6);
    }
    return cut(JSON.stringify(value), 80);
  }
  if (typeof value === 'string') {
    const text = stripTags(value);
    if (ISO_START.test(text) && !Number.isNaN(Date.parse(text))) {
      return formatDate(text, true);
    }
    return cut(text, 80);
  }
  return cut(String(value), 80);
}

/** The visible fields where the change and the server's copy differ, by their JSON text. */
/** Empty, null and absent are one value: each shows as "—" and none is a difference. */
const comparable = (v: unknown) => JSON.stringify(v === undefined || v === '' ? null : v);

export function differingFields(payload: Loose, serverCopy: Loose): string[] {
  const fields = new Set([...Object.keys(payload), ...Object.keys(serverCopy)]);
  return [...fields].filter(
    (f) => !isHiddenField(f) && comparable(payload[f]) !== comparable(serverCopy[f]),
  );
}

export type FieldChoice = 'Yours' | "Server's";

/** The user's payload with each field chosen "Server's" taken from the server's copy. */
export function payloadWithChoices(
  payload: Loose,
  serverCopy: Loose,
  choices: Readonly<Record<string, FieldChoice>>,
): Loose {
  const out = { ...payload };
  for (const [field, choice] of Object.entries(choices)) {
    if (choice === "Server's") out[field] = serverCopy[field] ?? null;
  }
  return out;
}

export type ChangeMode = 'WAITING' | 'CONFLICT' | 'REJECTED' | 'DELETED' | 'FAILING';

export function changeMode(status: string, kind: string | null | undefined): ChangeMode {
  if (status !== 'failed') return 'WAITING';
  if (kind === 'CONFLICT' || kind === 'REJECTED' || kind === 'DELETED') return kind;
  return 'FAILING';
}
