// The health report's own sentences agree with their counts: "1 student is", never "1 students".
import { describe, expect, it } from 'vitest';
import { ISSUE_RULES, type IndicatorReading } from '../../src/ops/analytics/healthReportRules.js';

const why = (key: string, reading: Partial<IndicatorReading>) => {
  const rule = ISSUE_RULES.find((r) => r.key === key)!;
  return rule.why({ key: rule.indicatorKey, value: null, before: null, coverage: 100, ...reading });
};

describe('the health report issues say their counts in words that agree', () => {
  it.each([
    [1, '1 student (25% of the school) is at high risk'],
    [3, '3 students (75% of the school) are at high risk'],
  ])('%i at high risk', (value, start) => {
    expect(why('HIGH_RISK_STUDENTS', { value, share: value * 25 })).toMatch(
      new RegExp(`^${start.replace(/[()%]/g, '\\$&')}`),
    );
  });

  it.each([
    [1, '1 incident was recorded this month against 0 the month before.'],
    [4, '4 incidents were recorded this month against 0 the month before.'],
  ])('%i incidents', (value, text) => {
    const key = ISSUE_RULES.find((r) => r.indicatorKey === 'disciplinaryIncidents')!.key;
    expect(why(key, { value, before: 0 })).toBe(text);
  });
});
