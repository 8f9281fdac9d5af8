import { describe, expect, it } from 'vitest';
import { ftsQuery, likePattern } from './searchQuery';

describe('search query', () => {
  it.each([
    ['ann ol', '"ann"* "ol"*'],
    ['(ann)', '"ann"*'],
    ["O'Brien", `"O'Brien"*`],
    ['J.Doe', '"J.Doe"*'],
    ['OR', '"OR"*'],
    ['NEAR(a b)', '"NEARa"* "b"*'],
    ['  "x"  -y ^z:', '"x"* "y"* "z"*'],
    ['*** ()', ''],
  ])('%j → %j', (text, query) => {
    expect(ftsQuery(text)).toBe(query);
  });

  it('removes LIKE wildcards from the pattern', () => {
    expect(likePattern('50%_off')).toBe('%50off%');
  });
});
