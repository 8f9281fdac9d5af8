import { describe, expect, it } from 'vitest';
import { clockDisagreement } from './clockDisagreement';

describe('clockDisagreement', () => {
  it.each([
    [-7_200_000, '2 hours ahead of'],
    [-3_000_000, '50 minutes ahead of'],
    [180_000, '3 minutes behind'],
    [-90_000, '2 minutes ahead of'],
    [3_600_000, '1 hour behind'],
    [-3 * 86_400_000, '3 days ahead of'],
  ])('an offset of %i ms reads "%s"', (offset, words) => {
    expect(clockDisagreement(offset)).toMatch(
      new RegExp(`^This computer's clock is ${words} the school server's\\. Your work still syncs`),
    );
  });

  it('says nothing when the clocks agree', () => {
    expect(clockDisagreement(0)).toBeNull();
  });
});
