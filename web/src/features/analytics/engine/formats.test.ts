import { describe, expect, it } from 'vitest';
import {
  capitalizeWords,
  formatCount,
  formatNaira,
  formatPercent,
  percentOf,
  personName,
  sectionLabel,
  sentenceLabel,
  todayKey,
  toNumber,
} from './formats';

const TEN_CLASSES = ['Nursery', 'KG', 'P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'JSS 1', 'JSS 2'];

describe('analytics formats', () => {
  it.each([
    ['percentOf(1, 8)', () => percentOf(1, 8), 12.5],
    ['percentOf(2, 7)', () => percentOf(2, 7), 28.6],
    ['percentOf(1, 3)', () => percentOf(1, 3), 33.3],
    ['percentOf(2, 3)', () => percentOf(2, 3), 66.7],
    ['percentOf(4, 0)', () => percentOf(4, 0), null],
    ['percentOf(5, -2)', () => percentOf(5, -2), null],
    ['percentOf("3", "4")', () => percentOf('3', '4'), 75],
    ['formatPercent(12.25)', () => formatPercent(12.25), '12.3%'],
    ['formatPercent(87.5)', () => formatPercent(87.5), '87.5%'],
    ['formatPercent(100)', () => formatPercent(100), '100%'],
    ['formatPercent(1234.5)', () => formatPercent(1234.5), '1234.5%'],
    ['formatPercent(0)', () => formatPercent(0), '0%'],
    ['formatPercent(undefined)', () => formatPercent(undefined), '—'],
    ['formatPercent(null)', () => formatPercent(null), '—'],
    ['formatNaira(1234.5)', () => formatNaira(1234.5), '₦1,235'],
    ['formatNaira(1250000)', () => formatNaira(1250000), '₦1,250,000'],
    ['formatNaira(null)', () => formatNaira(null), '₦0'],
    ['formatNaira(-0.2)', () => formatNaira(-0.2), '₦0'],
    ['formatCount("")', () => formatCount(''), '0'],
    ['formatCount(12345)', () => formatCount(12345), '12,345'],
    ['formatCount("12.3456")', () => formatCount('12.3456'), '12.346'],
    ['formatCount("abc")', () => formatCount('abc'), '0'],
    ['toNumber(undefined)', () => toNumber(undefined), 0],
    ['toNumber("7.5")', () => toNumber('7.5'), 7.5],
    [
      'sentenceLabel("NEEDS_IMPROVEMENT")',
      () => sentenceLabel('NEEDS_IMPROVEMENT'),
      'Needs improvement',
    ],
    ['sentenceLabel("PARTIALLY_PAID")', () => sentenceLabel('PARTIALLY_PAID'), 'Partially paid'],
    ['sentenceLabel("")', () => sentenceLabel(''), 'Not set'],
    ['sentenceLabel(null)', () => sentenceLabel(null), 'Not set'],
    ['capitalizeWords("o\'neil-ADE jr")', () => capitalizeWords("o'neil-ADE jr"), "O'Neil-Ade Jr"],
    ['capitalizeWords("  ada  obi ")', () => capitalizeWords('  ada  obi '), 'Ada  Obi'],
    ['capitalizeWords(null)', () => capitalizeWords(null), ''],
    ['personName of capitals', () => personName({ firstName: 'ADA', lastName: 'obi' }), 'Ada Obi'],
    ['personName of nothing', () => personName({ firstName: null, lastName: '' }), 'Unknown'],
    [
      'sectionLabel of class number 14 with ten names',
      () => sectionLabel({ classNum: 14, className: 'SS 3', section: 'B' }, TEN_CLASSES),
      'SS 3 B',
    ],
    [
      'sectionLabel of a class number the system names',
      () => sectionLabel({ classNum: 8, className: 'stored', section: 'A' }, TEN_CLASSES),
      'JSS 1 A',
    ],
    ['sectionLabel of nothing', () => sectionLabel(null, TEN_CLASSES), '—'],
    ['sectionLabel of an empty row', () => sectionLabel({}, TEN_CLASSES), '—'],
  ])('%s', (_name, run, expected) => {
    expect(run()).toEqual(expected);
  });

  it('names today by the computer’s own calendar date', () => {
    // 23:30 local time is still the same local day, whatever the UTC date is by then.
    const lateEvening = new Date(2026, 2, 4, 23, 30);
    expect(todayKey(lateEvening)).toBe('2026-03-04');
  });
});
