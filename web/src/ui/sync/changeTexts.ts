// How the Sync Centre names a queued change: its operation, its kind of failure, its record's
// title, and the fields it compares with the server's copy.
import { formatDate } from '@tvh/common/dates/formatDate';
import { cut, stripTags, type Loose } from '../../sync/recordNames';

export { changeTitle, recordNoun, recordTitle } from '../../sync/recordNames';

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
