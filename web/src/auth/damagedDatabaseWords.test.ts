import { describe, expect, it } from 'vitest';
import { damagedUnsentText } from './damagedDatabaseWords';

describe('damagedUnsentText', () => {
  it.each([
    [null, 'Whether it held changes not yet sent to the server could not be read.'],
    [[], 'It held no changes waiting to be sent: the server has all your work.'],
    [
      [
        { store: 'students', count: 2 },
        { store: 'subjects', count: 1 },
      ],
      'It held 3 changes not yet sent to the server (2 in Students, 1 in Subjects). Starting again keeps them in the damaged file, but does not send them.',
    ],
  ])('%j', (unsent, words) => {
    expect(damagedUnsentText({ unsent })).toBe(words);
  });
});
