import { expect, test } from 'vitest';
import { formatDate, toDateTimeLocal } from './formatDate';

test.each([
  [new Date(2025, 2, 5, 14, 30), false, '05 Mar 2025'],
  [new Date(2025, 2, 5, 14, 30), true, '5 Mar 2025, 14:30'],
  [null, false, ''],
  ['', true, ''],
  ['yesterday-ish', false, ''],
])('formatDate(%s, %s) → %s', (value, withTime, expected) => {
  expect(formatDate(value, withTime)).toBe(expected);
});

test('toDateTimeLocal gives the local date and minute for a date-and-time input', () => {
  expect(toDateTimeLocal(new Date(2025, 0, 9, 7, 5, 59))).toBe('2025-01-09T07:05');
  expect(toDateTimeLocal()).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/);
  expect(toDateTimeLocal('garbage')).toBe('');
});
