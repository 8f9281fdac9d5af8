import { createHash } from 'node:crypto';
import type { Json, RecordData } from '../records.js';

// Each entry's code is the SHA-256 of the code before it and the entry's own content, written
// as canonical JSON (keys sorted, no spaces): changing, removing or reordering any entry breaks
// every code after it.

/** The entry's fields that make up its content; bookkeeping and the codes themselves are not. */
export const CHAINED_FIELDS = [
  'seq',
  'at',
  'action',
  'actionLabel',
  'recordLabel',
  'student',
  'studentName',
  'term',
  'reason',
  'flags',
  'snapshot',
  'actor',
  'via',
  'record',
  'changes',
  'links',
] as const;

export function canonicalJson(value: Json | undefined): string {
  if (value === undefined || value === null) return 'null';
  if (Array.isArray(value)) return `[${value.map((v) => canonicalJson(v)).join(',')}]`;
  if (typeof value === 'object') {
    const keys = Object.keys(value)
      .filter((k) => value[k] !== undefined)
      .sort();
    return `{${keys.map((k) => `${JSON.stringify(k)}:${canonicalJson(value[k])}`).join(',')}}`;
  }
  return JSON.stringify(value);
}

export function chainedContent(entry: RecordData): RecordData {
  const out: RecordData = {};
  for (const key of CHAINED_FIELDS) out[key] = entry[key] ?? null;
  return out;
}

export function entryCode(previousCode: string, entry: RecordData): string {
  return createHash('sha256')
    .update(previousCode)
    .update('\n')
    .update(canonicalJson(chainedContent(entry)))
    .digest('hex');
}
