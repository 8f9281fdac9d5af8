// The analytics rules on worked figures: pass marks, bands, trends and comparison texts.
import { describe, expect, test } from 'vitest';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  bandOf,
  compareWithPrevious,
  comparisonText,
  extremesOf,
  passes,
  passMarkOf,
  passTone,
  trendOf,
  typeAnalyticsFileName,
} from './analyticsRules';

describe('pass mark and bands', () => {
  test.each([
    [JSON.stringify({ grading: { passMark: 65 } }), 64.9, false],
    [JSON.stringify({ grading: { passMark: 65 } }), 65, true],
    [JSON.stringify({ grading: {} }), 50, true],
    [null, 49.9, false],
    ['{not json', 50, true],
    [JSON.stringify({ grading: { passMark: 40 } }), 45, true],
  ])('settings %s: %s passes %s', (settings, percentage, passed) => {
    expect(passes(percentage, passMarkOf(settings))).toBe(passed);
  });

  test.each([
    [79.99, '70-79'],
    [10, '10-19'],
    [0, '0-9'],
    [9.5, '0-9'],
    [89.99, '80-89'],
    [99.5, '90-100'],
    [100, '90-100'],
  ])('%s falls in %s', (percentage, band) => {
    expect(bandOf(percentage)).toBe(band);
  });
});

describe('trend and comparison', () => {
  test.each([
    [[40, 43, 47, 48], 'IMPROVING'],
    [[50, 52, 55], 'IMPROVING'],
    [[65, 62, 60], 'DECLINING'],
    [[70, 69, 70.5], 'STABLE'],
    [[50, 50.5, 51], 'STABLE'],
    [[50, 90], 'INSUFFICIENT_DATA'],
  ])('%j is %s', (values, trend) => {
    expect(trendOf(values)).toBe(trend);
  });

  test.each([
    [55.4, 58.1, 'DECLINED', '▼ 2.7 pts vs previous term'],
    [41.5, 43, 'SAME', '▼ 1.5 pts vs previous term'],
    [61.25, 59.2, 'IMPROVED', '▲ 2.1 pts vs previous term'],
    [60, 58, 'SAME', '▲ 2 pts vs previous term'],
    [60, 60, 'SAME', '▬ 0 pts vs previous term'],
    [60, null, 'NO_PRIOR_DATA', 'No prior term to compare'],
  ])('%s against %s is %s: "%s"', (latest, previous, direction, text) => {
    const c = compareWithPrevious(latest, previous);
    expect(c.direction).toBe(direction);
    expect(comparisonText(c)).toBe(text);
  });
});

describe('display', () => {
  test('one graded student is both best and worst', () => {
    const only = { studentId: 's1', avgScore: 70, sample: 2 };
    expect(extremesOf([only])).toEqual({ best: only, worst: only, sameStudent: true });
    expect(extremesOf([])).toEqual({ best: null, worst: null, sameStudent: false });
  });

  test.each([
    [70, 'green'],
    [69.9, 'amber'],
    [40, 'amber'],
    [39.9, 'red'],
    [null, 'gray'],
  ] as const)('a pass rate of %s is %s', (rate, tone) => {
    expect(passTone(rate)).toBe(tone);
  });

  test('the document is named after the assessment', () => {
    expect(typeAnalyticsFileName('first term examination', titleCase)).toBe(
      'First Term Examination-type-analytics.pdf',
    );
    expect(typeAnalyticsFileName(null, titleCase)).toBe('exam-type-analytics.pdf');
  });
});
