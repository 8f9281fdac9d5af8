import { afterEach, expect, test, vi } from 'vitest';
import { formatDate, formatWeekday, toDateTimeLocal } from './formatDate';

test.each([
  [new Date(2025, 2, 5, 14, 30), false, '05 Mar 2025'],
  [new Date(2025, 2, 5, 14, 30), true, '5 Mar 2025, 14:30'],
  [null, false, ''],
  ['', true, ''],
  ['yesterday-ish', false, ''],
  // A stored calendar day reads as that day whatever the computer's time zone.
  ['2013-01-10', false, '10 Jan 2013'],
  ['2026-12-15T00:00:00.000Z', false, '15 Dec 2026'],
  ['2026-12-15T00:00:00Z', false, '15 Dec 2026'],
])('formatDate(%s, %s) → %s', (value, withTime, expected) => {
  expect(formatDate(value, withTime)).toBe(expected);
});

test('toDateTimeLocal gives the local date and minute for a date-and-time input', () => {
  expect(toDateTimeLocal(new Date(2025, 0, 9, 7, 5, 59))).toBe('2025-01-09T07:05');
  expect(toDateTimeLocal()).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}$/);
  expect(toDateTimeLocal('garbage')).toBe('');
});

const zone = process.env.TZ;
afterEach(() => {
  if (zone === undefined) delete process.env.TZ;
  else process.env.TZ = zone;
  vi.resetModules();
});

test('west of Greenwich a stored day keeps its day and an instant reads in local time', async () => {
  process.env.TZ = 'America/New_York';
  vi.resetModules();
  const { formatDate: inNewYork } = await import('./formatDate');
  expect(inNewYork('2013-01-10')).toBe('10 Jan 2013');
  expect(inNewYork('2026-12-15T00:00:00.000Z')).toBe('15 Dec 2026');
  expect(inNewYork('2026-12-15T03:00:00.000Z')).toBe('14 Dec 2026');
  expect(inNewYork('2026-12-15T03:00:00.000Z', true)).toBe('14 Dec 2026, 22:00');
});

// Days at the ends of months and years are where a day read as local midnight slips to the one
// before (west of Greenwich) or stays put by luck (east of it): both sides are checked.
const SHIFTED_DAYS = [
  ['2026-12-31', '31 Dec 2026', 'Thu 31 Dec'],
  ['2027-01-01', '01 Jan 2027', 'Fri 1 Jan'],
  ['2026-02-28', '28 Feb 2026', 'Sat 28 Feb'],
  ['2028-02-29', '29 Feb 2028', 'Tue 29 Feb'],
  ['2026-03-01T00:00:00.000Z', '01 Mar 2026', 'Sun 1 Mar'],
] as const;

test.each(['America/Los_Angeles', 'Pacific/Kiritimati', 'Africa/Lagos', 'UTC'])(
  'in %s a stored day reads as that day, with and without its weekday',
  async (timeZone) => {
    process.env.TZ = timeZone;
    vi.resetModules();
    const dates = await import('./formatDate');
    for (const [stored, day, withWeekday] of SHIFTED_DAYS) {
      expect([dates.formatDate(stored), dates.formatWeekday(stored)]).toEqual([day, withWeekday]);
    }
  },
);

test('formatWeekday reads an instant on the local calendar and gives "" for nothing', () => {
  expect(formatWeekday(new Date(2026, 11, 17, 23, 30))).toBe('Thu 17 Dec');
  expect(formatWeekday(null)).toBe('');
  expect(formatWeekday('garbage')).toBe('');
});
