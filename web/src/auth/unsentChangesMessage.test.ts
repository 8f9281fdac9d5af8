import { describe, expect, it } from 'vitest';
import { unsentChangesMessage } from './unsentChangesMessage';

describe('unsentChangesMessage', () => {
  it.each([
    [1, "1 change hasn't reached the server yet. "],
    [2, "2 changes haven't reached the server yet. "],
    ['3', "0 changes haven't reached the server yet. "],
  ])('%s', (count, start) => {
    const text = unsentChangesMessage(count);
    expect(text.startsWith(start)).toBe(true);
    expect(text.endsWith('Sign out anyway?')).toBe(true);
  });
});
