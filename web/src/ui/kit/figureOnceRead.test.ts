import { expect, test } from 'vitest';
import { figureOnceRead, labelWithCount } from './figureOnceRead';

test.each([
  [false, 0, 'Loading…'],
  [false, '₦0', 'Loading…'],
  [true, 0, 0],
  [true, '3 items', '3 items'],
])('read %s, the figure %j shows %j', (read, figure, shown) => {
  expect(figureOnceRead(read, figure)).toBe(shown);
});

test.each([
  [false, 0, 'On loan'],
  [true, 0, 'On loan (0)'],
  [true, 4, 'On loan (4)'],
])('read %s, a tab of %i reads %j', (read, count, label) => {
  expect(labelWithCount('On loan', count, read)).toBe(label);
});
