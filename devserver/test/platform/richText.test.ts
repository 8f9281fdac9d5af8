import { describe, expect, it } from 'vitest';
import { withoutScripts, withoutTags } from '../../src/richText.js';

describe('plain text of rich text', () => {
  it.each([
    ['<p>Hello <b>class</b></p>', ' Hello  class  '],
    ['a < b, then b > c', 'a   c'],
    ['3 < 4', '3 < 4'],
    ['<<p>x', '< x'],
    ['no tags', 'no tags'],
  ])('takes the tags out of %j', (html, text) => {
    expect(withoutTags(html)).toBe(text);
  });

  it.each([
    ['<p>a</p><script>alert(1)</script><p>b</p>', '<p>a</p> <p>b</p>'],
    ['x<STYLE type="t">p{}</style>y', 'x y'],
    ['before<script>never closed', 'before '],
    ['<script>a</script>mid<style>b</style>end', ' mid end'],
  ])('drops script and style elements of %j', (html, text) => {
    expect(withoutScripts(html)).toBe(text);
  });

  // Each of these made the old patterns rescan the rest of the text from every "<": seconds of
  // a single-threaded server for one saved note. Read in one pass, they come back at once.
  it('reads floods of unclosed tags in one pass', () => {
    const angles = '<'.repeat(200_000);
    expect(withoutTags(angles)).toBe(angles);
    const openings = '<script>'.repeat(50_000);
    expect(withoutScripts(openings)).toBe(' ');
    const halfOpen = '<script'.repeat(50_000);
    expect(withoutScripts(halfOpen)).toBe(halfOpen);
  });
});
