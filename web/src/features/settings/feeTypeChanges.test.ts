import { describe, expect, it } from 'vitest';
import { renameTo, renamedFees } from './feeTypeChanges';

describe('fee type changes', () => {
  it.each([
    ['Lab', 'Practical', 'Practical'],
    ['Lab', '  Practical ', 'Practical'],
    ['Lab', ' Lab ', null],
    ['Lab', 'Lab', null],
    ['Lab', '   ', null],
  ])('renaming %s to "%s" sends %s', (from, typed, sent) => {
    expect(renameTo(from, typed)).toBe(sent);
  });

  it('moves the amounts to the new name and keeps the others', () => {
    const form = { termly: { Tuition: 900, Lab: '500' }, annual: { Tuition: 2700 } };
    expect(renamedFees(form, 'Lab', 'Practical')).toEqual({
      termly: { Tuition: 900, Practical: '500' },
      annual: { Tuition: 2700 },
    });
  });
});
