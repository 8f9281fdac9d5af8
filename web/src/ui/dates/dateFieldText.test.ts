import { expect, test } from 'vitest';
import { dateFieldError, dateFieldText, parseDateFieldText } from './dateFieldText';

test.each([
  // Day first, whatever the computer's locale.
  ['date', '07/09/2026', '2026-09-07'],
  ['date', '7/9/2026', '2026-09-07'],
  ['date', '07.09.2026', '2026-09-07'],
  ['date', '07-09-26', '2026-09-07'],
  ['date', ' 31/12/2026 ', '2026-12-31'],
  ['date', '01/01/2027', '2027-01-01'],
  ['date', '29/02/2028', '2028-02-29'],
  ['date', '2026-09-07', '2026-09-07'],
  ['date', '', ''],
  // Days that do not exist, and texts that are no date.
  ['date', '29/02/2026', null],
  ['date', '31/04/2026', null],
  ['date', '32/01/2026', null],
  ['date', '09/13/2026', null],
  ['date', '2026-02-30', null],
  ['date', 'tomorrow', null],
  ['date', '07/09', null],
  ['datetime-local', '07/09/2026 08:30', '2026-09-07T08:30'],
  ['datetime-local', '31/12/2026, 23:59', '2026-12-31T23:59'],
  ['datetime-local', '2026-01-01T08:00', '2026-01-01T08:00'],
  ['datetime-local', '07/09/2026 24:00', null],
  // A plain day in a date-and-time field is that day at the field's day time (its start, 00:00).
  ['datetime-local', '07/09/2026', '2026-09-07T00:00'],
  ['datetime-local', '2026-09-07', '2026-09-07T00:00'],
  ['datetime-local', '31/02/2026', null],
  ['month', '09/2026', '2026-09'],
  ['month', '2026-12', '2026-12'],
  ['month', '13/2026', null],
] as const)('a %s field reads %j as %j', (kind, text, iso) => {
  expect(parseDateFieldText(kind, text)).toBe(iso);
});

test.each([
  ['date', '2026-09-07', '07/09/2026'],
  ['date', '2026-12-31T00:00:00.000Z', '31/12/2026'],
  ['datetime-local', '2026-01-01T08:05', '01/01/2026 08:05'],
  ['month', '2026-09', '09/2026'],
  ['date', '', ''],
  ['date', 'not a date', ''],
] as const)('a %s field shows %j as %j', (kind, iso, shown) => {
  expect(dateFieldText(kind, iso)).toBe(shown);
});

test('what a field shows it reads back as the same value', () => {
  for (const iso of ['2026-01-01', '2026-02-28', '2028-02-29', '2026-12-31']) {
    expect(parseDateFieldText('date', dateFieldText('date', iso))).toBe(iso);
  }
});

test.each([
  ['31/02/2026', {}, '"31/02/2026" is not a date: write it as dd/mm/yyyy'],
  ['01/01/2026', { min: '2026-01-02' }, 'Enter a date on or after 02 Jan 2026'],
  ['02/01/2026', { max: '2026-01-01' }, 'Enter a date on or before 01 Jan 2026'],
  ['01/01/2026', { min: '2026-01-01', max: '2026-01-01' }, ''],
  ['', { min: '2026-01-01' }, ''],
])('the field refuses %j within %j with %j', (text, bounds, reason) => {
  expect(dateFieldError('date', text, bounds)).toBe(reason);
});
