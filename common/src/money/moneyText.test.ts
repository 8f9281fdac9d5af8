import { describe, expect, it } from 'vitest';
import { moneyAmount, naira } from './moneyText';

describe('money', () => {
  it.each([
    [37500, '₦37,500', '37,500.00'],
    [2250.5, '₦2,250.5', '2,250.50'],
    [980.125, '₦980.13', '980.13'],
    [0, '₦0', '0.00'],
    [-10000, '−₦10,000', '−10,000.00'],
    [1234567.891, '₦1,234,567.89', '1,234,567.89'],
    [null, '₦0', '0.00'],
    ['12.5', '₦12.5', '12.50'],
    ['not money', '₦0', '0.00'],
  ])('%s reads %s on the fee screens and %s on the finance lists', (value, fee, list) => {
    expect(naira(value)).toBe(fee);
    expect(moneyAmount(value)).toBe(list);
  });
});
