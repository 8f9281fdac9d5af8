import { describe, expect, test } from 'vitest';
import { cardsToSave, keyPointsLine, summaryLine, weekCount } from './aidModel';

describe('flashcards and summaries', () => {
  test.each([
    [[], [], 1],
    [[11], [1, 2, 3, 4, 5, 6, 7, 8, 9], 11],
    [[3], Array.from({ length: 12 }, (_, i) => i + 1), 12],
    [[], [null, 2], 2],
  ])('aids for weeks %j and notes for %j give %i week cards', (aids, notes, n) => {
    expect(weekCount(aids, notes)).toBe(n);
  });

  test('cards are numbered by their place before the incomplete ones are dropped', () => {
    expect(
      cardsToSave([
        { front: ' ', back: '<p>no front</p>' },
        { front: ' Half ', back: '<p>1/2</p>' },
        { front: 'Third', back: '<p></p>' },
        { front: 'Quarter', back: ' <p>1/4</p> ' },
      ]),
    ).toEqual([
      { front: 'Half', back: '<p>1/2</p>', order: 1 },
      { front: 'Quarter', back: '<p>1/4</p>', order: 3 },
    ]);
    expect(cardsToSave([{ front: 'a', back: '' }])).toEqual([]);
  });

  test('the week card lines', () => {
    expect(keyPointsLine(null)).toBe('No key points yet');
    expect(keyPointsLine({ keyPoints: [{ front: 'a', back: 'b', order: 0 }] })).toBe('1 flashcard');
    expect(keyPointsLine({ keyPoints: [{}, {}] })).toBe('2 flashcards');
    expect(summaryLine({ content: '<p>Plants  make</p><p>food</p>' })).toBe('Plants make food');
    expect(summaryLine({ content: '' })).toBe('No summary yet');
  });
});
