import { describe, expect, it } from 'vitest';
import {
  changeText,
  formatBreakdownValue,
  formatIndicatorValue,
  lastMonth,
  monthFromAddress,
  monthTitle,
  stepMonth,
} from './healthReportFormat';

// The middle of May 2026, local time.
const MAY_2026 = new Date(2026, 4, 15, 10, 0);

describe('month from the address', () => {
  it.each([
    ['year=2026&month=4', { year: 2026, month: 4 }],
    ['year=2026&month=5', { year: 2026, month: 5 }],
    ['year=2000&month=1', { year: 2000, month: 1 }],
    ['year=2025&month=12', { year: 2025, month: 12 }],
    ['year=2026&month=0', null],
    ['year=2026&month=13', null],
    ['year=1998&month=3', null],
    ['year=1999&month=12', null],
    ['year=2026&month=6', null],
    ['year=2027&month=1', null],
    ['year=2026&month=4.5', null],
    ['year=2026&month=-4', null],
    ['year=2026&month=', null],
    ['month=4', null],
    ['year=2026&month=four', null],
    ['', null],
  ])('%s → %j', (query, month) => {
    expect(monthFromAddress(new URLSearchParams(query), MAY_2026)).toEqual(month);
  });
});

describe('month steps', () => {
  it('crosses year ends both ways and names the month', () => {
    expect(stepMonth({ year: 2026, month: 1 }, -1)).toEqual({ year: 2025, month: 12 });
    expect(stepMonth({ year: 2025, month: 12 }, 1)).toEqual({ year: 2026, month: 1 });
    expect(stepMonth({ year: 2026, month: 5 }, -17)).toEqual({ year: 2024, month: 12 });
    expect(monthTitle(stepMonth({ year: 2026, month: 1 }, -1))).toBe('December 2025');
    expect(lastMonth(new Date(2026, 0, 3))).toEqual({ year: 2025, month: 12 });
    expect(lastMonth(MAY_2026)).toEqual({ year: 2026, month: 4 });
  });
});

describe('indicator values', () => {
  it.each([
    [1, 'DAYS', '1 day'],
    [2, 'DAYS', '2 days'],
    [4, 'DAYS', '4 days'],
    [0, 'DAYS', '0 days'],
    [1250.6, 'MONEY', '₦1,251'],
    [2500000, 'MONEY', '₦2,500,000'],
    [87.5, 'PERCENT', '87.5%'],
    [0, 'PERCENT', '0%'],
    [12, 'COUNT', '12'],
    [3.5, 'RATIO', '3.5'],
    [null, 'PERCENT', 'Not measured'],
    [undefined, 'DAYS', 'Not measured'],
  ])('%s %s → %s', (value, unit, text) => {
    expect(formatIndicatorValue(value, unit)).toBe(text);
  });

  it('shows breakdown values as money only for money indicators', () => {
    expect(formatBreakdownValue(1250000, 'MONEY')).toBe('₦1,250,000');
    expect(formatBreakdownValue(1250, 'PERCENT')).toBe('1,250');
    expect(formatBreakdownValue(null, 'COUNT')).toBe('—');
  });
});

describe('change against the baseline', () => {
  it.each([
    [3, 'PERCENT', 'HIGHER_BETTER', '▲ 3% better'],
    [-3, 'PERCENT', 'HIGHER_BETTER', '▼ 3% worse'],
    [-2, 'COUNT', 'LOWER_BETTER', '▼ 2 better'],
    [2, 'COUNT', 'LOWER_BETTER', '▲ 2 worse'],
    // Any direction that is not named is lower-is-better.
    [2, 'DAYS', undefined, '▲ 2 days worse'],
    [5, 'COUNT', 'NEUTRAL', '▲ 5'],
    [-1500, 'MONEY', 'NEUTRAL', '▼ ₦1,500'],
    [0, 'PERCENT', 'HIGHER_BETTER', 'No change'],
    [null, 'PERCENT', 'HIGHER_BETTER', ''],
    [undefined, 'COUNT', 'LOWER_BETTER', ''],
  ])('%s %s %s → "%s"', (delta, unit, direction, text) => {
    expect(changeText(delta, unit, direction)).toBe(text);
  });
});
