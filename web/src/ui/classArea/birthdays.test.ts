import { expect, test } from 'vitest';
import { birthdayGroups } from './birthdays';

const AT = new Date(2026, 5, 10, 9, 0); // 10 June, local time

function dobAfter(days: number, from = AT): string {
  const d = new Date(from.getFullYear(), from.getMonth(), from.getDate() + days);
  const mm = String(d.getMonth() + 1).padStart(2, '0');
  const dd = String(d.getDate()).padStart(2, '0');
  return `2012-${mm}-${dd}`;
}

const groupOf = (dob: string, now = AT) => {
  const g = birthdayGroups([{ dob }], now);
  if (g.today.length) return 'today';
  if (g.upcoming.length) return 'upcoming';
  if (g.recent.length) return 'recent';
  return 'none';
};

test.each([
  [0, 'today'],
  [1, 'upcoming'],
  [14, 'upcoming'],
  [15, 'none'],
  [-1, 'recent'],
  [-6, 'recent'],
  [-7, 'recent'],
  [-8, 'none'],
])('a birthday %i days away is %s', (days, group) => {
  expect(groupOf(dobAfter(days))).toBe(group);
});

test('the hour of the day does not move a birthday between groups', () => {
  const lateToday = new Date(2026, 5, 10, 23, 59);
  const early = new Date(2026, 5, 10, 0, 1);
  expect(groupOf(dobAfter(0), lateToday)).toBe('today');
  expect(groupOf(dobAfter(1), lateToday)).toBe('upcoming');
  expect(groupOf(dobAfter(1), early)).toBe('upcoming');
});

test('a birthday early in January seen in late December is in no group', () => {
  expect(groupOf('2011-01-03', new Date(2026, 11, 28, 12))).toBe('none');
});

test('students without a readable date of birth are left out', () => {
  const g = birthdayGroups([{ dob: null }, { dob: 'soon' }, {}], AT);
  expect(g.today.length + g.upcoming.length + g.recent.length).toBe(0);
});
