import { describe, expect, it } from 'vitest';
import { bulkTopicRows } from './bulkTopicRows';
import { applyLabel, fieldChoicesOf, NO_CHOICE, pickBase, pickField } from './conflictChoice';

describe('bulk topic rows', () => {
  it('splits each line at its first comma, skips the header and rows without a title', () => {
    const text = [
      'Title,Objective',
      'Ratios, compare two quantities',
      'Percentages',
      ',no title',
      '"Area, perimeter",x',
      '   ',
    ].join('\r\n');
    expect(bulkTopicRows(text)).toEqual([
      { title: 'Ratios', objective: 'compare two quantities' },
      { title: 'Percentages' },
      { title: '"Area', objective: 'perimeter",x' },
    ]);
  });

  it('keeps a first line that does not begin with the word title', () => {
    expect(bulkTopicRows('Titles of kings,x\nTitle')).toEqual([
      { title: 'Titles of kings', objective: 'x' },
      { title: 'Title' },
    ]);
  });
});

describe('settling a conflict', () => {
  it('moves from no choice to a merged version and back', () => {
    expect(applyLabel(NO_CHOICE, false)).toBe('Pick a version');
    let choice = pickBase('FIRST');
    expect(applyLabel(choice, false)).toBe('Apply Version A');
    choice = pickField(choice, 'activities', 'SECOND');
    expect(applyLabel(choice, false)).toBe('Apply Merged Version (base A)');
    expect(fieldChoicesOf(choice)).toEqual({ activities: 'SECOND' });
    choice = pickField(choice, 'topics', 'SECOND');
    expect(fieldChoicesOf(choice)).toEqual({
      activities: 'SECOND',
      topic: 'SECOND',
      topics: 'SECOND',
    });
    choice = pickField(choice, 'activities', 'FIRST');
    expect(fieldChoicesOf(choice)).toEqual({ topic: 'SECOND', topics: 'SECOND' });
    expect(applyLabel(pickBase('SECOND'), true)).toBe('Applying…');
  });

  it("B as base, then A's objective, then B's again leaves no override", () => {
    let choice = pickBase('SECOND');
    choice = pickField(choice, 'objective', 'FIRST');
    choice = pickField(choice, 'objective', 'SECOND');
    expect(fieldChoicesOf(choice)).toBeNull();
    expect(applyLabel(choice, false)).toBe('Apply Version B');
  });
});
