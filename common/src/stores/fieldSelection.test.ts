import { describe, expect, it } from 'vitest';
import { selectFields } from './fieldSelection';

const FIELDS = `
  id
  name
  school { id }
  settings {
    timing { duration lateEntry }
    access { maxAttempts allowed { id } }
  }
  updatedAt
`;

describe('selectFields', () => {
  it.each([
    [
      'every field without a pick',
      undefined,
      'id name school { id } settings { timing { duration lateEntry } access { maxAttempts allowed { id } } } updatedAt',
    ],
    [
      'only the named fields, a parent with its whole selection',
      { only: ['id', 'settings'] },
      'id settings { timing { duration lateEntry } access { maxAttempts allowed { id } } }',
    ],
    [
      'only a nested path, keeping its parents',
      { only: ['id', 'settings.access.allowed'] },
      'id settings { access { allowed { id } } }',
    ],
    [
      'every field but the omitted ones, nested too',
      { omit: ['school', 'settings.timing.lateEntry', 'settings.access'] },
      'id name settings { timing { duration } } updatedAt',
    ],
    [
      'a parent whose every field is omitted is left out whole',
      { omit: ['settings.timing', 'settings.access'] },
      'id name school { id } updatedAt',
    ],
  ] as const)('selects %s', (_, pick, expected) => {
    expect(selectFields(FIELDS, pick)).toBe(expected);
  });

  it.each([
    ['a field the list lacks', { only: ['id', 'nickname'] }, 'No such field in the list: nickname'],
    [
      'a nested field the list lacks',
      { omit: ['settings.grading'] },
      'No such field in the list: settings.grading',
    ],
    [
      'a pick that leaves nothing',
      { omit: ['id', 'name', 'school', 'settings', 'updatedAt'] },
      'A pick leaves no field selected',
    ],
  ] as const)('refuses %s', (_, pick, message) => {
    expect(() => selectFields(FIELDS, pick)).toThrow(message);
  });

  it.each([
    ['an unclosed selection', 'id school { id', 'The selection of school is not closed'],
    ['a stray closing brace', 'id } name', 'A field list closes a selection it never opened'],
    [
      'a selection without a field',
      '{ name } id',
      'A field list opens a selection without a field name',
    ],
  ])('refuses a field list with %s', (_, notation, message) => {
    expect(() => selectFields(notation)).toThrow(message);
  });
});
