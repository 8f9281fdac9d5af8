import { badInput } from '../../graphql/errors.js';
import { trimmedText } from '../platform/input.js';

// The checks of one value of a report's content, each refusing with the value's name.

export function oneOf(value: unknown, allowed: readonly string[], what: string): string | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value !== 'string' || !allowed.includes(value))
    throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return value;
}

export function numberOrNull(
  value: unknown,
  what: string,
  min: number,
  max: number,
): number | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < min || value > max)
    throw badInput(`${what} must be a number from ${min} to ${max}.`);
  return value;
}

/** A whole number from 0 to `max`, or null when none is given. */
export function wholeNumberOrNull(value: unknown, what: string, max: number): number | null {
  const n = numberOrNull(value, what, 0, max);
  if (n !== null && !Number.isInteger(n)) throw badInput(`${what} must be a whole number.`);
  return n;
}

/** A count of things done (homework, CASS records). */
export const count = (value: unknown, what: string) => wholeNumberOrNull(value, what, 1000);

/** A count of school days, 0 when none is given. */
export const schoolDays = (value: unknown, what: string) =>
  wholeNumberOrNull(value, what, 366) ?? 0;

export function textList(value: unknown, what: string, maxLength: number): string[] {
  if (value === null || value === undefined) return [];
  if (!Array.isArray(value)) throw badInput(`${what} must be a list of texts.`);
  const items = value.map(trimmedText).filter(Boolean);
  if (items.some((t) => t.length > maxLength))
    throw badInput(`Each of ${what} can be at most ${maxLength} characters.`);
  return items;
}

export function limitedText(value: unknown, what: string, max: number): string | null {
  if (value === null || value === undefined) return null;
  if (typeof value !== 'string') throw badInput(`${what} must be text.`);
  if (value.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return value;
}
