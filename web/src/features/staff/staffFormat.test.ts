import { describe, expect, it } from 'vitest';
import { licenceMark, maskAccountNumber } from './staffFormat';

const DAY = 86_400_000;
const NOW = Date.UTC(2026, 5, 1);

describe('staff formats', () => {
  it.each([
    [NOW - DAY, 'expired'],
    [NOW + 30 * DAY, 'soon'],
    [NOW + 59 * DAY, 'soon'],
    [NOW + 61 * DAY, ''],
    [NOW + 90 * DAY, ''],
    [null, ''],
    ['not a date', ''],
  ])('a licence expiring at %s is marked "%s"', (at, mark) => {
    const expiry = typeof at === 'number' ? new Date(at).toISOString() : at;
    expect(licenceMark(expiry, NOW)).toBe(mark);
  });

  it.each([
    ['0012345678', '•••• •••• 5678'],
    ['4821', '4821'],
    ['', ''],
    [null, ''],
  ])('account number %s reads "%s"', (value, shown) => {
    expect(maskAccountNumber(value)).toBe(shown);
  });
});
