import { describe, expect, it } from 'vitest';
import { checkedItems, linesTotal } from './studentFeeLines';

describe("a student's fee lines", () => {
  it.each([
    [[{ description: '', amount: '500' }], { error: 'Every line needs a name.' }],
    [[{ description: 'Bus', amount: '' }], { error: 'Enter an amount for "Bus".' }],
    [[{ description: ' Bus ', amount: '-5' }], { error: 'Enter an amount for "Bus".' }],
    [[{ description: 'Bus', amount: 'x' }], { error: 'Enter an amount for "Bus".' }],
    [
      [
        { description: '', amount: '' },
        { description: ' Tuition ', amount: '25000' },
        { description: 'Waiver', amount: '0' },
      ],
      {
        items: [
          { description: 'Tuition', amount: 25000 },
          { description: 'Waiver', amount: 0 },
        ],
      },
    ],
  ])('%j → %j', (lines, result) => {
    expect(checkedItems(lines)).toEqual(result);
  });

  it('totals the amounts that read as numbers', () => {
    expect(
      linesTotal([
        { description: 'a', amount: '10.5' },
        { description: 'b', amount: '' },
        { description: 'c', amount: 'x' },
        { description: 'd', amount: '4.5' },
      ]),
    ).toBe(15);
  });
});
