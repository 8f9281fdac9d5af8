import { describe, expect, it } from 'vitest';
import { activeShare, classChoices, cutShortText, lastActiveText } from './overviewText';

describe('engagement overview texts', () => {
  it('offers active classes by label, a class without names as "Class"', () => {
    expect(
      classChoices([
        { id: 'b', class: { name: 'JSS 2' }, section: 'A', classStatus: 'ACTIVE' },
        { id: 'a', class: { name: 'JSS 1' }, section: 'B' },
        { id: 'r', class: { name: 'SS 3' }, section: 'A', classStatus: 'RETIRED' },
        { id: 'd', class: { name: 'JSS 3' }, section: 'A', _deleted: 1 },
        { id: 'n', class: null, section: null },
      ]),
    ).toEqual([
      { id: 'n', label: 'Class' },
      { id: 'a', label: 'JSS 1 B' },
      { id: 'b', label: 'JSS 2 A' },
    ]);
  });

  it.each([
    [3, 4, '3 (75%)'],
    [1, 3, '1 (33%)'],
    [0, 0, '0 (0%)'],
  ])('shows %i active of %i students as %s', (active, students, text) => {
    expect(activeShare(active, students)).toBe(text);
  });

  it('reads a student never seen as "Never" and cuts a long list with a hint', () => {
    expect(lastActiveText(null, null)).toBe('Never');
    expect(lastActiveText('2026-03-01', 9)).toBe('9 days ago');
    expect(cutShortText(20, 34)).toBe('Showing 20 of 34. Pick a class to see more.');
    expect(cutShortText(5, 5)).toBeNull();
  });
});
