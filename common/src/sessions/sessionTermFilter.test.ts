import { describe, expect, test } from 'vitest';
import { NO_TERM, sessionTermFilter } from './sessionTermFilter';
import { sessionEntryOf, sessionLabel } from './sessionEntries';

const termIds: Record<string, string[]> = { s1: ['t1', 't2'], empty: [] };
const termIdsOf = (id: string) => termIds[id] ?? [];

describe('sessionTermFilter', () => {
  test.each([
    ['a chosen term wins', { sessionId: 's1', termId: 't2' }, 't2'],
    ['a session alone gives its terms', { sessionId: 's1', termId: '' }, { in: ['t1', 't2'] }],
    ['a session without terms matches nothing', { sessionId: 'empty' }, NO_TERM],
    ['nothing chosen gives no filter', { sessionId: '', termId: '' }, undefined],
  ])('%s', (_name, choice, expected) => {
    expect(sessionTermFilter(choice, termIdsOf)).toEqual(expected);
  });

  test('the no-term filter is the text the local reads expect', () => {
    expect(NO_TERM).toBe('__no_term__');
  });
});

describe('session entries', () => {
  test('labels a session by its start year and the next', () => {
    expect(sessionLabel(2025)).toBe('2025/2026');
    expect(sessionLabel('2024')).toBe('2024/2025');
    expect(sessionLabel(null)).toBe('Session');
  });

  test.each([
    ['the current term index', 1, 'b'],
    ['the first term when the index is past the list', 7, 'a'],
  ])('picks %s', (_name, currentTerm, expected) => {
    const entry = sessionEntryOf({
      id: 's',
      year: 2025,
      currentTerm,
      terms: JSON.stringify([{ id: 'a', name: 'First Term' }, { id: 'b' }]),
    });
    expect(entry.currentTermId).toBe(expected);
    expect(entry.label).toBe('2025/2026');
  });

  test('a session without terms has no current term', () => {
    expect(sessionEntryOf({ id: 's', terms: null }).currentTermId).toBe('');
  });
});
