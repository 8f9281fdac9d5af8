import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { contrastOnWhite, readableInk } from './readableInk';

const THEME = readFileSync(resolve(__dirname, '../../styles/theme.css'), 'utf8');

/** The colour a theme token holds, as the theme sets it. */
function tokenColour(reference: string): string {
  const name = /^var\((--[\w-]+)\)$/.exec(reference)?.[1];
  const value = name ? new RegExp(`${name}:\\s*(#[0-9a-fA-F]{6});`).exec(THEME)?.[1] : undefined;
  if (!value) throw new Error(`${reference} is no colour of the theme`);
  return value;
}

describe('readableInk', () => {
  it.each([
    ['#D97706', 'var(--warning)'], // the staff card's Contract chip, an assignment's Draft
    ['#EA580C', 'var(--warning)'],
    ['#f59e0b', 'var(--warning)'],
    ['#059669', 'var(--success)'],
    ['#3b82f6', 'var(--info)'],
    ['#94A3B8', 'var(--ink-soft)'],
    ['#CBD5E1', 'var(--ink-soft)'],
    ['#7C3AED', '#7C3AED'], // already reads at 4.5:1: keeps its own colour
    ['#2563EB', '#2563EB'],
    ['#DC2626', '#DC2626'],
    ['#64748B', '#64748B'],
    ['var(--line)', 'var(--line)'], // not a colour value of its own: left as given
  ])('draws words in %s as %s', (accent, ink) => {
    expect(readableInk(accent)).toBe(ink);
  });

  it('draws every pale colour in a theme colour that reads at 4.5:1 on white', () => {
    for (const accent of ['#D97706', '#EA580C', '#059669', '#3b82f6', '#94A3B8', '#0d9488']) {
      const ink = readableInk(accent);
      expect(contrastOnWhite(accent)!).toBeLessThan(4.5);
      expect(contrastOnWhite(tokenColour(ink))!, `${accent} as ${ink}`).toBeGreaterThanOrEqual(4.5);
    }
  });

  it('measures contrast as the guidelines do', () => {
    expect(contrastOnWhite('#000000')).toBeCloseTo(21, 5);
    expect(contrastOnWhite('#ffffff')).toBeCloseTo(1, 5);
    expect(contrastOnWhite('#D97706')).toBeCloseTo(3.19, 2);
  });
});
