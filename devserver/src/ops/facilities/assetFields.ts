import { badInput } from '../../graphql/errors.js';
import type { Json } from '../../records.js';
import { trimmedText } from '../platform/input.js';

// Checks shared by the asset operations (facilities, equipment and units, maintenance logs and
// support requests): each field the client may send, read as what it must be or refused.

type Input = Record<string, unknown>;

const MAX_TEXT = 2000;
const MAX_LIST = 100;

export function requiredText(v: unknown, message: string): string {
  const value = trimmedText(v);
  if (!value) throw badInput(message);
  if (value.length > MAX_TEXT) throw badInput(`Keep it to ${MAX_TEXT} characters.`);
  return value;
}

/** A free text: trimmed, null when empty. */
export function optionalText(v: unknown, what: string): string | null {
  if (v !== undefined && v !== null && typeof v !== 'string')
    throw badInput(`${what} must be text.`);
  const value = trimmedText(v);
  if (value.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return value || null;
}

export function oneOf<T extends string>(v: unknown, values: readonly T[], what: string): T {
  const value = trimmedText(v).toUpperCase();
  if (!(values as readonly string[]).includes(value))
    throw badInput(`${what} must be one of ${values.join(', ')}.`);
  return value as T;
}

export function flag(v: unknown, what: string): boolean {
  // A computer's local copy keeps flags as 1 and 0, and its offline changes arrive so.
  if (v === 1 || v === 0) return v === 1;
  if (typeof v !== 'boolean') throw badInput(`${what} must be true or false.`);
  return v;
}

/** A whole number from 0, or null when left empty. */
export function count(v: unknown, what: string): number | null {
  if (v === undefined || v === null || v === '') return null;
  const n = typeof v === 'string' ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 0)
    throw badInput(`${what} must be a whole number from 0.`);
  return n;
}

/** A whole number from 1 to `max` (a page may send it as text), else `refusal`. */
export function wholeFromOne(v: unknown, max: number, refusal: string): number {
  const n = typeof v === 'string' && v.trim() ? Number(v) : v;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 1 || n > max) throw badInput(refusal);
  return n;
}

/** A list of texts, trimmed, blanks and repeats left out. */
export function textList(v: unknown, what: string): string[] {
  if (v === undefined || v === null) return [];
  if (!Array.isArray(v) || v.some((x) => typeof x !== 'string'))
    throw badInput(`${what} must be a list of texts.`);
  const list = [...new Set((v as string[]).map((x) => x.trim()).filter(Boolean))];
  if (list.length > MAX_LIST) throw badInput(`${what} can hold at most ${MAX_LIST} entries.`);
  return list;
}

export function isoTime(v: unknown, what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  const t = typeof v === 'string' ? Date.parse(v) : NaN;
  if (!Number.isFinite(t)) throw badInput(`${what} must be a date.`);
  return new Date(t).toISOString();
}

/**
 * The fields of an input that the caller sent, each read by its rule: a field left out is not
 * changed, so an update carries only what the person edited.
 */
export function pickSent(input: Input, rules: Record<string, (v: unknown) => Json>) {
  const out: Record<string, Json> = {};
  for (const [key, rule] of Object.entries(rules)) if (key in input) out[key] = rule(input[key]);
  return out;
}
