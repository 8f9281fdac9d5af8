import { badInput } from '../../graphql/errors.js';
import { trimmedText } from '../platform/input.js';
import { ACTIONS, DAY, DAY_MS } from './engagementRecords.js';

// The checks of the values the engagement programme's forms send, each refusing with the
// value's name.

type Input = Record<string, unknown>;

export function limited(value: unknown, max: number, what: string, required = false): string {
  const t = trimmedText(value);
  if (t.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  if (required && !t) throw badInput(`Enter ${what.toLowerCase()}.`);
  return t;
}

export function whole(value: unknown, min: number, max: number, what: string): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max)
    throw badInput(`${what} must be a whole number from ${min} to ${max}.`);
  return value;
}

export function day(value: unknown, what: string): string {
  const t = trimmedText(value);
  if (!DAY.test(t) || !Number.isFinite(Date.parse(`${t}T00:00:00Z`)))
    throw badInput(`${what} must be a day (YYYY-MM-DD).`);
  return t;
}

export function span(input: Input, maxDays?: number) {
  const startDay = day(input.startDay, 'The start');
  const endDay = day(input.endDay, 'The end');
  if (endDay < startDay) throw badInput('The end cannot come before the start.');
  const days = (Date.parse(endDay) - Date.parse(startDay)) / DAY_MS + 1;
  if (maxDays && days > maxDays) throw badInput(`An event can last at most ${maxDays} days.`);
  return { startDay, endDay };
}

export function actionsOf(value: unknown): string[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value) || value.some((a) => !ACTIONS.includes(a as string)))
    throw badInput(`Activities must be among ${ACTIONS.join(', ')}.`);
  return [...new Set(value as string[])];
}
