// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { PercentageBar } from './PercentageBar';

afterEach(() => cleanup());

test.each([
  [-5, '0%'],
  [undefined, '0%'],
  [Number.NaN, '0%'],
  [42.5, '42.5%'],
  [130, '100%'],
])('%s fills %s of the track', (percentage, fill) => {
  render(<PercentageBar percentage={percentage} />);
  const bar = screen.getByRole('meter');
  expect(bar.style.getPropertyValue('--fill')).toBe(fill);
  expect(bar.getAttribute('aria-valuenow')).toBe(fill.replace('%', ''));
});

test('the small flag draws the thinner track', () => {
  const { rerender } = render(<PercentageBar percentage={50} />);
  const wide = screen.getByRole('meter').className;
  rerender(<PercentageBar percentage={50} small />);
  const thin = screen.getByRole('meter').className;
  expect(thin).not.toBe(wide);
  expect(thin).toContain(wide);
});
