import { expect, test } from 'vitest';
import { shownKeyHint } from './apiKey';

test.each([
  ['a1b2', '…a1b2'],
  ['…a1b2', '…a1b2'],
  ['...a1b2', '...a1b2'],
  ['tvh_…a1b2', '…tvh_…a1b2'],
])('the key hint %j shows as %j', (hint, shown) => {
  expect(shownKeyHint(hint)).toBe(shown);
});
