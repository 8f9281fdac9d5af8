// Pulled records this computer could not store. The rest of their pages are stored; these make
// the store's run a failure with their reason, and the pull cursor stays before them, so they
// come again on the next run and the failure lasts exactly as long as they cannot be stored.
// The person reads why in words and what puts it right, never the database's own text.

import { toCamel } from '../../db/naming';
import { tableNameOf } from '../../db/stores';
import { comparedColumn } from '../../db/tableForms';
import { changeTitle, recordNoun, recordTitle } from '../recordNames';
import { storeDisplayName } from '../storeLabels';

/** Why a record does not fit: another holds its unique value, it lacks a field, or else. */
export type UnstoredKind = 'duplicate' | 'incomplete' | 'other';

export interface UnstoredRecord {
  id: string;
  /** The record named, and why, in words: `Subject "Mathematics": another subject has this name`. */
  reason: string;
  kind: UnstoredKind;
}

/** Distinct reasons named in one message; a long list of them helps nobody. */
const REASONS_NAMED = 3;

/** Columns or fields as a person reads them: `ward_id, date` → "ward id and date". */
function fieldWords(names: readonly string[], joiner: 'and' | 'or'): string {
  const words = names.map((n) =>
    toCamel(n.trim())
      .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
      .toLowerCase(),
  );
  return words.length > 1
    ? `${words.slice(0, -1).join(', ')} ${joiner} ${words[words.length - 1]}`
    : (words[0] ?? '');
}

/** The school a record belongs to is the same for every record here: no clash is about it. */
const isSchoolColumn = (column: string) => /^school(_id|Id)?$/.test(column);

/** The column names of "table.column, table.column" (the database's refusal). */
const columnsIn = (list: string) =>
  list
    .split(',')
    .map((c) => c.trim().replace(/^\w+\./, ''))
    .filter((c) => c !== '');

/** Why the database's refusal, or the record check's, keeps the record out, in words. */
function whyOf(store: string, raw: string): { why: string; kind: UnstoredKind } {
  const noun = recordNoun(store).toLowerCase();
  const unique = /UNIQUE constraint failed: ([^(]+)/.exec(raw);
  if (unique) {
    const columns = [
      ...new Set(
        columnsIn(unique[1])
          .map((c) => comparedColumn(tableNameOf(store), c))
          .filter((c) => !isSchoolColumn(c)),
      ),
    ];
    return {
      why:
        columns.length > 0
          ? `another ${noun} has this ${fieldWords(columns, 'and')}`
          : `another ${noun} is the same`,
      kind: 'duplicate',
    };
  }
  const missing =
    /missing required fields: (.+)$/.exec(raw)?.[1].split(',') ??
    /NOT NULL constraint failed: ([^(]+)/
      .exec(raw)?.[1]
      .split(',')
      .map((c) => c.trim());
  if (missing) {
    return {
      why: `the server's copy has no ${fieldWords(columnsIn(missing.join(',')), 'or')}`,
      kind: 'incomplete',
    };
  }
  const stray = /has no column named (\w+)/.exec(raw);
  if (stray)
    return {
      why: `this computer has no place for its ${fieldWords([stray[1]], 'and')}`,
      kind: 'other',
    };
  return { why: "this computer can't store it as the server sent it", kind: 'other' };
}

/** One record that could not be stored, named as a person knows it, with why. */
export function unstoredRecord(
  store: string,
  record: Record<string, unknown>,
  raw: string,
): UnstoredRecord {
  const title = recordTitle(record);
  const named = title ? `${recordNoun(store)} "${title}"` : changeTitle(store, record);
  const { why, kind } = whyOf(store, raw);
  return { id: String(record.id), reason: `${named}: ${why}`, kind };
}

/** What puts it right: the record is mended on the server, and the next sync brings it. */
function remedyOf(store: string, kinds: ReadonlySet<UnstoredKind>): string {
  const plural = storeDisplayName(store).toLowerCase();
  const steps: string[] = [];
  if (kinds.has('duplicate'))
    steps.push(`Rename or remove one of the two ${plural} on the server (the administrator can).`);
  if (kinds.has('incomplete'))
    steps.push('Complete or remove it on the server (the administrator can).');
  if (steps.length === 0) steps.push('It needs putting right on the server.');
  return `${steps.join(' ')} The next sync then brings it here; everything else is stored.`;
}

/** What the user is told: which records could not be stored, why, and what puts it right. */
export function unstoredText(store: string, records: readonly UnstoredRecord[]): string {
  const reasons = [...new Set(records.map((r) => r.reason))];
  const named = reasons.slice(0, REASONS_NAMED).join('; ');
  const more = reasons.length - REASONS_NAMED;
  const rest = more > 0 ? ` (and ${more} more)` : '';
  return `${named}${rest}. ${remedyOf(store, new Set(records.map((r) => r.kind)))}`;
}

/** What a run sent and received, whatever it could not store. */
export interface RunCounts {
  pushed: number;
  pulled: number;
}

/** A store run that pulled records it could not store; the rest of what it did stands. */
export class UnstoredRecordsError extends Error {
  constructor(
    readonly store: string,
    readonly records: readonly UnstoredRecord[],
    readonly counts: RunCounts,
  ) {
    super(unstoredText(store, records));
    this.name = 'UnstoredRecordsError';
  }
}

/**
 * What a failed store run still changed here: a run that failed only on records it could not
 * store has stored the others, and a screen showing the store reads them as after a success.
 */
export function storedDespite(error: unknown): RunCounts | null {
  return error instanceof UnstoredRecordsError ? error.counts : null;
}

/**
 * A store's failure as the person reads it: the database's own text (a refusal of this
 * computer's tables) becomes words; the server's refusals and the connection's say themselves.
 */
export function storeFailureText(message: string): string {
  return /constraint failed|missing required fields|has no column named|SQLITE_|\(code \d+\)/.test(
    message,
  )
    ? "This computer couldn't store what the server sent. It is tried again on the next sync."
    : message;
}
