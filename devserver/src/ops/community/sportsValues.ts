import { badInput } from '../../graphql/errors.js';
import { trimmedText } from '../platform/input.js';

// The checks of the values a sports meet's forms send, each refusing with the value's name.

export function limited(v: unknown, max: number, what: string): string {
  const t = trimmedText(v);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return t;
}

export function required(v: unknown, max: number, what: string): string {
  const t = limited(v, max, what);
  if (!t) throw badInput(`Enter ${what.toLowerCase()}.`);
  return t;
}

export function oneOf(v: unknown, allowed: string[], what: string, fallback?: string): string {
  const t = trimmedText(v).toUpperCase() || fallback || '';
  if (!allowed.includes(t)) throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return t;
}

export function instant(v: unknown, what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  const ms = typeof v === 'string' ? Date.parse(v) : NaN;
  if (!Number.isFinite(ms)) throw badInput(`${what} is not a date.`);
  return new Date(ms).toISOString();
}

export function wholeIn(v: unknown, min: number, max: number, what: string): number {
  if (typeof v !== 'number' || !Number.isInteger(v) || v < min || v > max)
    throw badInput(`${what} must be a whole number from ${min} to ${max}.`);
  return v;
}
